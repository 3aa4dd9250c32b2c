// The controls that dialogs are made of: their window classes, styles,
// messages and notifications.
//
// Controls are child windows. A control reports to its parent with
// WM_COMMAND (id | notification << 16, lParam the control) or WM_NOTIFY
// (lParam a const NotifyHeader *, or a record that begins with one). All
// texts are UTF-8. The classes are registered by InitDialogControls, which
// the dialog manager also calls itself.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/window_handle.h"

// Registers the control classes once; later calls do nothing.
bool InitDialogControls();

// Window classes.
constexpr const char *WC_STATIC = "STATIC";           // label, icon, colour swatch
constexpr const char *WC_BUTTON = "BUTTON";           // push button, check box
constexpr const char *WC_COMBOBOX = "COMBOBOX";       // drop-down list
constexpr const char *WC_EDIT = "EDIT";               // one-line edit field
constexpr const char *UPDOWN_CLASS = "msctls_updown32"; // spinner
constexpr const char *WC_TABCONTROL = "SysTabControl32";
constexpr const char *WC_HTML = "DISPLAYCLASS";       // the HTML viewer
constexpr const char *WC_TTSTATIC = "TTSTATIC";       // label with a tool tip
constexpr const char *WC_TTBUTTON = "TTBUTTON";       // push button with a tool tip
constexpr const char *WC_SIPPREF = "SIPPREF";         // input panel preference, never shown
constexpr const char *WC_COLORGRID = "ColorGrid";     // the chooser's grid of basic colours

// General styles (the others are in window.h).
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_DISABLED = 0x08000000;

// STATIC.
constexpr uint32_t SS_LEFT = 0x0;
constexpr uint32_t SS_CENTER = 0x1;
constexpr uint32_t SS_ICON = 0x3;        // the text is the icon's resource number, "#101"
constexpr uint32_t SS_SUNKEN = 0x1000;   // a sunken edge
// BUTTON.
constexpr uint32_t BS_PUSHBUTTON = 0x0;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x1; // pressed by Enter when the focus is on no button
constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr uint32_t BS_TYPEMASK = 0xF;
// COMBOBOX.
constexpr uint32_t CBS_DROPDOWNLIST = 0x3;
// EDIT.
constexpr uint32_t ES_LEFT = 0x0;
constexpr uint32_t ES_AUTOHSCROLL = 0x80;
constexpr uint32_t ES_READONLY = 0x800;
constexpr uint32_t ES_NUMBER = 0x2000;
// Spinner.
constexpr uint32_t UDS_SETBUDDYINT = 0x2;  // writes its position into the buddy as a decimal number
constexpr uint32_t UDS_ALIGNRIGHT = 0x4;   // sits at the buddy's right edge, over it
constexpr uint32_t UDS_AUTOBUDDY = 0x10;   // the buddy is the control created just before
constexpr uint32_t UDS_ARROWKEYS = 0x20;   // up and down keys step it while it or its buddy has the focus
// Tab control.
constexpr uint32_t TCS_BOTTOM = 0x2;       // tabs along the bottom edge

// Notifications in WM_COMMAND.
constexpr uint32_t BN_CLICKED = 0;
constexpr uint32_t CBN_SELCHANGE = 1;
constexpr uint32_t EN_CHANGE = 0x0300;

// Edit field messages. A selection runs from its start to its end (byte
// offsets; end exclusive); start = end is the cursor alone. The clipboard
// messages work on the desktop's clipboard.
constexpr uint32_t EM_GETSEL = 0x00B0;     // wParam uint32_t *start, lParam uint32_t *end (either may be null)
constexpr uint32_t EM_SETSEL = 0x00B1;     // wParam the anchor, lParam the cursor; -1 as cursor: the end
constexpr uint32_t WM_CUT = 0x0300;        // editable fields only
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;      // replaces the selection; digits only in an ES_NUMBER field

// Button messages.
constexpr uint32_t BM_GETCHECK = 0x00F0;
constexpr uint32_t BM_SETCHECK = 0x00F1;   // wParam BST_*
constexpr uint32_t BM_CLICK = 0x00F5;      // as a tap
constexpr uintptr_t BST_UNCHECKED = 0;
constexpr uintptr_t BST_CHECKED = 1;

