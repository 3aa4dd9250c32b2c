// The handle by which the program names a window. It is a number the
// backend hands out, not an address: the window's slot and the generation of
// that slot, so the handle of a window that is gone names no window, also
// once a newer window has taken its slot. The program only keeps, compares
// and passes handles on; null names no window.
#pragma once

#include <cstdint>

struct WindowName; // never defined: a handle is only a value
using WindowHandle = WindowName *;

// A handle carried in a message parameter (WM_ACTIVATE's lParam, the control
// in WM_COMMAND and WM_CTLCOLORSTATIC, ...), and back.
inline intptr_t HandleParam(WindowHandle window) { return reinterpret_cast<intptr_t>(window); }
inline WindowHandle ParamHandle(intptr_t param) { return reinterpret_cast<WindowHandle>(param); }

// The handle SetForegroundWindow takes to raise the window's owned windows too.
inline WindowHandle WithOwnedWindows(WindowHandle window)
{
  return ParamHandle(static_cast<intptr_t>(static_cast<uintptr_t>(HandleParam(window)) | 1u));
}
