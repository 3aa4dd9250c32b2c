// The API of platform/gx.h over the device: each call runs on the GUI thread.
#include "platform/gx.h"
#include "platform/device/display.h"
#include "platform/device/on_gui.h"
#include "platform/escape.h"

int GXOpenDisplay(WindowHandle window, uint32_t flags)
{
  // GXSuspend and GXResume, which belong to the same display, are wrapped in api_kept_calls.cpp.
  return Gui<device::GXOpenDisplay>(window, flags);
}

GXDisplayProperties GXGetDisplayProperties()
{
  return Gui<device::GXGetDisplayProperties>();
}

int GXSetViewport(uint32_t top, uint32_t height, uint32_t reserved1, uint32_t reserved2)
{
  return Gui<device::GXSetViewport>(top, height, reserved1, reserved2);
}

void *GXBeginDraw()
{
  // The call itself goes through Gui, but whatever the caller writes through the returned pointer
  // is written on the caller's own thread. The pointer is passed back unchecked, so test it for
  // null before drawing.
  return Gui<device::GXBeginDraw>();
}

int GXEndDraw()
{
  return Gui<device::GXEndDraw>();
}



int GXCloseDisplay()
{
  return Gui<device::GXCloseDisplay>();
}

int ExtEscape(DCHandle dc, int escape, uint32_t inputSize, const void *input, uint32_t outputSize, void *output)
{
  // Both buffers are untyped and go on with their sizes unchecked; each size must match its
  // buffer.
  return Gui<device::ExtEscape>(dc, escape, inputSize, input, outputSize, output);
}

bool ScreenBlanked()
{
  return Gui<device::ScreenBlanked>();
}
