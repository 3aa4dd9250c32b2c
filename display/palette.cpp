#include "display/palette.h"

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
  return r | (g << 8) | (b << 16);
}

// The sixteen standard colours of the 256-colour table.
constexpr uint32_t standardColors[16] = {
  Rgb(0x00, 0x00, 0x00), Rgb(0x00, 0x00, 0xA8), Rgb(0x00, 0xA8, 0x00), Rgb(0x00, 0xA8, 0xA8),
  Rgb(0xA8, 0x00, 0x00), Rgb(0xA8, 0x00, 0xA8), Rgb(0xA8, 0x54, 0x00), Rgb(0xA8, 0xA8, 0xA8),
  Rgb(0x54, 0x54, 0x54), Rgb(0x54, 0x54, 0xFC), Rgb(0x54, 0xFC, 0x54), Rgb(0x54, 0xFC, 0xFC),
  Rgb(0xFC, 0x54, 0x54), Rgb(0xFC, 0x54, 0xFC), Rgb(0xFC, 0xFC, 0x54), Rgb(0xFC, 0xFC, 0xFC),
};

constexpr uint8_t greyRamp[16] = {
  0x00, 0x14, 0x20, 0x2C, 0x38, 0x44, 0x50, 0x60,
  0x70, 0x80, 0x90, 0xA0, 0xB4, 0xC8, 0xE0, 0xFC,
};

// Each hue ring has five levels, lo < m1 < m2 < m3 < hi.
constexpr int RingCount = 9;
constexpr int RingLength = 24;
constexpr int FirstRingEntry = 32;

constexpr uint8_t ringLevels[RingCount][5] = {
  {0x00, 0x40, 0x7C, 0xBC, 0xFC},
  {0x7C, 0x9C, 0xBC, 0xDC, 0xFC},
  {0xB4, 0xC4, 0xD8, 0xE8, 0xFC},
  {0x00, 0x1C, 0x38, 0x54, 0x70},
  {0x38, 0x44, 0x54, 0x60, 0x70},
  {0x50, 0x58, 0x60, 0x68, 0x70},
  {0x00, 0x10, 0x20, 0x30, 0x40},
  {0x20, 0x28, 0x30, 0x38, 0x40},
  {0x2C, 0x30, 0x34, 0x3C, 0x40},
};

// The walk around a ring, blue -> magenta -> red -> yellow -> green -> cyan
// and back towards blue, as level numbers (0 = lo .. 4 = hi) of R, G, B.
constexpr uint8_t ringWalk[RingLength][3] = {
  {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
  {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
  {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
  {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

constexpr uint32_t DefaultEntry(int i)
{
  if (i < 16)
    return standardColors[i];
  if (i < FirstRingEntry)
    return Rgb(greyRamp[i - 16], greyRamp[i - 16], greyRamp[i - 16]);
  if (i < FirstRingEntry + RingCount * RingLength) {
    const uint8_t *levels = ringLevels[(i - FirstRingEntry) / RingLength];
    const uint8_t *walk = ringWalk[(i - FirstRingEntry) % RingLength];
    return Rgb(levels[walk[0]], levels[walk[1]], levels[walk[2]]);
  }
  return 0; // black tail
}

} // namespace

// Both the table and the live palette are filled at compile time, so they are
// valid before any code of the program runs.
#define KOVRA_E4(i) DefaultEntry(i), DefaultEntry((i) + 1), DefaultEntry((i) + 2), DefaultEntry((i) + 3)
#define KOVRA_E16(i) KOVRA_E4(i), KOVRA_E4((i) + 4), KOVRA_E4((i) + 8), KOVRA_E4((i) + 12)
#define KOVRA_E64(i) KOVRA_E16(i), KOVRA_E16((i) + 16), KOVRA_E16((i) + 32), KOVRA_E16((i) + 48)
#define KOVRA_E256 KOVRA_E64(0), KOVRA_E64(64), KOVRA_E64(128), KOVRA_E64(192)

constexpr uint32_t defaultPalette[MaxPaletteColors] = {KOVRA_E256};

// The pixels cache stays empty until the display format is known.
Palette palette = {MaxPaletteColors, {KOVRA_E256}, {}, 0};

#undef KOVRA_E256
#undef KOVRA_E64
#undef KOVRA_E16
#undef KOVRA_E4

uint32_t displayFormat = kfDirect565;

uint16_t ColorToPixel(uint32_t colour)
{
  const uint32_t r = colour & 0xFF;
  const uint32_t g = (colour >> 8) & 0xFF;
  const uint32_t b = (colour >> 16) & 0xFF;

  // The first layout flag that matches wins; every channel is truncated.
  uint32_t pixel = 0; // no direct layout: start-up never lets such a display through
  if (displayFormat & kfDirect565)
    pixel = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
  else if (displayFormat & kfDirect555)
    pixel = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
  else if (displayFormat & kfDirect444)
    pixel = (r >> 4) << 11 | (g >> 4) << 6 | (b >> 4) << 1;

  if (displayFormat & kfDirectInverted)
    pixel ^= 0xFFFF;
  return static_cast<uint16_t>(pixel);
}

void RebuildPixelCache()
{
  for (uint32_t i = 0; i < palette.count; i++)
    palette.pixels[i] = ColorToPixel(palette.entries[i]);
}

uint32_t PaletteIndexOf(const Palette &p, uint16_t count)
{
  // At most 65535 + 255: no overflow in 32 bits.
  return (static_cast<uint32_t>(count) + p.offset) % p.count;
}

uint32_t PaletteIndex(uint16_t count)
{
  return PaletteIndexOf(palette, count);
}
