// The API of platform/window.h over the device: each call runs on the GUI thread.
#include "platform/window.h"
#include "platform/device/on_gui.h"
#include "platform/device/windows.h"

bool RegisterWindowClass(const WindowClass &windowClass)
{
  return Gui<device::RegisterWindowClass>(windowClass);
}

WindowHandle CreateWindow(const char *className, const char *title, uint32_t style, int x, int y, int width, int height,
                          WindowHandle parent, int childId, void *data)
{
  // data is an untyped pointer passed on as it is; what it points to has to live as long as the
  // receiver uses it.
  return Gui<device::CreateWindow>(className, title, style, x, y, width, height, parent, childId, data);
}

bool DestroyWindow(WindowHandle window)
{
  return Gui<device::DestroyWindow>(window);
}

bool IsWindow(WindowHandle window)
{
  // SHFullScreen and the SHHandleWM calls in api_kept_calls.cpp return this same device result, so
  // a change to device::IsWindow reaches them too.
  return Gui<device::IsWindow>(window);
}

WindowHandle GetParent(WindowHandle window)
{
  return Gui<device::GetParent>(window);
}

WindowHandle GetChildWindow(WindowHandle parent, int childId)
{
  return Gui<device::GetChildWindow>(parent, childId);
}

int GetChildId(WindowHandle window)
{
  return Gui<device::GetChildId>(window);
}

bool GetClientRect(WindowHandle window, Rect &rect)
{
  // The rectangle comes back through rect and the bool tells whether the call succeeded; test it
  // before using rect.
  return Gui<device::GetClientRect>(window, rect);
}

bool GetWindowRect(WindowHandle window, Rect &rect)
{
  return Gui<device::GetWindowRect>(window, rect);
}

bool MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint)
{
  return Gui<device::MoveWindow>(window, x, y, width, height, repaint);
}

bool ShowWindow(WindowHandle window, int command)
{
  return Gui<device::ShowWindow>(window, command);
}

bool IsWindowVisible(WindowHandle window)
{
  return Gui<device::IsWindowVisible>(window);
}

bool ClientToScreen(WindowHandle window, Point &point)
{
  // Converts in place: point goes in as client coordinates and is overwritten, so keep a copy if
  // the old values are still needed. ScreenToClient is the inverse.
  return Gui<device::ClientToScreen>(window, point);
}

bool ScreenToClient(WindowHandle window, Point &point)
{
  return Gui<device::ScreenToClient>(window, point);
}

bool SetWindowText(WindowHandle window, const char *text)
{
  return Gui<device::SetWindowText>(window, text);
}

int GetWindowText(WindowHandle window, char *buffer, int size)
{
  return Gui<device::GetWindowText>(window, buffer, size);
}

intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  // The caller waits for the message's result. From another thread this needs the GUI thread to be
  // free: if that thread is itself waiting for the caller, neither can go on. PostMessage, which
  // brings back no such result, suits that case better.
  return Gui<device::SendMessage>(window, message, wParam, lParam);
}

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  // Goes straight to the device on the calling thread, so posting does not wait for a turn on the
  // GUI thread as the Gui wrappers do.
  return device::PostMessage(window, message, wParam, lParam);
}

intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return Gui<device::DefWindowProc>(window, message, wParam, lParam);
}

bool GetMessage(WindowMessage &message)
{
  // Also direct: fetching happens on the thread that runs the message loop. Sent through Gui, a
  // wait for the next message would occupy the GUI thread instead.
  return device::GetMessage(message);
}


intptr_t DispatchMessage(const WindowMessage &message)
{
  // Called directly like GetMessage, so both halves of the loop start on the same thread.
  // TranslateMessage between them does nothing and returns false.
  return device::DispatchMessage(message);
}

void PostQuitMessage(int exitCode)
{
  // Goes through Gui, unlike PostMessage, and returns nothing.
  Gui<device::PostQuitMessage>(exitCode);
}

WindowHandle GetActiveWindow()
{
  return Gui<device::GetActiveWindow>();
}

WindowHandle SetActiveWindow(WindowHandle window)
{
  return Gui<device::SetActiveWindow>(window);
}

WindowHandle GetFocus()
{
  // Its counterpart SetFocus is in api_dialogs.cpp.
  return Gui<device::GetFocus>();
}

bool ShowDoneButton(WindowHandle window, bool shown)
{
  return Gui<device::ShowDoneButton>(window, shown);
}

WindowHandle FindWindow(const char *className, const char *title)
{
  return Gui<device::FindWindow>(className, title);
}

bool SetForegroundWindow(WindowHandle window)
{
  return Gui<device::SetForegroundWindow>(window);
}

bool InvalidateRect(WindowHandle window, const Rect *rect, bool erase)
{
  // rect is a pointer and is handed on unchecked, null included, here and in ValidateRect.
  return Gui<device::InvalidateRect>(window, rect, erase);
}

bool ValidateRect(WindowHandle window, const Rect *rect)
{
  return Gui<device::ValidateRect>(window, rect);
}

bool UpdateWindow(WindowHandle window)
{
  return Gui<device::UpdateWindow>(window);
}
