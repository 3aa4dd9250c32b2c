// The device screen: 240 x 320 pixels that the windows' drawing and the
// display's scan-out share (the last one to draw a pixel wins), shown by the
// host row by row.
#pragma once

#include <cstdint>

#include "platform/device/region.h"
#include "platform/geometry.h"

namespace device {

// The pixels, row after row, 0xFFRRGGBB (ScreenWidth words a row).
uint32_t *ScreenPixels();
uint32_t ScreenPixel(int x, int y);
// A colour of the window system (0x00BBGGRR) as a screen pixel.
constexpr uint32_t ScreenColour(uint32_t colour)
{
  return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}
// Every change of what the screen shows tells the host which rows changed
// and counts up the generation.
void ScreenChanged();
void ScreenRowsChanged(int first, int end);
uint64_t ScreenGeneration();
// Fills rect (screen coordinates) with colour (0x00BBGGRR), only inside clip.
void FillScreen(const Region &clip, const Rect &rect, uint32_t colour);

} // namespace device
