/*
 * Checks the conversion of dialog units to pixels against a table of hand-worked rectangles.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnitsToPixels, ScalesByTheFontsBaseUnitsRoundingToNearest)
{
  struct Case {
    int x, y, cx, cy;
    DialogBaseUnits base;
    Rect pixels;
  } cases[] = {
    // x * 6 / 4 and y * 13 / 8; halves go away from zero.
    {7, 10, 29, 9, {6, 13}, {11, 16, 55, 31}},
    {0, 0, 135, 159, {6, 13}, {0, 0, 203, 258}},
    {-10, -10, 5, 5, {6, 13}, {-15, -16, -7, -8}},
    {4, 8, 4, 8, {4, 8}, {4, 8, 8, 16}},
  };
  for (const Case &c : cases) {
    const Rect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, c.base);
    EXPECT_EQ(r.left, c.pixels.left) << c.x;
    EXPECT_EQ(r.top, c.pixels.top) << c.y;
    // The width is rounded alone, then added to the rounded left edge: 29 units give 43.5, so 44,
    // and 11 + 44 = 55.
    EXPECT_EQ(r.right, c.pixels.right) << c.cx;
    EXPECT_EQ(r.bottom, c.pixels.bottom) << c.cy;
  }
}

} // namespace
