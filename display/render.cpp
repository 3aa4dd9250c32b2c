#include "display/render.h"

#include <algorithm>
#include <cstring>

namespace {

// Rounds a byte offset down to an even number of bytes: an arithmetic halving
// and doubling, so negative offsets round towards minus infinity as well.
intptr_t EvenBytes(intptr_t offset)
{
  return (offset >> 1) * 2;
}

uint32_t Lighter(uint32_t channel, uint32_t depth)
{
  return std::min<uint32_t>(channel + depth, 255);
}

uint32_t Darker(uint32_t channel, uint32_t depth)
{
  return channel > depth ? channel - depth : 0;
}

// The relief colour of a point whose count differs from its upper-left
// neighbour's: every channel moved by depth, up or down, within 0..255.
uint32_t ReliefColor(uint32_t colour, uint32_t depth, bool lighter)
{
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t channel = (colour >> shift) & 0xFF;
    result |= (lighter ? Lighter(channel, depth) : Darker(channel, depth)) << shift;
  }
  return result;
}

// The unshaded colour of a point: its palette entry, or the limit colour.
uint32_t BaseColor(const Palette &pal, uint32_t maxIter, uint32_t maxIterColor, uint16_t v)
{
  return v < maxIter ? pal.entries[PaletteIndexOf(pal, v)] : maxIterColor;
}

} // namespace

RowRange RenderRowRange(const LayoutRect &paint, int imageSide, int imageTop)
{
  return {std::max(0, paint.top - imageTop), std::min(imageSide, paint.bottom - imageTop)};
}

void RenderImage(const RenderInput &in, const FrameBuffer &fb, const LayoutRect &paint)
{
  const int side = in.imageSide;
  const RowRange rows = RenderRowRange(paint, side, in.imageTop);
  const int left = std::max(0, paint.left); // image column j is client column j
  const int right = std::min(side, paint.right);
  if (rows.end <= rows.first || right <= left)
    return;

  const Palette &pal = *in.palette;
  const uint16_t maxIterPixel = ColorToPixel(in.maxIterColor);
  const SelectionOutline &sel = in.selection;
  const uint16_t selectionPixel = ColorToPixel(sel.colour);
  const int t0 = sel.y0 - in.imageTop;
  const int t1 = sel.y1 - in.imageTop;
  const intptr_t columnStep = EvenBytes(fb.cbxPitch);

  for (int i = rows.first; i < rows.end; i++) {
    const intptr_t rowOffset = EvenBytes(static_cast<intptr_t>(in.imageScreenTop + i) * fb.cbyPitch);
    const uint16_t *row = in.image->counts + static_cast<intptr_t>(i) * side;
    // The upper-left neighbour is read from the image even where it lies
    // outside the paint rectangle, so partial repaints match full ones.
    const uint16_t *above = i > 0 ? row - side : nullptr;
    const bool selectionEdgeRow = sel.active && (i == t0 || i == t1);
    const bool selectionSideRow = sel.active && t0 <= i && i <= t1;

    for (int j = left; j < right; j++) {
      const uint16_t v = row[j];
      uint16_t pixel;
      if ((selectionSideRow && (j == sel.x0 || j == sel.x1)) ||
          (selectionEdgeRow && sel.x0 <= j && j <= sel.x1)) {
        pixel = selectionPixel;
      } else if (in.relief && above && j > 0 && v != above[j - 1]) {
        const uint32_t base = BaseColor(pal, in.maxIter, in.maxIterColor, v);
        pixel = ColorToPixel(ReliefColor(base, in.reliefDepth, v > above[j - 1]));
      } else {
        pixel = v < in.maxIter ? pal.pixels[PaletteIndexOf(pal, v)] : maxIterPixel;
      }
      std::memcpy(fb.base + (rowOffset + j * columnStep), &pixel, sizeof pixel);
    }
  }
}

void ImageRowColors(const PointColorRules &rules, const uint16_t *row, const uint16_t *above,
                    int side, uint32_t *colours)
{
  const Palette &pal = *rules.palette;
  // Counts come in runs along the bands: look the colour up once per run.
  uint16_t lastCount = 0;
  uint32_t base = BaseColor(pal, rules.maxIter, rules.maxIterColor, lastCount);
  for (int j = 0; j < side; j++) {
    const uint16_t v = row[j];
    if (v != lastCount) {
      lastCount = v;
      base = BaseColor(pal, rules.maxIter, rules.maxIterColor, v);
    }
    if (rules.relief && above && j > 0 && v != above[j - 1])
      colours[j] = ReliefColor(base, rules.reliefDepth, v > above[j - 1]);
    else
      colours[j] = base;
  }
}
