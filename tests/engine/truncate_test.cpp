#include "engine/truncate.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();

TEST(Truncate, Int32DropsTheFractionAndGivesTheLowestValueOutOfRange)
{
  struct Case {
    double in;
    int32_t out;
  };
  const Case cases[] = {
    {0.0, 0},
    {-0.0, 0},
    {0.999, 0},
    {-0.999, 0},                        // toward zero, not down
    {-11744051.2, -11744051},           // -0.7 in the 24-bit scale
    {2147483647.0, 2147483647},
    {2147483647.75, 2147483647},        // fraction dropped, still in range
    {2147483648.0, Min32},              // first value beyond the top
    {-2147483648.0, Min32},
    {-2147483648.75, Min32},            // integer part is the lowest value
    {-2147483649.0, Min32},             // beyond the bottom
    {1e300, Min32},
    {-1e300, Min32},
    {Inf, Min32},
    {-Inf, Min32},
    {NaN, Min32},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TruncateToInt32(c.in), c.out) << c.in;
}

TEST(Truncate, Int64DropsTheFractionAndGivesTheLowestValueOutOfRange)
{
  struct Case {
    double in;
    int64_t out;
  };
  const Case cases[] = {
    {-0.5, 0},
    {12345.9, 12345},
    {-12345.9, -12345},
    {9223372036854774784.0, 9223372036854774784},  // largest double below 2^63
    {9223372036854775808.0, Min64},                // 2^63
    {-9223372036854775808.0, Min64},               // -2^63, in range
    {-9223372036854777856.0, Min64},               // next double below -2^63
    {Inf, Min64},
    {-Inf, Min64},
    {NaN, Min64},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TruncateToInt64(c.in), c.out) << c.in;
}

} // namespace
