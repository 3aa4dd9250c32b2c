// Windows, their classes, messages, the message loop, activation and
// invalidation (the calls of platform/window.h), on the GUI thread.
#pragma once

#include <cstdint>

#include "platform/device/state.h"
#include "platform/window.h"

namespace device {

// One step of the message loop: a waiting call, a queued message or a
// paint; false if there was nothing to do.
bool PumpStep();
bool QuitSeen(int *exitCode);
// A desktop box or chooser is up: input to the screen waits (the window in
// front stays active); returns the window to give activation back to.
PlatformWindow *BeginModal();
void EndModal(PlatformWindow *previous);
int ModalDepth();

bool RegisterWindowClass(const WindowClass &windowClass);
WindowHandle CreateWindow(const char *className, const char *title, uint32_t style, int x, int y, int width,
                          int height, WindowHandle parent, int childId, void *data);
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
WindowHandle GetParent(WindowHandle window);
WindowHandle GetChildWindow(WindowHandle parent, int childId);
int GetChildId(WindowHandle window);
bool GetClientRect(WindowHandle window, Rect &rect);
bool GetWindowRect(WindowHandle window, Rect &rect);
bool MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
bool ShowWindow(WindowHandle window, int command);
bool IsWindowVisible(WindowHandle window);
bool ClientToScreen(WindowHandle window, Point &point);
bool ScreenToClient(WindowHandle window, Point &point);
bool SetWindowText(WindowHandle window, const char *text);
int GetWindowText(WindowHandle window, char *buffer, int size);
intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool GetMessage(WindowMessage &message);
intptr_t DispatchMessage(const WindowMessage &message);
void PostQuitMessage(int exitCode);
WindowHandle GetActiveWindow();
WindowHandle SetActiveWindow(WindowHandle window);
WindowHandle GetFocus();
bool ShowDoneButton(WindowHandle window, bool shown);
WindowHandle FindWindow(const char *className, const char *title);
bool SetForegroundWindow(WindowHandle window);
bool InvalidateRect(WindowHandle window, const Rect *rect, bool erase);
bool ValidateRect(WindowHandle window, const Rect *rect);
bool UpdateWindow(WindowHandle window);

} // namespace device
