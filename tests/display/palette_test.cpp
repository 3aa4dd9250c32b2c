/*
 * Checks the conversion of colours to 16-bit display pixels, the contents of the default palette,
 * the wrapping of palette indices and the rebuilding of the pixel cache. The functions under test
 * work on the program-wide palette and displayFormat, so tests set these directly before calling
 * them. The PaletteTest fixture saves both before each test and puts them back afterwards, which
 * keeps the tests independent of their order.
 */
#include <gtest/gtest.h>

#include "display/palette.h"

namespace {

// Packs red into the lowest byte and blue into the third, the order the palette uses: Rgb(0x12,
// 0x34, 0x56) is 0x563412.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
  return r | (g << 8) | (b << 16);
}

// Each test leaves the program-wide palette and format as it found them.
class PaletteTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Copies the whole palette, including its count, offset and pixel cache, since the tests below
    // change all of these.
    savedPalette = palette;
    savedFormat = displayFormat;
  }
  void TearDown() override
  {
    palette = savedPalette;
    displayFormat = savedFormat;
  }
  Palette savedPalette;
  uint32_t savedFormat;
};

struct ConversionCase {
  const char *what;
  uint32_t format;
  uint32_t colour;
  uint16_t pixel;
};

// Channels are cut to their width by dropping low bits. For the mixed 565 case, 0x12 >> 3 = 2,
// 0x34 >> 2 = 13 and 0x56 >> 3 = 10, placed at bits 11, 5 and 0, give 0x1000 + 0x1A0 + 0xA =
// 0x11AA. The 444 layout keeps four bits per channel in the upper part of each 555 field, so bits
// 0, 5, 10 and 15 stay clear and white is 0x7BDE. Inversion flips all 16 bits, the unused ones
// too, which turns that into 0x8421.
const ConversionCase conversionCases[] = {
  {"white 565", kfDirect565, 0xFFFFFF, 0xFFFF},
  {"white 555", kfDirect555, 0xFFFFFF, 0x7FFF},
  {"white 444", kfDirect444, 0xFFFFFF, 0x7BDE},
  {"white 565 inverted", kfDirect565 | kfDirectInverted, 0xFFFFFF, 0x0000},
  {"white 555 inverted", kfDirect555 | kfDirectInverted, 0xFFFFFF, 0x8000},
  {"white 444 inverted", kfDirect444 | kfDirectInverted, 0xFFFFFF, 0x8421},
  {"red 565", kfDirect565, 0x0000FF, 0xF800},
  {"red 555", kfDirect555, 0x0000FF, 0x7C00},
  {"red 444", kfDirect444, 0x0000FF, 0x7800},
  {"green 565", kfDirect565, 0x00FF00, 0x07E0},
  {"green 555", kfDirect555, 0x00FF00, 0x03E0},
  {"green 444", kfDirect444, 0x00FF00, 0x03C0},
  {"blue 565", kfDirect565, 0xFF0000, 0x001F},
  {"blue 555", kfDirect555, 0xFF0000, 0x001F},
  {"blue 444", kfDirect444, 0xFF0000, 0x001E},
  {"black 565 inverted", kfDirect565 | kfDirectInverted, 0x000000, 0xFFFF},
  {"mixed channels 565", kfDirect565, Rgb(0x12, 0x34, 0x56), 0x11AA},
  {"low bits dropped, not rounded", kfDirect565, Rgb(0x07, 0x03, 0x07), 0x0000},
  {"lowest kept bit of each channel", kfDirect565, Rgb(0x08, 0x04, 0x08), 0x0821},
  {"low bits dropped 444", kfDirect444, Rgb(0x0F, 0x0F, 0x0F), 0x0000},
  {"565 wins over 555", kfDirect565 | kfDirect555, 0xFFFFFF, 0xFFFF},
  {"555 wins over 444", kfDirect555 | kfDirect444, 0xFFFFFF, 0x7FFF},
  {"all layouts inverted", kfDirectLayoutMask | kfDirectInverted, 0x0000FF, 0x07FF},
  {"unrelated flags ignored", kfDirect555 | 0x1, 0x0000FF, 0x7C00},
};

TEST_F(PaletteTest, ColorToPixelConvertsForTheDisplayFormat)
{
  for (const ConversionCase &c : conversionCases) {
    // ColorToPixel takes no format argument; it follows this global, so it has to be set before
    // each call.
    displayFormat = c.format;
    EXPECT_EQ(ColorToPixel(c.colour), c.pixel) << c.what;
  }
}

