#include "picture/linear_light.h"

#include <algorithm>
#include <cmath>

namespace {

// The sRGB transfer function's decoding of a value 0..1.
double Decode(double v)
{
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct Tables {
  double linear[256];
  // threshold[b]: the linear intensity from which the rounded encoding is
  // b + 1 rather than b, i.e. the decoding of (b + 0.5) / 255.
  double threshold[255];
};

const Tables &TheTables()
{
  static const Tables tables = [] {
    Tables t{};
    for (int b = 0; b < 256; b++)
      t.linear[b] = Decode(b / 255.0);
    for (int b = 0; b < 255; b++)
      t.threshold[b] = Decode((b + 0.5) / 255.0);
    return t;
  }();
  return tables;
}

} // namespace

double LinearOfSrgb(uint8_t value)
{
  return TheTables().linear[value];
}

uint8_t SrgbOfLinear(double linear)
{
  const Tables &t = TheTables();
  // The number of thresholds at or below the intensity is the rounded value.
  return static_cast<uint8_t>(std::upper_bound(t.threshold, t.threshold + 255, linear) -
                              t.threshold);
}
