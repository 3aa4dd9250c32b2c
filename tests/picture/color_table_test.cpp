// The looked-up pixels of large pictures against the paint's own row
// colours, for counts of every kind around the limit.
#include "picture/color_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts in runs (no relief), steps up and down, at and around the limit,
// far above it and anywhere in 0..65535.
std::vector<uint16_t> MixedCounts(size_t n, uint32_t maxIter, uint32_t seed)
{
  std::vector<uint16_t> counts(n);
  // Xorshift state: one seed gives the same counts on every run, and it must not be zero, since
  // shifts and xors of zero stay zero.
  uint32_t state = seed;
  for (size_t i = 0; i < n; i++) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const uint32_t kind = state % 8;
    // Adds 0 to 4, so that taking 2 off centres the count on the limit. At limit 0 a sum of 0 or 1
    // is kept, as the unsigned subtraction would wrap. Storing in 16 bits wraps too: 70000 + 4 - 2
    // becomes 4466.
    const uint32_t near = maxIter + (state >> 8) % 5;
    // The first count has none before it to repeat, so there these kinds fall through to the last
    // branch.
    if (kind < 3 && i > 0)
      counts[i] = counts[i - 1];
    else if (kind == 3)
      counts[i] = static_cast<uint16_t>(near >= 2 ? near - 2 : near); // limit - 2 .. limit + 2
    else if (kind == 4)
      counts[i] = static_cast<uint16_t>(state >> 16);
    else if (kind == 5)
      counts[i] = static_cast<uint16_t>((state >> 4) % 3); // 0, 1, 2
    else
      counts[i] = static_cast<uint16_t>(state % (maxIter + 20));
  }
  return counts;
}

TEST(ColorTable, PixelsAreThoseOfThePaintsColours)
{
  const struct {
    uint32_t maxIter;
    bool relief;
    uint8_t depth;
    uint8_t offset;
    uint32_t count;
    bool trueColor;
  } cases[] = {
      {255, true, 40, 0, 256, true},   {255, true, 40, 0, 256, false},
      {0, true, 90, 0, 256, true},     {1, true, 255, 3, 16, false},
      {1000, true, 1, 7, 256, true},   {1000, false, 40, 7, 256, false},
      {65535, true, 60, 1, 2, true},   {65534, true, 60, 0, 100, true},
      {70000, true, 200, 255, 256, true}, {32767, true, 40, 9, 1, false},
  };
  constexpr int Side = 613;
  constexpr int Rows = 40;
  for (const auto &c : cases) {
    // The depth is widened to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(testing::Message() << "limit " << c.maxIter << ", relief " << c.relief << ", depth "
                                    << int{c.depth} << ", true colour " << c.trueColor);
    Palette pal = {};
    pal.count = c.count;
    pal.offset = c.offset;
    // An odd multiplier modulo 2^24 gives different indices different colours, so a wrong index
    // shows. Entries past count are filled as well.
    for (uint32_t i = 0; i < MaxPaletteColors; i++)
      pal.entries[i] = (i * 2654435761u) & 0xFFFFFF;
    const PictureRules rules = {{&pal, c.maxIter, c.relief, c.depth, 0x33CC77}, c.trueColor};
    ColorTable table;
    MakeColorTable(rules, table);
    const std::vector<uint16_t> counts = MixedCounts(size_t{Side} * Rows, c.maxIter, 2463534242u);
    std::vector<uint32_t> colours(Side);
    std::vector<uint8_t> expected(3 * Side), got(3 * Side);
    int differences = 0;
    for (int i = 0; i < Rows; i++) {
      const uint16_t *row = counts.data() + size_t{Side} * i;
      // The first row has no row above and passes null; later ones point Side counts back in the
      // same array.
      const uint16_t *above = i > 0 ? row - Side : nullptr;
      PictureRow(rules, row, above, Side, colours.data(), expected.data());
      TableRowPixels(table, row, above, Side, got.data());
      for (int k = 0; k < 3 * Side; k++)
        differences += expected[k] != got[k];
    }
    // One sum over all 3 * 613 * 40 = 73560 bytes gives a single failure per case.
    EXPECT_EQ(differences, 0);
  }
}

} // namespace
