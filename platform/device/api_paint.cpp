// The API of platform/paint.h over the device: each call runs on the GUI thread.
#include "platform/paint.h"
#include "platform/device/contexts.h"
#include "platform/device/on_gui.h"

uint32_t GetSysColor(int index)
{
  // This and the next three look up system values without a window or context; they skip Gui and
  // run on the calling thread, so their device versions must bear calls from any thread that uses
  // them.
  return device::GetSysColor(index);
}

Brush GetStockBrush(StockBrush which)
{
  return device::GetStockBrush(which);
}

Brush GetSysColorBrush(uint32_t indexOrValue)
{
  return device::GetSysColorBrush(indexOrValue);
}

int GetSystemMetrics(int which)
{
  return device::GetSystemMetrics(which);
}

DCHandle BeginPaint(WindowHandle window, PaintInfo &info)
{
  // info is filled through the reference; keep it and hand the same record to EndPaint.
  return Gui<device::BeginPaint>(window, info);
}

bool EndPaint(WindowHandle window, const PaintInfo &info)
{
  return Gui<device::EndPaint>(window, info);
}

DCHandle GetDC(WindowHandle window)
{
  // Give the context back with ReleaseDC, naming the same window.
  return Gui<device::GetDC>(window);
}

bool ReleaseDC(WindowHandle window, DCHandle dc)
{
  return Gui<device::ReleaseDC>(window, dc);
}

bool FillRect(DCHandle dc, const Rect &rect, const Brush &brush)
{
  return Gui<device::FillRect>(dc, rect, brush);
}

uint32_t SetTextColor(DCHandle dc, uint32_t colour)
{
  // Colours, background mode and font are set by calls separate from the drawing ones. Nothing
  // here holds the GUI thread from one call to the next, so a sequence of them is not one
  // indivisible step.
  return Gui<device::SetTextColor>(dc, colour);
}

uint32_t SetBkColor(DCHandle dc, uint32_t colour)
{
  return Gui<device::SetBkColor>(dc, colour);
}

BackgroundMode SetBkMode(DCHandle dc, BackgroundMode mode)
{
  return Gui<device::SetBkMode>(dc, mode);
}

FontHandle CreateFont(const FontDescription &description)
{
  return Gui<device::CreateFont>(description);
}

bool DeleteFont(FontHandle font)
{
  return Gui<device::DeleteFont>(font);
}

FontHandle SelectFont(DCHandle dc, FontHandle font)
{
  return Gui<device::SelectFont>(dc, font);
}

int DrawText(DCHandle dc, const char *text, int length, const Rect &rect, uint32_t format)
{
  // rect is const, so the int returned is the one way a measurement can come back.
  return Gui<device::DrawText>(dc, text, length, rect, format);
}

bool ExtTextOut(DCHandle dc, int x, int y, uint32_t options, const Rect *rect, const char *text, int length)
{
  // rect is a pointer here, while DrawText takes a reference: this is the call that can be made
  // without a rectangle. Neither rect nor text is checked before the device sees it.
  return Gui<device::ExtTextOut>(dc, x, y, options, rect, text, length);
}
