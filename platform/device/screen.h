// The device screen: 240 x 320 pixels that the windows' drawing and the
// display's scan-out share (the last one to draw a pixel wins), shown by the
// host row by row.
#pragma once

#include <cstdint>

#include "platform/device/host.h"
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
// Where drawing goes: the device screen's pixels, or while the shown screen
// is composed (shown_screen.h), those of the shown screen. The host's
// drawing calls draw there too.
uint32_t *DrawingPixels();
// Fills rect (screen coordinates) with colour (0x00BBGGRR), only inside clip.
void FillScreen(const Region &clip, const Rect &rect, uint32_t colour);
// A frame one pixel wide: its right and bottom lines are the rectangle's
// last column and row.
void DrawFrame(const Region &clip, const Rect &rect, uint32_t colour);
// A fixed text in a place of its own, through the host: the host keeps one
// that does not fit (wider than the place, or wrapped onto more lines than
// it holds).
void DrawPlacedText(const Region &clip, HostFont font, uint32_t colour, const Rect &box, TextPlace place,
                    const char *text, int length);

} // namespace device
