// The renderer's colours of a row against what the main window's paint
// writes for the same counts.
#include "picture/picture_row.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/max_iter_color.h"

namespace {

constexpr int Side = 240;

IterationImage image;

// Counts of every kind: equal runs (no relief), steps up and down, values
// at, above and far above the limit, and ones that wrap the palette.
void FillImage(uint32_t maxIter)
{
  // Fixed seed: each call yields the same sequence, so a failing case can be repeated. It must not
  // be 0, since the shifts and xors would then give 0 for ever.
  uint32_t state = 2463534242u;
  for (int i = 0; i < Side * Side; i++) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const uint32_t kind = state % 8;
    // Three kinds in eight copy the count to the left. Pixel 0 has no left neighbour, so there
    // these kinds fall through to the last branch, whose + 20 reaches past the limit and keeps the
    // divisor nonzero at limit 0.
    if (kind < 3 && i > 0)
      image.counts[i] = image.counts[i - 1];
    else if (kind == 3)
      image.counts[i] = static_cast<uint16_t>(maxIter);
    else if (kind == 4)
      image.counts[i] = static_cast<uint16_t>(state >> 16);
    else
      image.counts[i] = static_cast<uint16_t>(state % (maxIter + 20));
  }
}

TEST(PictureRow, ColoursAreTheWordsTheMainWindowPaints)
{
  const uint32_t formats[] = {kfDirect565, kfDirect555, kfDirect444, kfDirect565 | kfDirectInverted};
  // The cases vary the palette length (256, 16, 2), the depth up to both extremes 1 and 255, and
  // the limit: 1000 wraps a 256-entry palette, and 0 puts every count at or above the limit.
  const struct {
    uint8_t offset;
    bool relief;
    uint8_t depth;
    uint8_t mode, value;
    uint32_t count, maxIter;
  } cases[] = {
    {0, false, 40, MaxIterPaletteEntry, 255, 256, 255},
    {0, true, 40, MaxIterWhite, 0, 256, 100},
    {7, true, 255, MaxIterIteration, 0, 256, 1000},
    {3, true, 1, MaxIterBlack, 0, 16, 30},
    {1, true, 90, MaxIterPaletteEntry, 9, 2, 0},
  };
  for (const uint32_t format : formats) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << "format " << format << ", offset " << int{c.offset}
                                      << ", depth " << int{c.depth} << ", limit " << c.maxIter);
      displayFormat = format;
      palette.count = c.count;
      // The product wraps modulo 2^32 and the mask keeps 24 bits; entry 1 becomes 0x3779B1. The
      // multiplier is odd, so no two entries are equal and a wrong index rarely goes unnoticed.
      for (uint32_t i = 0; i < MaxPaletteColors; i++)
        palette.entries[i] = (i * 2654435761u) & 0xFFFFFF;
      palette.offset = c.offset;
      // Comes after the format, entries and offset are set, so that the cache does not keep the
      // previous case's colours.
      RebuildPixelCache();
      FillImage(c.maxIter);

      RenderInput in{};
      in.image = &image;
      in.maxIter = c.maxIter;
      in.palette = &palette;
      in.relief = c.relief;
      in.reliefDepth = c.depth;
      in.maxIterColor = MaxIterColor(c.mode, c.value, palette, c.maxIter);
      in.imageSide = Side;
      std::vector<uint16_t> screen(Side * Side);
      RenderImage(in, {reinterpret_cast<uint8_t *>(screen.data()), 2, 2 * Side}, {0, 0, Side, Side});

      const PointColorRules rules = {&palette, c.maxIter, c.relief, c.depth, in.maxIterColor};
      std::vector<uint32_t> colours(Side);
      int differences = 0;
      for (int i = 0; i < Side; i++) {
        const uint16_t *row = image.counts + i * Side;
        // Row 0 has no row above it and passes null instead of reading before the image.
        ImageRowColors(rules, row, i > 0 ? row - Side : nullptr, Side, colours.data());
        for (int j = 0; j < Side; j++)
          differences += ColorToPixel(colours[j]) != screen[i * Side + j];
      }
      EXPECT_EQ(differences, 0);
    }
  }
}

TEST(PictureRow, ScreenWordsAndTrueColour)
{
  // (250, 10, 128), the limit colour white, depth 40.
  Palette pal = {};
  pal.count = 2;
  // Red is the low byte: 0xFA = 250, 0x0A = 10, 0x80 = 128.
  pal.entries[0] = 0x800AFA;
  pal.entries[1] = 0x070307;
  PictureRules rules = {{&pal, 5, true, 40, 0xFFFFFF}, true};
  // Relief compares with the count up and to the left: column 1 holds 2 and is lighter because
  // above[0] is 0, although the 3 directly above it is larger.
  const uint16_t above[] = {0, 3, 3, 0};
  const uint16_t row[] = {0, 2, 0, 5};
  uint32_t colours[4];
  uint8_t rgb[12];
  PictureRow(rules, row, above, 4, colours, rgb);
  // Depth 40 is added or subtracted per channel and clamped: 250 + 40 gives 255, 10 - 40 gives 0.
  // Count 2 wraps to entry 0 in this two-entry palette, so columns 0 to 2 start from the same
  // colour.
  const uint8_t trueColour[12] = {250, 10, 128,  // column 0: never shaded
                                  255, 50, 168,  // count 2 above 0: lighter
                                  210, 0, 88,    // count 0 below 3: darker
                                  255, 255, 255}; // the limit colour, 5 above 3: lighter, capped
  EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 12), std::vector<uint8_t>(trueColour, trueColour + 12));

  rules.trueColor = false;
  PictureRow(rules, row, nullptr, 4, colours, rgb); // the first row: no relief
  // (250, 10, 128) -> 5-6-5 (31, 2, 16) -> (255, 8, 132).
  const uint8_t screen[12] = {255, 8, 132, 255, 8, 132, 255, 8, 132, 255, 255, 255};
  EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 12), std::vector<uint8_t>(screen, screen + 12));
}

} // namespace
