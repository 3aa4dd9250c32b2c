// Modal dialogs built from templates, the shell's dialog set-up, and the
// colour chooser.
//
// A dialog is a top-level window that fills the device screen below the
// navigation bar, as on the handheld; its controls are made from the
// template, their positions and sizes converted from dialog units to pixels
// with the base units of the dialog's font. The dialog procedure gets
// WM_INITDIALOG (lParam the DialogBox argument) once every control exists,
// and afterwards WM_COMMAND, WM_NOTIFY, WM_CTLCOLORSTATIC, WM_ACTIVATE,
// WM_HELP (F1), WM_SETTINGCHANGE and WM_DESTROY. It returns nonzero for a
// message it handled; for WM_CTLCOLORSTATIC it returns a BrushHandle or 0.
// GUI thread only.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/kept_calls.h"
#include "platform/window_handle.h"

struct DialogItemTemplate {
  int id;                 // -1 for a control nobody addresses
  const char *className;  // one of the classes of controls.h
  const char *text;       // null for none
  int x, y, cx, cy;       // dialog units
  uint32_t style;         // WS_VISIBLE is implied unless the item says hidden
  bool hidden;            // made without WS_VISIBLE
};

struct DialogTemplate {
  int id;
  const char *caption;    // shown in the navigation bar
  int cx, cy;             // dialog units
  const char *fontName;   // "System": the platform's dialog face
  int pointSize;
  const DialogItemTemplate *items;
  int itemCount;
};

// The base units of a font: average character width and line height, pixels.
struct DialogBaseUnits {
  int x;
  int y;
};
// A rectangle in dialog units to pixels: x * base.x / 4, y * base.y / 8,
// rounded to the nearest.
Rect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base);
// The base units of the template's font on this desktop.
DialogBaseUnits DialogFontBaseUnits(const DialogTemplate &dialogTemplate);

using DialogProc = intptr_t (*)(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Runs the dialog until EndDialog and returns its result; -1 if it could not
// be made. The owner is inactive while the dialog is up.
intptr_t DialogBox(const DialogTemplate &dialogTemplate, WindowHandle owner, DialogProc proc,
                   intptr_t initParam = 0);
// Ends the dialog after the current message; its windows are destroyed.
bool EndDialog(WindowHandle dialog, intptr_t result);

WindowHandle GetDlgItem(WindowHandle dialog, int id);
intptr_t SendDlgItemMessage(WindowHandle dialog, int id, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool SetDlgItemText(WindowHandle dialog, int id, const char *text);
int GetDlgItemText(WindowHandle dialog, int id, char *buffer, int size);

// The shell's dialog set-up.
constexpr uint32_t SHIDIF_DONEBUTTON = 0x1;          // OK in the navigation bar
constexpr uint32_t SHIDIF_SIZEDLG = 0x2;             // the area above the menu bar (or input panel)
constexpr uint32_t SHIDIF_SIPDOWN = 0x8;             // close the input panel
constexpr uint32_t SHIDIF_FULLSCREENNOMENUBAR = 0x10; // the whole area below the navigation bar
bool SHInitDialog(WindowHandle dialog, uint32_t flags);

constexpr uint32_t SHDB_SHOW = 0x1;
constexpr uint32_t SHDB_HIDE = 0x2;
bool SHDoneButton(WindowHandle dialog, uint32_t state);

// The colour chooser: a dialog from the given template whose grid of basic
// colours (control 720) picks the colour; OK in the navigation bar confirms,
// cancelling keeps the initial one. The hook sees the dialog's messages
// first; a nonzero answer ends their handling.
constexpr uint32_t CC_RGBINIT = 0x1;
constexpr uint32_t CC_PREVENTFULLOPEN = 0x4;
constexpr uint32_t CC_ENABLEHOOK = 0x10;
constexpr uint32_t CC_ENABLETEMPLATE = 0x20;
constexpr uint32_t CC_ANYCOLOR = 0x100;
struct CHOOSECOLOR {
  uint32_t lStructSize;              // 36; never checked, kept so the record reads as on the handheld
  WindowHandle hwndOwner;
  uint32_t rgbResult;                // in: the initial colour (CC_RGBINIT), out: the result
  uint32_t *lpCustColors;            // 16 colours the chooser may read and change
  uint32_t Flags;
  intptr_t lCustData;
  DialogProc lpfnHook;
  const DialogTemplate *lpTemplate;  // CC_ENABLETEMPLATE
};
// True if the user confirmed a colour.
bool ChooseColor(CHOOSECOLOR &choose);
// The 48 basic colours of the grid, row by row (6 rows of 8).
constexpr int BasicColorCount = 48;
extern const uint32_t basicColors[BasicColorCount];
