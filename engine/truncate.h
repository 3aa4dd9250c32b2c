// Conversions from double to integer that drop the fraction (toward zero) and
// are defined for every double. A NaN, an infinity or a value whose integer
// part does not fit gives the lowest integer of the type, which is what the
// x86 conversion instructions give; such values only arise for views or
// parameters far outside a fixed-point format's range, whose counts are not
// meaningful anyway.
#pragma once

#include <cstdint>
#include <limits>

constexpr int32_t TruncateToInt32(double d)
{
  // Both bounds are exact doubles; every double strictly between them has an
  // integer part in the 32-bit range. A NaN fails both comparisons.
  if (d > -2147483649.0 && d < 2147483648.0)
    return static_cast<int32_t>(d);
  return std::numeric_limits<int32_t>::min();
}

constexpr int64_t TruncateToInt64(double d)
{
  // -2^63 is itself in range; the next double below it is -2^63 - 2048.
  if (d >= -9223372036854775808.0 && d < 9223372036854775808.0)
    return static_cast<int64_t>(d);
  return std::numeric_limits<int64_t>::min();
}