TEST_F(PaletteTest, DefaultPaletteFollowsItsRules)
{
  struct Entry {
    int index;
    uint32_t colour;
  };
  // Samples chosen where one group of entries ends and the next begins, so that a shifted or
  // shortened group shows.
  const Entry defining[] = {
    {0, Rgb(0, 0, 0)},          {1, Rgb(0, 0, 0xA8)},       {6, Rgb(0xA8, 0x54, 0)},
    {7, Rgb(0xA8, 0xA8, 0xA8)}, {9, Rgb(0x54, 0x54, 0xFC)}, {14, Rgb(0xFC, 0xFC, 0x54)},
    {15, Rgb(0xFC, 0xFC, 0xFC)},
    // grey ramp
    {16, Rgb(0, 0, 0)}, {17, Rgb(0x14, 0x14, 0x14)}, {23, Rgb(0x60, 0x60, 0x60)},
    {31, Rgb(0xFC, 0xFC, 0xFC)},
    // first ring around the hues: blue, magenta, red, yellow, green, cyan
    {32, Rgb(0, 0, 0xFC)}, {33, Rgb(0x40, 0, 0xFC)}, {36, Rgb(0xFC, 0, 0xFC)},
    {37, Rgb(0xFC, 0, 0xBC)}, {40, Rgb(0xFC, 0, 0)}, {44, Rgb(0xFC, 0xFC, 0)},
    {45, Rgb(0xBC, 0xFC, 0)}, {48, Rgb(0, 0xFC, 0)}, {52, Rgb(0, 0xFC, 0xFC)},
    {55, Rgb(0, 0x40, 0xFC)},
    // starts of later rings, and the last entry of the last one
    {56, Rgb(0x7C, 0x7C, 0xFC)}, {80, Rgb(0xB4, 0xB4, 0xFC)}, {104, Rgb(0, 0, 0x70)},
    {129, Rgb(0x44, 0x38, 0x70)}, {152, Rgb(0x50, 0x50, 0x70)}, {176, Rgb(0, 0, 0x40)},
    {200, Rgb(0x20, 0x20, 0x40)}, {224, Rgb(0x2C, 0x2C, 0x40)}, {247, Rgb(0x2C, 0x30, 0x40)},
    // black tail
    {248, 0}, {255, 0},
  };
  for (const Entry &e : defining)
    EXPECT_EQ(defaultPalette[e.index], e.colour) << "entry " << e.index;

  for (int i = 0; i < MaxPaletteColors; i++) {
    // The top byte must be clear in every entry, and the mask below tests the two lowest bits of
    // each channel, which are zero exactly when the level is a multiple of 4.
    EXPECT_EQ(defaultPalette[i] & 0xFF000000u, 0u) << "entry " << i;
    EXPECT_EQ(defaultPalette[i] & 0x00030303u, 0u) << "entry " << i << " has a level not a multiple of 4";
  }
}

// Every hue ring walks the same 24 steps through its five levels; the first
// ring is spelled out in full, and the other eight are checked at the five
// entries that carry their levels in red (lo, m1, m2, m3, hi, with green at
// lo and blue at hi) and at the step where each level appears in green.
TEST_F(PaletteTest, HueRingsWalkTheirFiveLevels)
{
  const uint32_t firstRing[24] = {
    Rgb(0x00, 0x00, 0xFC), Rgb(0x40, 0x00, 0xFC), Rgb(0x7C, 0x00, 0xFC), Rgb(0xBC, 0x00, 0xFC),
    Rgb(0xFC, 0x00, 0xFC), Rgb(0xFC, 0x00, 0xBC), Rgb(0xFC, 0x00, 0x7C), Rgb(0xFC, 0x00, 0x40),
    Rgb(0xFC, 0x00, 0x00), Rgb(0xFC, 0x40, 0x00), Rgb(0xFC, 0x7C, 0x00), Rgb(0xFC, 0xBC, 0x00),
    Rgb(0xFC, 0xFC, 0x00), Rgb(0xBC, 0xFC, 0x00), Rgb(0x7C, 0xFC, 0x00), Rgb(0x40, 0xFC, 0x00),
    Rgb(0x00, 0xFC, 0x00), Rgb(0x00, 0xFC, 0x40), Rgb(0x00, 0xFC, 0x7C), Rgb(0x00, 0xFC, 0xBC),
    Rgb(0x00, 0xFC, 0xFC), Rgb(0x00, 0xBC, 0xFC), Rgb(0x00, 0x7C, 0xFC), Rgb(0x00, 0x40, 0xFC),
  };
  for (int k = 0; k < 24; k++)
    EXPECT_EQ(defaultPalette[32 + k], firstRing[k]) << "entry " << 32 + k;

  // One row per ring, from the lowest level to the highest. Rows are in palette order, because the
  // row number also gives the ring's first entry.
  const uint32_t levels[9][5] = {
    {0x00, 0x40, 0x7C, 0xBC, 0xFC}, {0x7C, 0x9C, 0xBC, 0xDC, 0xFC}, {0xB4, 0xC4, 0xD8, 0xE8, 0xFC},
    {0x00, 0x1C, 0x38, 0x54, 0x70}, {0x38, 0x44, 0x54, 0x60, 0x70}, {0x50, 0x58, 0x60, 0x68, 0x70},
    {0x00, 0x10, 0x20, 0x30, 0x40}, {0x20, 0x28, 0x30, 0x38, 0x40}, {0x2C, 0x30, 0x34, 0x3C, 0x40},
  };
  for (int ring = 0; ring < 9; ring++) {
    const uint32_t *l = levels[ring];
    // Nine rings of 24 entries follow the 32 entries before them, so the last ring starts at 224
    // and ends at 247, just before the black tail.
    const int first = 32 + 24 * ring;
    for (int k = 0; k < 5; k++) {
      // In steps 0 to 4 red climbs from lowest to highest with blue at its highest; in steps 8 to
      // 12 green climbs with red at its highest. For ring 4, entry 129 is step 1: red 0x44, green
      // 0x38, blue 0x70.
      EXPECT_EQ(defaultPalette[first + k], Rgb(l[k], l[0], l[4])) << "entry " << first + k;
      EXPECT_EQ(defaultPalette[first + 8 + k], Rgb(l[4], l[k], l[0])) << "entry " << first + 8 + k;
    }
  }
}

