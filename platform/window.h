// Windows, their classes and procedures, messages and the message loop.
//
// Every window belongs to the GUI thread (the thread that started the
// platform) and its procedure runs there only. The functions here may be
// called from any thread: called from another thread, a function runs on the
// GUI thread while the caller waits (so SendMessage, SetWindowText and
// UpdateWindow from a task are synchronous, as the program expects), except
// PostMessage, which only queues and returns.
//
// Coordinates: the screen is the emulated device's, 240 x 320; a window's
// client coordinates start at the top left of its client area.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/window_handle.h"

using WindowProc = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Class styles.
constexpr uint32_t CS_VREDRAW = 0x1;
constexpr uint32_t CS_HREDRAW = 0x2;
constexpr uint32_t CS_DBLCLKS = 0x8; // double taps arrive as WM_LBUTTONDBLCLK

// Window styles.
constexpr uint32_t WS_BORDER = 0x00800000;  // a one-pixel black frame around the client area
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_CHILD = 0x40000000;

// Position or size to be chosen by the platform. A top-level window gets the
// device screen below the navigation bar: (0, 26) to (240, 320).
constexpr int CW_USEDEFAULT = INT32_MIN;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;

// A class background: none (the window paints everything itself), or a
// system colour value (SystemColorIndexFlag | index, see paint.h).
constexpr uint32_t NoBackground = 0;

struct WindowClass {
  const char *name;
  uint32_t style;     // CS_*
  WindowProc proc;
  int icon;           // resource number, 0 for none
  uint32_t background;
};

// What WM_CREATE receives in lParam.
struct CreateParameters {
  const char *className;
  const char *title;
  uint32_t style;
  WindowHandle parent;
  int childId;
  void *data;         // the last argument of CreateWindow
};

// At most 32 classes; false if the name is taken or the table is full.
bool RegisterWindowClass(const WindowClass &windowClass);

// Creates the window, sends it WM_CREATE (a result of -1 destroys it again
// and CreateWindow returns null) and, if WS_VISIBLE, shows it. A window
// without WS_CHILD is top-level and comes to the front: it becomes the active
// window (WM_ACTIVATE) and takes the keyboard (WM_SETFOCUS).
WindowHandle CreateWindow(const char *className, const char *title, uint32_t style, int x, int y,
                          int width, int height, WindowHandle parent, int childId, void *data = nullptr);

// Destroys the window and its children: the window receives WM_DESTROY
// first, then its children. A menu bar it owns is not destroyed with it.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

WindowHandle GetParent(WindowHandle window);
// The child with the given id, or null.
WindowHandle GetChildWindow(WindowHandle parent, int childId);
int GetChildId(WindowHandle window);

// The client area: (0, 0) to its width and height.
bool GetClientRect(WindowHandle window, Rect &rect);
// The whole window (border included) in screen coordinates.
bool GetWindowRect(WindowHandle window, Rect &rect);
// Position relative to the parent's client area (screen for top-level windows).
bool MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
bool ShowWindow(WindowHandle window, int command);
bool IsWindowVisible(WindowHandle window);
bool ClientToScreen(WindowHandle window, Point &point);
bool ScreenToClient(WindowHandle window, Point &point);

// Window text: SetWindowText sends WM_SETTEXT (the default handling stores at
// most 511 chars); GetWindowText sends WM_GETTEXT and returns the length
// copied, at most size - 1, always terminated when size > 0.
bool SetWindowText(WindowHandle window, const char *text);
int GetWindowText(WindowHandle window, char *buffer, int size);

// Runs the window's procedure at once (on the GUI thread) and returns its result.
intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Queues the message for the GUI thread's message loop; false if the window
// is gone or the queue is full. A null window posts a thread message to the
// GUI thread.
bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The default handling: WM_SETTEXT stores, WM_GETTEXT / WM_GETTEXTLENGTH
// read the text, WM_CLOSE destroys the window, WM_PAINT validates, every
// other message returns 0.
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The message loop (GUI thread only).
struct WindowMessage {
  WindowHandle window; // null for a thread message
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

// Waits for the next message: posted messages and input first, in the order
// they came, then WM_QUIT once PostQuitMessage was called, then WM_PAINT for
// a window with an invalid part. Returns false for WM_QUIT (message.wParam
// holds the exit code), true otherwise.
bool GetMessage(WindowMessage &message);
// Runs the procedure of message.window; thread messages are dropped.
intptr_t DispatchMessage(const WindowMessage &message);
void PostQuitMessage(int exitCode);

// Activation is the emulated device's: the top-level window in front is
// active; while a message box or a file chooser is up no window of the
// program is. Changing it sends WM_ACTIVATE (WA_INACTIVE, the new one) to the
// old window and (WA_ACTIVE, the old one) to the new one.
WindowHandle GetActiveWindow();
WindowHandle SetActiveWindow(WindowHandle window);
WindowHandle GetFocus();

// The navigation bar at the top of the screen shows the title of the
// top-level window in front and, at its right, either that window's OK
// button (when shown: a tap sends WM_COMMAND IDOK to it) or the close box
// (a tap minimises the desktop window and sends WM_SIZE SIZE_MINIMIZED to
// it). New windows have no OK button.
bool ShowDoneButton(WindowHandle window, bool shown);

// Finds a top-level window of this process by class and title, or the first
// copy of the program still running for this user (then a stand-in handle
// that only SetForegroundWindow accepts).
WindowHandle FindWindow(const char *className, const char *title);
// Brings the window to the front (a stand-in: asks the other copy to raise
// its desktop window). The lowest bit of the handle may be set (also raise
// the windows it owns); it is ignored.
bool SetForegroundWindow(WindowHandle window);

// Invalidation: marks a rectangle of the client area (or all of it for a
// null rect) to be painted; erase asks BeginPaint to fill it with the class
// background first. Invalid parts of a window are merged into one rectangle.
bool InvalidateRect(WindowHandle window, const Rect *rect, bool erase);
bool ValidateRect(WindowHandle window, const Rect *rect);
// Sends WM_PAINT at once if the window has an invalid part; returns when the
// paint is done.
bool UpdateWindow(WindowHandle window);

#include "platform/kept_calls.h" // TranslateMessage
