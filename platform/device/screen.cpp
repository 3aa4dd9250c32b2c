#include "platform/device/screen.h"

#include <algorithm>

#include "platform/device/state.h"

namespace device {

uint32_t *ScreenPixels() { return &TheDevice().screen.pixels[0][0]; }

uint32_t ScreenPixel(int x, int y)
{
  if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight)
    return 0;
  return TheDevice().screen.pixels[y][x];
}

void ScreenChanged() { ScreenRowsChanged(0, ScreenHeight); }

void ScreenRowsChanged(int first, int end)
{
  Device &d = TheDevice();
  d.screen.generation++;
  if (end > first)
    d.host->ShowScreenRows(first, end);
}

uint64_t ScreenGeneration() { return TheDevice().screen.generation; }

void FillScreen(const Region &clip, const Rect &rect, uint32_t colour)
{
  const Rect screen{0, 0, ScreenWidth, ScreenHeight};
  const uint32_t pixel = ScreenColour(colour);
  auto &pixels = TheDevice().screen.pixels;
  for (const Rect &c : clip.rects) {
    const Rect r = IntersectRects(IntersectRects(c, rect), screen);
    for (int y = r.top; y < r.bottom; y++)
      std::fill(pixels[y] + r.left, pixels[y] + r.right, pixel);
  }
}

} // namespace device
