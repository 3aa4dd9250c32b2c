// Linear light: the round trip of every 8-bit value, and means that fall
// between two values rounded as the sRGB encoding rounds them.
#include <gtest/gtest.h>

#include <cmath>

#include "picture/linear_light.h"

namespace {

double Encode(double linear)
{
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

TEST(LinearLight, EveryValueComesBackAndMeansRoundInSrgb)
{
  for (int v = 0; v < 256; v++)
    EXPECT_EQ(SrgbOfLinear(LinearOfSrgb(static_cast<uint8_t>(v))), v);
  EXPECT_EQ(SrgbOfLinear(-0.5), 0);
  EXPECT_EQ(SrgbOfLinear(2.0), 255);
  // Black and white mix to 50 % light, far brighter than the value 128.
  const double grey = (LinearOfSrgb(0) + LinearOfSrgb(255)) / 2;
  EXPECT_EQ(SrgbOfLinear(grey), 188);
  for (int a = 0; a < 256; a += 5)
    for (int b = a; b < 256; b += 7) {
      const double mean = (LinearOfSrgb(static_cast<uint8_t>(a)) + LinearOfSrgb(static_cast<uint8_t>(b))) / 2;
      EXPECT_EQ(SrgbOfLinear(mean), static_cast<int>(std::lround(255 * Encode(mean)))) << a << " " << b;
    }
}

} // namespace
