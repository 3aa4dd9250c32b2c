#include "engine/fx64.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int64_t P54 = int64_t(1) << 54;
constexpr int64_t P55 = int64_t(1) << 55;
constexpr int64_t P56 = int64_t(1) << 56;
constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();

typedef unsigned __int128 U128;

uint64_t Abs(int64_t v)
{
  return v < 0 ? 0u - uint64_t(v) : uint64_t(v);
}

// Pixel and parameter values as the kernels see them: magnitudes below 2^58
// (|v| < 16), where the products and squares are meaningful, of every length,
// with long runs of ones in the low words (where the missing partial product
// counts most), and both signs.
std::vector<int64_t> SampleValues()
{
  std::vector<int64_t> values = {0, 1, -1, P54, -P54, P55, -P55, P54 + (int64_t(1) << 31) - 1,
                                 (int64_t(1) << 58) - 1, -((int64_t(1) << 58) - 1),
                                 0xFFFFFFFF, (int64_t(3) << 54) | 0xFFFFFFFF};
  uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 400; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const int bits = 1 + int((state >> 58) % 58);         // 1..58 significant bits
    uint64_t magnitude = (state ^ (state >> 29)) & ((uint64_t(1) << bits) - 1);
    if (i % 5 == 0)
      magnitude |= 0xFFFFFFFFu & ((uint64_t(1) << bits) - 1);
    const int64_t v = int64_t(magnitude);
    values.push_back(i % 2 ? -v : v);
  }
  return values;
}

TEST(Fx64, ConversionAndBailout)
{
  EXPECT_EQ(fx64Bailout, P56);
  struct Case {
    double in;
    int64_t out;
  };
  const Case cases[] = {
    {4.0, P56},
    {-1.5, -(P54 + P54 / 2)},
    {0x1p-54, 1},
    {-0x1p-55, 0},           // dropping the fraction goes toward zero
    {-0x3p-55, -1},
    {511.0, 511 * P54},
    {512.0, Min64},          // beyond the format: the lowest value
    {std::nan(""), Min64},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ToFx64(c.in), c.out) << c.in;
}

TEST(Fx64, MultiplyExamples)
{
  struct Case {
    int64_t a, b, mul, mul2;
  };
  const int64_t a = P54 + (int64_t(1) << 31) - 1;
  const Case cases[] = {
    {-P54, P54, -P54, -P55},                            // -1 * 1
    {P54, -P54, -P54, -P55},
    {-P54, -P54, P54, P55},
    {P55, P54 / 2, P54, P55},                           // 2 * 0.5
    // The missing low-by-low partial product leaves this 255 units short
    // of the truncated exact product 18014402804449533.
    {a, a, 18014402804449278, 36028805608898556},
    {0, Min64, 0, 0},
    {0, -1, 0, 0},
    {0, 12345678901234, 0, 0},
    {-12345678901234, 0, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Fx64Mul(c.a, c.b), c.mul) << c.a << " * " << c.b;
    EXPECT_EQ(Fx64Mul2(c.a, c.b), c.mul2) << "2 * " << c.a << " * " << c.b;
  }
}

TEST(Fx64, SquareExamples)
{
  struct Case {
    int64_t a, square;
  };
  const Case cases[] = {
    {P55, P56},           // 2.0 squared is exactly the bailout
    {-P55, P56},
    {P54, P54},
    {0, 0},
    {1, 0},
    {P54 + (int64_t(1) << 31) - 1, 18014402804449532}, // one unit below the truncated square
    {P55 - 1, 72057594037927931},                       // likewise
    {20 * P54, 144 * P54}, // beyond 16 the shift wraps: (32 - 20)^2
    {-20 * P54, 144 * P54},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Fx64Square(c.a), c.square) << c.a;
}

TEST(Fx64, ProductsFallShortOfTheTruncatedExactValueByAtMostTheDocumentedUnits)
{
  const std::vector<int64_t> values = SampleValues();
  for (int64_t a : values) {
    for (int64_t b : values) {
      const U128 exact = U128(Abs(a)) * U128(Abs(b));
      const uint64_t mulExact = uint64_t(exact >> 54);
      const uint64_t mul2Exact = uint64_t(exact >> 53);
      const bool negative = (a < 0) != (b < 0);

      const int64_t mul = Fx64Mul(a, b);
      const int64_t mul2 = Fx64Mul2(a, b);
      ASSERT_LE(Abs(mul), mulExact) << a << " * " << b;
      ASSERT_LE(mulExact - Abs(mul), 1024u) << a << " * " << b;
      ASSERT_LE(Abs(mul2), mul2Exact) << a << " * " << b;
      ASSERT_LE(mul2Exact - Abs(mul2), 2048u) << a << " * " << b;
      if (mul != 0) {
        ASSERT_EQ(mul < 0, negative) << a << " * " << b;
      }
      if (mul2 != 0) {
        ASSERT_EQ(mul2 < 0, negative) << a << " * " << b;
      }
    }
  }
}

TEST(Fx64, SquareIsTheTruncatedExactValueOrOneUnitLess)
{
  for (int64_t a : SampleValues()) {
    const U128 exact = U128(Abs(a)) * U128(Abs(a));
    const uint64_t truncated = uint64_t(exact >> 54);
    const int64_t square = Fx64Square(a);
    ASSERT_GE(square, 0) << a;
    ASSERT_LE(uint64_t(square), truncated) << a;
    ASSERT_LE(truncated - uint64_t(square), 1u) << a;
  }
}

} // namespace
