/*
 * Checks the colour MaxIterColor gives for each mode, including unknown ones, against a local copy
 * of the palette, so the program-wide one stays unchanged.
 */
#include <gtest/gtest.h>

#include "display/max_iter_color.h"

namespace {

TEST(MaxIterColor, FollowsTheModeAndValue)
{
  struct Case {
    const char *what;
    uint8_t mode;
    uint8_t value;
    uint8_t offset;
    uint32_t maxIter;
    uint32_t colour;
  };
  // A 16-colour palette over the default entries.
  Palette p = palette;
  p.count = 16;
  // Gives the 16 entries distinct colours, none black or white, so a wrong index or mode shows.
  // Entry 4, expected for a limit of 100 without offset (100 % 16), is 0x050011.
  for (uint32_t i = 0; i < 16; i++)
    p.entries[i] = 0x00010000u * (i + 1) + 0x11;

  const Case cases[] = {
    {"black", 0, 9, 3, 100, 0x000000},
    {"white", 1, 9, 3, 100, 0xFFFFFF},
    {"iteration: the limit's own colour", 2, 9, 0, 100, p.entries[100 % 16]},
    {"iteration follows the cycling offset", 2, 9, 3, 100, p.entries[103 % 16]},
    {"iteration wraps past the count", 2, 9, 15, 100, p.entries[115 % 16]},
    {"palette entry, not moved by the offset", 3, 9, 3, 100, p.entries[9]},
    {"palette entry reduced modulo the count", 3, 255, 0, 100, p.entries[15]},
    {"unknown mode", 4, 9, 3, 100, 0x000000},
    {"unknown mode 255", 255, 9, 3, 100, 0x000000},
  };
  for (const Case &c : cases) {
    // The offset moves only mode 2: with offset 3, a limit of 100 reads entry 103 % 16 = 7, while
    // mode 3 still reads entry 9.
    p.offset = c.offset;
    EXPECT_EQ(MaxIterColor(c.mode, c.value, p, c.maxIter), c.colour) << c.what;
  }
}

} // namespace
