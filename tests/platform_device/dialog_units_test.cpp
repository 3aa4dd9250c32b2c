/*
 * Checks that the width of 52 letters becomes a rounded average and that neither unit drops below
 * one: 338 / 52 is 6.5 and gives 7, 25 / 52 gives 1.
 */
#include <gtest/gtest.h>

#include "platform/device/dialogs.h"

namespace {

TEST(DialogBaseUnits, TheLettersAverageWidthRoundedAndTheLineHeightAtLeastOne)
{
  struct Case {
    int lettersWidth, lineHeight;
    DialogBaseUnits base;
  } cases[] = {
    {312, 13, {6, 13}}, // 6 a letter
    {337, 13, {6, 13}}, // 6.48
    {338, 13, {7, 13}}, // 6.5 rounds up
    {25, 0, {1, 1}},
    {0, -3, {1, 1}},
  };
  for (const Case &c : cases) {
    const DialogBaseUnits base = device::DialogBaseUnitsOf(c.lettersWidth, c.lineHeight);
    EXPECT_EQ(base.x, c.base.x) << c.lettersWidth;
    EXPECT_EQ(base.y, c.base.y) << c.lineHeight;
  }
}

} // namespace
