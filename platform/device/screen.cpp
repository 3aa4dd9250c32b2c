/*
 * Reads, fills and frames the device's pixel arrays and passes text on to the host. Drawing goes
 * to one of two arrays, chosen at each call by the composing flag, while ScreenPixel reads the
 * device screen's own. Filling neither tells the host nor counts up the generation;
 * ScreenRowsChanged does both.
 */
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
  // Counted even for an empty range, of which the host is not told.
  d.screen.generation++;
  if (end > first)
    d.host->ShowScreenRows(first, end);
}

uint64_t ScreenGeneration() { return TheDevice().screen.generation; }

uint32_t *DrawingPixels()
{
  Screen &s = TheDevice().screen;
  return s.composing ? &s.shown[0][0] : &s.pixels[0][0];
}

void FillScreen(const Region &clip, const Rect &rect, uint32_t colour)
{
  const Rect screen{0, 0, ScreenWidth, ScreenHeight};
  const uint32_t pixel = ScreenColour(colour);
  Screen &s = TheDevice().screen;
  auto &pixels = s.composing ? s.shown : s.pixels;
  for (const Rect &c : clip.rects) {
    // Cutting to the screen keeps the writes inside the array; where nothing overlaps, the
    // rectangle is all zero and the loop does nothing.
    const Rect r = IntersectRects(IntersectRects(c, rect), screen);
    for (int y = r.top; y < r.bottom; y++)
      std::fill(pixels[y] + r.left, pixels[y] + r.right, pixel);
  }
}

void DrawFrame(const Region &clip, const Rect &r, uint32_t colour)
{
  if (r.right <= r.left || r.bottom <= r.top)
    return;
  FillScreen(clip, Rect{r.left, r.top, r.right, r.top + 1}, colour);
  FillScreen(clip, Rect{r.left, r.bottom - 1, r.right, r.bottom}, colour);
  FillScreen(clip, Rect{r.left, r.top, r.left + 1, r.bottom}, colour);
  FillScreen(clip, Rect{r.right - 1, r.top, r.right, r.bottom}, colour);
}

void DrawPlacedText(const Region &clip, HostFont font, uint32_t colour, const Rect &box, TextPlace place,
                    const char *text, int length)
{
  Host().DrawTextInBox(font, colour, clip, box, place, text, length);
  const Rect needed = Host().TextBounds(font, box, place, text, length);
  const int lineHeight = Host().MeasureFont(font).height;
  const int height = box.bottom - box.top;
  // A wrapped text may take one line in however low a box: with a height of 10 and lines of 14, 14
  // passes and 28 is noted.
  if (needed.right - needed.left > box.right - box.left ||
      (place.wrap && needed.bottom - needed.top > (height > lineHeight ? height : lineHeight)))
    Host().NoteUnfitText(text, length);
}

} // namespace device