TEST_F(PaletteTest, StartsWithTheDefaultEntriesAndNoOffset)
{
  // Reads the program-wide palette as it stands, so this holds only while tests that change it put
  // it back.
  EXPECT_EQ(palette.count, 256u);
  EXPECT_EQ(palette.offset, 0);
  for (int i = 0; i < MaxPaletteColors; i++)
    EXPECT_EQ(palette.entries[i], defaultPalette[i]) << "entry " << i;
}

TEST_F(PaletteTest, PaletteIndexWrapsWithOffset)
{
  struct Case {
    uint32_t count;
    uint8_t offset;
    uint16_t n;
    uint32_t index;
  };
  // The index is (n + offset) % count, and the sum must not be cut to 16 bits. The last case
  // catches that: 65535 + 2 = 65537 gives 2 modulo 3, while a sum wrapped to 1 would give 1. With
  // counts of 16 or 256 the wrapped sum would give the same index and hide the error.
  const Case cases[] = {
    {256, 255, 1, 0},       {256, 0, 255, 255},     {256, 1, 255, 0},
    {2, 0, 4, 0},           {2, 0, 7, 1},           {2, 1, 7, 0},
    {16, 0, 37, 5},         {16, 15, 65535, 14},    {256, 255, 65535, 254},
    {3, 2, 65535, (65535u + 2) % 3},
  };
  for (const Case &c : cases) {
    palette.count = c.count;
    palette.offset = c.offset;
    // PaletteIndex reads the global palette and PaletteIndexOf the one it is given; both must
    // agree when given the same palette.
    EXPECT_EQ(PaletteIndex(c.n), c.index) << "count " << c.count << " offset " << int(c.offset) << " n " << c.n;
    EXPECT_EQ(PaletteIndexOf(palette, c.n), c.index);
  }
}

TEST_F(PaletteTest, RebuildPixelCacheConvertsOnlyTheValidEntries)
{
  // A 16-colour palette loaded over the default one: the entries beyond it
  // keep their colours, and their cache slots are left alone.
  palette.count = 16;
  palette.entries[3] = Rgb(0xFF, 0, 0);
  // A marker in the first slot past the count; it must survive the rebuild, which shows that the
  // loop stops at count.
  palette.pixels[16] = 0x1234;
  displayFormat = kfDirect555;
  // Changing an entry, the count or the format does not by itself refresh palette.pixels in this
  // test; the cache is read only after this call.
  RebuildPixelCache();
  EXPECT_EQ(palette.pixels[3], 0x7C00);
  for (int i = 0; i < 16; i++)
    EXPECT_EQ(palette.pixels[i], ColorToPixel(palette.entries[i])) << "entry " << i;
  EXPECT_EQ(palette.pixels[16], 0x1234);
  EXPECT_EQ(palette.entries[40], defaultPalette[40]);

  // A later rebuild follows a change of format.
  displayFormat = kfDirect565 | kfDirectInverted;
  RebuildPixelCache();
  // Pure red is 0xF800 in 565, and inverted it becomes 0x07FF.
  EXPECT_EQ(palette.pixels[3], 0x07FF);
}

} // namespace
