// Window handles where a number goes: in a message parameter (WM_ACTIVATE's
// other window, the control in WM_COMMAND and WM_CTLCOLORSTATIC, ...), and
// the handle with its lowest bit set that SetForegroundWindow reads.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

inline intptr_t WindowParam(WindowHandle window) { return reinterpret_cast<intptr_t>(window); }
inline WindowHandle ParamWindow(intptr_t param) { return reinterpret_cast<WindowHandle>(param); }

// The handle SetForegroundWindow takes to raise the window's owned windows too.
inline WindowHandle WithOwnedWindows(WindowHandle window)
{
  return ParamWindow(static_cast<intptr_t>(static_cast<uintptr_t>(WindowParam(window)) | 1u));
}
