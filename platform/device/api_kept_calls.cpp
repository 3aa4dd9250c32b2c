// The calls of platform/kept_calls.h: kept for the program's order of
// effects, they change nothing on a desktop.
#include "platform/device/display.h"
#include "platform/device/on_gui.h"
#include "platform/device/windows.h"
#include "platform/kept_calls.h"

bool TranslateMessage(const WindowMessage &) { return false; }

bool SHFullScreen(WindowHandle window, uint32_t) { return Gui<device::IsWindow>(window); }

bool SHHandleWMActivate(WindowHandle window, uintptr_t, intptr_t, SHACTIVATEINFO *, uint32_t)
{
  return Gui<device::IsWindow>(window);
}

bool SHHandleWMSettingChange(WindowHandle window, uintptr_t, intptr_t, SHACTIVATEINFO *)
{
  return Gui<device::IsWindow>(window);
}

int GXSuspend() { return Gui<device::GXSuspend>(); }

int GXResume() { return Gui<device::GXResume>(); }