// Drop-down list messages; items are indexed from 0.
constexpr intptr_t CB_ERR = -1;
constexpr uint32_t CB_ADDSTRING = 0x0143;  // lParam the text; returns its index
constexpr uint32_t CB_GETCOUNT = 0x0146;
constexpr uint32_t CB_GETCURSEL = 0x0147;  // CB_ERR when nothing is selected
constexpr uint32_t CB_GETLBTEXT = 0x0148;  // wParam index, lParam a buffer of 256 chars
constexpr uint32_t CB_RESETCONTENT = 0x014B;
constexpr uint32_t CB_SETCURSEL = 0x014E;  // wParam the index (or -1: none); sends no notification

// Spinner messages. A position set outside the range is brought into it.
struct UDACCEL {
  uint32_t nSec; // seconds the arrow has been held
  uint32_t nInc; // step from then on
};
constexpr uint32_t UDM_SETPOS = WM_USER + 103;     // lParam the position
constexpr uint32_t UDM_GETPOS = WM_USER + 104;     // returns the position
constexpr uint32_t UDM_SETBUDDY = WM_USER + 105;   // wParam the buddy window
constexpr uint32_t UDM_GETBUDDY = WM_USER + 106;
constexpr uint32_t UDM_SETACCEL = WM_USER + 107;   // wParam count (at most 8), lParam const UDACCEL *
constexpr uint32_t UDM_GETACCEL = WM_USER + 108;   // wParam room, lParam UDACCEL *; returns the count
constexpr uint32_t UDM_SETRANGE32 = WM_USER + 111; // wParam low (signed), lParam high
constexpr uint32_t UDM_GETRANGE32 = WM_USER + 112; // wParam int *low, lParam int *high

// Tab control messages.
constexpr uint32_t TCIF_TEXT = 0x1;
struct TCITEM {
  uint32_t mask;    // TCIF_TEXT
  const char *text;
};
constexpr uint32_t TCM_GETITEMCOUNT = 0x1304;
constexpr uint32_t TCM_GETCURSEL = 0x130B;
constexpr uint32_t TCM_SETCURSEL = 0x130C;   // sends no notification
constexpr uint32_t TCM_INSERTITEM = 0x133E;  // wParam the index, lParam const TCITEM *

// Notifications in WM_NOTIFY.
struct NotifyHeader {
  WindowHandle from;
  uintptr_t id;
  uint32_t code;
};
constexpr uint32_t TCN_SELCHANGE = static_cast<uint32_t>(-551);

// The HTML viewer. A document is built by clearing (WM_SETTEXT with ""),
// appending pieces and finishing; it is shown once finished and scrolls
// vertically when it is taller than the viewer. A tapped link is reported
// as WM_NOTIFY NM_HOTSPOT with an HtmlViewNotify.
constexpr uint32_t NM_HOTSPOT = WM_USER + 101;
constexpr uint32_t DTM_ADDTEXTW = WM_USER + 102;    // wParam 0 (HTML), lParam the text
constexpr uint32_t DTM_ENDOFSOURCE = WM_USER + 104;
struct HtmlViewNotify {
  NotifyHeader header;
  const char *target; // the link's HREF
};
// The program's instance is not needed here; kept as the call the dialogs make.
bool InitHTMLControl();

// State and focus of any window.
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);
// Gives the keyboard to a control of the window in front; returns the one
// that had it.
WindowHandle SetFocus(WindowHandle window);

// Solid brushes, for the background a dialog returns on WM_CTLCOLORSTATIC
// (wParam the context, lParam the control; 0 leaves the platform's colours).
// At most 16 exist at a time; null when none is left.
struct PlatformBrush;
using BrushHandle = PlatformBrush *;
BrushHandle CreateSolidBrush(uint32_t colour);
bool DeleteObject(BrushHandle brush);
bool BrushColour(BrushHandle brush, uint32_t &colour);
