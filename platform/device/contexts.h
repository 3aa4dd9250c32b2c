// Device contexts, brushes, fonts and text: drawing into the device screen
// through the clipping rule (the calls of platform/paint.h).
#pragma once

#include <cstdint>

#include "platform/device/state.h"
#include "platform/paint.h"

namespace device {

// A window's one-pixel frame, drawn outside its client area.
void DrawBorder(PlatformWindow *window);
void FillClassBackground(PlatformWindow *window, const Rect &rect);
void ReleaseContextsOf(PlatformWindow *window);
// The host's font of a context (0: the default font).
HostFont FontOfContext(const DeviceContext *dc);

uint32_t GetSysColor(int index);
Brush GetStockBrush(StockBrush which);
Brush GetSysColorBrush(uint32_t indexOrValue);
int GetSystemMetrics(int which);
DCHandle BeginPaint(WindowHandle window, PaintInfo &info);
bool EndPaint(WindowHandle window, const PaintInfo &info);
DCHandle GetDC(WindowHandle window);
bool ReleaseDC(WindowHandle window, DCHandle dc);
bool FillRect(DCHandle dc, const Rect &rect, const Brush &brush);
uint32_t SetTextColor(DCHandle dc, uint32_t colour);
uint32_t SetBkColor(DCHandle dc, uint32_t colour);
BackgroundMode SetBkMode(DCHandle dc, BackgroundMode mode);
FontHandle CreateFont(const FontDescription &description);
bool DeleteFont(FontHandle font);
FontHandle SelectFont(DCHandle dc, FontHandle font);
int DrawText(DCHandle dc, const char *text, int length, const Rect &rect, uint32_t format);
bool ExtTextOut(DCHandle dc, int x, int y, uint32_t options, const Rect *rect, const char *text, int length);

} // namespace device
