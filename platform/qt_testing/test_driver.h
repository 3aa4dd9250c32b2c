// Driving the program in a test, on the real backend with the offscreen
// desktop (QT_QPA_PLATFORM=offscreen).
//
// A test starts the platform with TestStartPlatform, builds its windows as
// the program does, and then plays the user: taps, keys, commands. Input is
// queued like real input; nothing happens until the test pumps
// (TestPumpUntil / TestPumpFor), which runs the GUI thread's message loop
// (posted messages, input, WM_PAINT of invalid windows, the synchronous
// calls of task threads) as GetMessage and DispatchMessage would. Pumping
// stops at WM_QUIT, which TestQuitPosted then reports.
//
// Coordinates are device screen pixels (240 x 320), colours 0x00BBGGRR.
// All functions run on the GUI thread (the test's main thread).
#pragma once

#include <cstdint>

#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/window_handle.h"

// PlatformStart with the offscreen desktop (unless QT_QPA_PLATFORM is set),
// zoom 1, and a single-instance name of this process's own unless
// KOVRA_INSTANCE is set. KOVRA_DISPLAY is read as in the program.
bool TestStartPlatform();
void TestStopPlatform();

// The stylus, at device coordinates: it goes to the window under the point
// as the program's windows see it (the navigation bar and the menu bar take
// their own taps).
void TestStylusDown(int x, int y);
void TestStylusMove(int x, int y);
void TestStylusUp(int x, int y);
void TestTap(int x, int y);                        // down and up
void TestDoubleTap(int x, int y);                  // down, up, then a double tap and up
// Down at the first point, moves in steps to the second, up there.
void TestDrag(int x0, int y0, int x1, int y1, int steps);

// Desktop keys: the arrows and Enter become the cursor keys (VK_*), F1 the
// help request. key is a VK_* value, or TestKeyF1.
constexpr uint32_t TestKeyF1 = 0x70;
void TestPressKey(uint32_t key);

// Presses the toolbar button, the bar's own button or the menu item (of its
// drop-down, submenus included) of the bar shown, by command, as a tap
// would; false if the bar shown has no such enabled entry.
bool TestPressCommand(uint32_t command);

// A key of the desktop keyboard with modifiers, by Qt's key code and
// modifier flags (Qt::Key_N, Qt::ControlModifier), sent to the desktop window
// as the keyboard sends it: the handheld's keys, the program's shortcuts and
// the window's own keys (Ctrl with +, - or 0 zooms, Ctrl+Q closes).
void TestPressDesktopKeys(int qtKey, int qtModifiers);
// The desktop window's zoom, and its size in desktop pixels.
int TestDesktopZoom();
int TestFittingZoom(); // the largest zoom the desktop has room for
// Resizes the desktop window as the window manager would, to any size.
void TestResizeDesktopWindow(int width, int height);
void TestDesktopWindowSize(int &width, int &height);

// The desktop giving the program's windows up to another program (false) and
// back (true), as the window system reports it.
void TestDesktopApplicationActive(bool active);

// The navigation bar: OK button, close box; the desktop window's close button.
bool TestPressOkButton();
void TestPressCloseBox();
void TestCloseDesktopWindow();
// Drags the URLs (file:///..., or any other) over the desktop window and
// drops them there; false if the window refused them.
bool TestDropFiles(const char *const *urls, int count);

// The bar shown: its id (103, 104, 0), or -1 when no bar is shown.
int TestShownMenuBarId();
WindowHandle TestShownMenuBar();
// The state of a toolbar button of the bar shown; false if there is none.
bool TestToolbarButtonEnabled(uint32_t command, bool &enabled);
// Reads the tooltip of the button as it would show now; false if none.
bool TestToolbarTooltip(uint32_t command, char *buffer, int size);
// A menu item of the shown bar's drop-down; false if there is none.
bool TestMenuItemEnabled(uint32_t command, bool &enabled);

// The screen as the user sees it (navigation bar, windows, frame buffer,
// menu bar; black while the power escape blanks it).
uint32_t TestScreenPixel(int x, int y);
void TestReadScreen(uint32_t *pixels);             // 240 * 320, row by row
// The title shown in the navigation bar.
bool TestNavigationTitle(char *buffer, int size);

// The GX frame buffer word of pixel (x, y), in the display's layout.
uint16_t TestFrameBufferWord(int x, int y);
// GXBeginDraw fails the next count times (-1: until told otherwise, 0: no more).
void TestFailBeginDraw(int count);
// CreateShellMenuBar fails while set.
void TestFailMenuBarCreation(bool fail);
// How often GXEndDraw has scanned out, and MessageBeep been called.
int TestScanOutCount();
int TestBeepCount();

// Reads a window's text straight from the window (no message).
bool TestWindowText(WindowHandle window, char *buffer, int size);
// How often a window's procedure has received WM_PAINT.
int TestPaintCount(WindowHandle window);

// Pumps until condition(context) holds (checked after every message and at
// least every 10 ms) or the timeout passes; true if the condition held.
bool TestPumpUntil(bool (*condition)(void *context), void *context, int timeoutMs);
// Pumps for the given time, or when ms is 0 until the queues are empty and
// no window is invalid (at most 5 seconds).
void TestPumpFor(int ms);
bool TestQuitPosted(int *exitCode);

// The message box seam. A presenter stands in for the real box: it runs on
// the GUI thread while the box is "up" (input to the screen waits; the
// window in front stays active), sees what would be shown and returns the
// answer. Null
// gives back the real box. (Do not replace the backend's handler with
// SetMessageBoxHandler: that would also skip the marshalling and the
// activation.) The file choosers and the help launcher have their seams in
// their own headers: SetFileChooserHandler, SetHelpLauncher.
void TestSetMessageBoxPresenter(MessageBoxHandler presenter);

// Kovra's own help window, shown when the desktop cannot open the help
// document: whether it is shown, the text of the first line in its view, and
// a click on its first link to href (e.g. "#info"), as the user would click.
bool TestHelpWindowShown();
bool TestHelpWindowTopText(char *buffer, int size);
bool TestHelpWindowClickLink(const char *href);

// The texts drawn since the last call that did not fit the place the layout
// gives them (labels, buttons, list items, tabs, bar buttons, titles, window
// texts drawn clipped), each once, joined by " | " into buffer. Returns how
// many there were.
int TestTakeClippedTexts(char *buffer, int size);

// Raise requests that reached this copy from a second start.
int TestRaiseRequestCount();
