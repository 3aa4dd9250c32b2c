// Driving the dialogs in a test, on the real backend offscreen. Used with
// test_driver.h.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

// A presenter plays the user of every dialog that opens: it is called once
// the dialog is up (initialised, shown, active), with the dialog and its
// template number, and taps, types and pumps (TestPumpUntil) as it likes.
// When it returns with the dialog still open, the dialog runs until nothing
// is left to do and then ends as cancelled. Null: dialogs wait for real
// input. Returns the previous presenter.
using DialogPresenter = void (*)(WindowHandle dialog, int templateId, void *context);
DialogPresenter TestSetDialogPresenter(DialogPresenter presenter, void *context);

// Typing on the desktop keyboard into the dialog in front (through the
// desktop window, as real keys would arrive).
bool TestTypeText(const char *text);
// A desktop key by its Qt key code (Qt::Key_Tab, Qt::Key_Backspace, ...).
bool TestPressDesktopKey(int qtKey);

// The desktop's clipboard, which the edit fields cut, copy and paste with.
bool TestSetClipboardText(const char *text);
bool TestClipboardText(char *buffer, int size);

// Taps the middle of a control.
bool TestTapControl(WindowHandle dialog, int id);
// Holds the stylus on the middle of a control until its tool tip shows,
// copies the tip, and lifts the stylus; false if none showed.
bool TestHoldForToolTip(WindowHandle dialog, int id, char *buffer, int size);

// The control of the dialog that has the keyboard, or null.
WindowHandle TestDialogFocus(WindowHandle dialog);
// Whether the dialog has been ended (EndDialog) while the presenter still
// runs: its window goes only once the presenter returns.
bool TestDialogEnded(WindowHandle dialog);

// The HTML viewer: the text of the finished document (tags left out), the
// first link's target, and the scroll position and its maximum in pixels.
bool TestHtmlPlainText(WindowHandle viewer, char *buffer, int size);
bool TestHtmlScroll(WindowHandle viewer, int &position, int &maximum);
// Taps the first link of the viewer's document (scrolled into view first).
bool TestTapHtmlLink(WindowHandle viewer);

// Taps a tab of a tab control; false if there is no such tab.
bool TestTapTab(WindowHandle tabControl, int index);
// Taps the upper (up) or lower arrow of a spinner, or holds it for ms.
bool TestTapSpinner(WindowHandle spinner, bool up);
bool TestHoldSpinner(WindowHandle spinner, bool up, int ms);

// How far an edit field's text is scrolled to the left, in pixels, and the
// cursor's byte offset.
bool TestEditScroll(WindowHandle edit, int &scroll, int &cursor);

// Items of a drop-down list, and whether its list is open.
int TestListItemCount(WindowHandle list);
bool TestListItemText(WindowHandle list, int index, char *buffer, int size);
bool TestListIsOpen(WindowHandle list);
// Taps an item of the open list; false if the list is closed or has no such item.
bool TestTapListItem(WindowHandle list, int index);
