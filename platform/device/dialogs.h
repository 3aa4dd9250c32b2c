// Modal dialogs from templates (the calls of platform/dialog.h and the
// focus and enabling of platform/controls.h): the dialog window, its
// controls, the modal loop, the keyboard inside a dialog, the shell's set-up.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/device/state.h"
#include "platform/dialog.h"

namespace device {

// Keys that the desktop gives besides the cursor keys, for the focused
// control: WM_CHAR carries a character (a Unicode code point).
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uintptr_t VK_BACK = 0x08;
constexpr uintptr_t VK_TAB = 0x09;
constexpr uintptr_t VK_END = 0x23;
constexpr uintptr_t VK_HOME = 0x24;
constexpr uintptr_t VK_DELETE = 0x2E;
constexpr uintptr_t VK_PRIOR = 0x21;
constexpr uintptr_t VK_NEXT = 0x22;
constexpr uintptr_t ShiftFlag = 0x10000;   // in wParam of a key: Shift held (VK_TAB: backwards)
constexpr uintptr_t ControlFlag = 0x20000; // in wParam of a key: Ctrl held
constexpr uintptr_t DesktopKeyFlag = 0x40000; // in wParam of Escape: typed on the desktop's keyboard

// The controls the host provides (see ControlSet in state.h).
void SetControlSet(const ControlSet &controls);
// The test side's player of the dialogs; returns the previous one.
DialogPresenterProc SetDialogPresenter(DialogPresenterProc presenter, void *context);

bool IsDialog(const PlatformWindow *window);
// True once EndDialog has ended it (and for a window that is no dialog).
bool DialogEnded(const PlatformWindow *window);
// The control of the dialog that has the keyboard, or null.
PlatformWindow *DialogFocus(PlatformWindow *dialog);
// Enabled with all its parents.
bool IsEnabled(const PlatformWindow *window);
// The top-level window a control belongs to.
PlatformWindow *TopLevelOf(PlatformWindow *window);
// A key of the desktop keyboard beyond the cursor keys (VK_* with the
// ShiftFlag and ControlFlag of controls.h), or a typed character, for the
// dialog in front; false when no dialog is in front to take it.
bool DialogKeyInput(uintptr_t key);
bool DialogCharInput(uint32_t code);

bool InitDialogControls();
bool InitHTMLControl();
Rect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base);
DialogBaseUnits DialogFontBaseUnits(const DialogTemplate &dialogTemplate);
// The letters whose average width is a dialog font's base width.
constexpr char BaseUnitLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// A dialog font's base units from the width of BaseUnitLetters (their
// average, rounded) and its line height, each at least 1.
DialogBaseUnits DialogBaseUnitsOf(int lettersWidth, int lineHeight);
intptr_t DialogBox(const DialogTemplate &dialogTemplate, WindowHandle owner, DialogProc proc, intptr_t initParam);
bool EndDialog(WindowHandle dialog, intptr_t result);
WindowHandle GetDlgItem(WindowHandle dialog, int id);
intptr_t SendDlgItemMessage(WindowHandle dialog, int id, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool SetDlgItemText(WindowHandle dialog, int id, const char *text);
int GetDlgItemText(WindowHandle dialog, int id, char *buffer, int size);
bool SHInitDialog(WindowHandle dialog, uint32_t flags);
bool SHDoneButton(WindowHandle dialog, uint32_t state);
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);
WindowHandle SetFocus(WindowHandle window);

} // namespace device
