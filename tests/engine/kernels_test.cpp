#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "tests/engine/kernel_call.h"

namespace {

const uint8_t Formats[] = {Fixed32, Fixed64, Floating};

// Orbits whose values stay short binary fractions, so that every format
// computes them exactly and must give the count of the formula itself.
struct OrbitCase {
  const char *what;
  int type;
  double re, im;            // pixel
  double paramRe, paramIm;  // c or the perturbation
  uint32_t expected;        // with a limit of 100
};

const OrbitCase OrbitCases[] = {
  {"Mandelbrot 0.5: 0.5, 0.75, 1.0625, 1.6289, 3.15", Mandelbrot, 0.5, 0, 0, 0, 4},
  {"Spider 0.5 moves c: 0.5, 0.75, 1.5625, 4.5039", Spider, 0.5, 0, 0, 0, 3},
  {"Spider -0.25 + 1.25i", Spider, -0.25, 1.25, 0, 0, 4},
  {"Mandelbrot 1: 1, 2 (on the circle), 5", Mandelbrot, 1, 0, 0, 0, 2},
  {"Mandelbrot -2 stays at 2", Mandelbrot, -2, 0, 0, 0, 100},
  {"Mandelbrot i is periodic", Mandelbrot, 0, 1, 0, 0, 100},
  {"Mandelbrot 1+i: 1+i, 1+3i", Mandelbrot, 1, 1, 0, 0, 1},
  {"Mandelbrot 0.5 perturbed by -0.5 starts at 0", Mandelbrot, 0.5, 0, -0.5, 0, 5},
  // z[0] = -2 - 2^-54 is formed as a double sum and rounds back onto the
  // circle; one unit beyond it the orbit would escape at once.
  {"Mandelbrot -2 perturbed by -2^-54", Mandelbrot, -2, 0, -0x1p-54, 0, 100},
  {"Julia c=0 from 1.5", Julia, 1.5, 0, 0, 0, 1},
  {"Julia c=i from 1: 1+i, 3i", Julia, 1, 0, 0, 1, 2},
  {"Julia c=i from i is periodic", Julia, 0, 1, 0, 1, 100},
  {"Julia4 c=i from 1: 1+i, -4+i", Julia4, 1, 0, 0, 1, 2},
  {"Julia4 c=0 from 0.5+0.5i falls to 0", Julia4, 0.5, 0.5, 0, 0, 100},
  {"Julia4 c=0 from 1.25", Julia4, 1.25, 0, 0, 0, 1},
  {"Manowar 0.5 adds the previous z", Manowar, 0.5, 0, 0, 0, 2},
  {"Manowar -1.25 - 0.5i", Manowar, -1.25, -0.5, 0, 0, 3},
  {"Manowar J c=0 from 0.5, z1 starts at the pixel", ManowarJ, 0.5, 0, 0, 0, 4},
  {"Manowar J c=0 from -1.75 + 0.25i", ManowarJ, -1.75, 0.25, 0, 0, 4},
  // x = 0 at steps 0 and 2 must take z - 1: adding 1 instead escapes at 2.
  {"Barnsley J1 c=1+i from 0.5i", BarnsleyJ1, 0, 0.5, 1, 1, 4},
  {"Barnsley M1 1+i perturbed to 0.5i", BarnsleyM1, 1, 1, -1, -0.5, 4},
};

TEST(Kernels, EveryFormatCountsExactOrbitsAsTheFormulaDoes)
{
  for (const OrbitCase &c : OrbitCases) {
    for (uint8_t format : Formats) {
      EXPECT_EQ(KernelCount(format, c.type, c.re, c.im, c.paramRe, c.paramIm, 100), c.expected)
        << c.what << " in " << ArithmeticName(format);
    }
  }
}

// The first test of z[0] against the limits 0 and 1, for every type: the
// 32-bit format counts before it looks at the limit, the others do not.
TEST(Kernels, LimitsZeroAndOne)
{
  struct Pixel {
    const char *what;
    double re, im;
    bool outside;
  };
  const Pixel pixels[] = {
    {"inside", 0.5, 0.25, false},
    {"on the circle at -2", -2, 0, false},
    {"on the circle at -2i", 0, -2, false},
    {"outside", 3, 0, true},
    {"outside, imaginary", 0.5, 2.5, true},
  };
  for (int type = 0; type < FractalTypeCount; ++type) {
    for (const Pixel &p : pixels) {
      for (uint8_t format : Formats) {
        const uint32_t limitOne = p.outside ? 0 : 1;
        const uint32_t limitZero = (format == Fixed32 && !p.outside) ? 1 : 0;
        EXPECT_EQ(KernelCount(format, type, p.re, p.im, 0, 0, 1), limitOne)
          << fractalTypeTable[type].name << " " << p.what << " " << ArithmeticName(format);
        EXPECT_EQ(KernelCount(format, type, p.re, p.im, 0, 0, 0), limitZero)
          << fractalTypeTable[type].name << " " << p.what << " " << ArithmeticName(format);
      }
    }
  }
}

// Pixels close to the boundary, with the type's default parameter, whose
// orbits run for a hundred steps and more before they escape. Along such an
// orbit a difference of one unit in any step (another grouping of a sum,
// another order of two operations, a product or a halving rounded the other
// way) grows until it changes the count, so these counts hold every kernel to
// its exact arithmetic. The counts were worked out with a separate, plain
// evaluation of the formulas.
TEST(Kernels, LongOrbitsHoldEveryKernelToItsExactArithmetic)
{
  struct Case {
    int type;
    double re, im;
    uint32_t fixed32, fixed64, floating; // with a limit of 2000
  };
  const Case cases[] = {
    {BarnsleyJ1, -1.148, 0.901, 164, 170, 168},
    {BarnsleyJ1, -1.991, -0.038, 151, 190, 146},
    {BarnsleyM1, 1.000, -0.062, 1943, 1943, 1943},
    {BarnsleyM1, -0.440, 1.123, 1746, 1688, 1862},
    {Julia, 0.490, -0.161, 516, 479, 479},
    {Julia, -0.591, 0.227, 231, 313, 455},
    {Julia4, -0.608, 0.544, 223, 219, 256},
    {Julia4, -0.338, 0.607, 284, 210, 208},
    {Mandelbrot, -0.194, -0.647, 1912, 1761, 1802},
    {Mandelbrot, -1.185, 0.193, 218, 223, 321},
    {Manowar, -0.020, 0.025, 1838, 1716, 1716},
    {Manowar, -0.395, 0.001, 489, 1611, 1611},
    {ManowarJ, 0.031, -0.062, 1990, 1989, 1989},
    {ManowarJ, 0.121, -0.038, 1989, 1996, 1996},
    {Spider, -0.335, 1.126, 118, 120, 120},
    {Spider, -0.305, -0.326, 114, 114, 114},
  };
  for (const Case &c : cases) {
    const FractalTypeInfo &info = fractalTypeTable[c.type];
    const uint32_t expected[] = {c.fixed32, c.fixed64, c.floating};
    for (uint8_t format : Formats) {
      EXPECT_EQ(KernelCount(format, c.type, c.re, c.im, info.defaultRe, info.defaultIm, 2000), expected[format])
        << info.name << " at " << c.re << ", " << c.im << " in " << ArithmeticName(format);
    }
  }
}

TEST(Kernels, FloatingTreatsANaNStartAsEscaped)
{
  const double nan = std::nan("");
  for (int type = 0; type < FractalTypeCount; ++type)
    EXPECT_EQ(floatingKernels[type](nan, 0, 100), 0) << fractalTypeTable[type].name;
}

TEST(Kernels, CountsAreCutToSixteenBitsInTheDoubleFormats)
{
  // Mandelbrot 0 never escapes; a limit beyond 16 bits comes back modulo 65536.
  doubleParameter = {0, 0};
  EXPECT_EQ(floatingKernels[Mandelbrot](0, 0, 65536 + 7), 7);
  EXPECT_EQ(fixed64Kernels[Mandelbrot](0, 0, 65536 + 7), 7);
  fixedParameter = {0, 0};
  EXPECT_EQ(fixed32Kernels[Mandelbrot](0, 0, 65536 + 7), 65536u + 7);
}

// The 32-bit format's own rounding and escape tests, on raw format values.
TEST(Kernels, Fixed32EscapeTestsAndRounding)
{
  constexpr int32_t Two24 = int32_t(1) << 25;  // 2.0 with 24 fraction bits
  struct Case {
    const char *what;
    int type;
    int32_t x, y;
    int32_t paramRe, paramIm;
    uint32_t maxIter;
    uint32_t expected;
  };
  const Case cases[] = {
    // The Barnsley test compares the upper word of the exact sum of squares:
    // (2 + 63u)^2 lies below 4 + 2^-16, (2 + 64u)^2 above it.
    {"Barnsley J1 just below 4 + 2^-16", BarnsleyJ1, Two24 + 63, 0, 0, 0, 1, 1},
    {"Barnsley J1 just above 4 + 2^-16", BarnsleyJ1, Two24 + 64, 0, 0, 0, 1, 0},
    {"Barnsley M1 just below 4 + 2^-16", BarnsleyM1, 0, -(Two24 + 63), 0, 0, 1, 1},
    {"Barnsley M1 just above 4 + 2^-16", BarnsleyM1, 0, -(Two24 + 64), 0, 0, 1, 0},
    // Quadratic types truncate the squares: (2 + u)^2 is 4 + 2u, but a
    // y of 2^-13 squares to nothing.
    {"Julia 2 + 1 unit escapes", Julia, Two24 + 1, 0, 0, 0, 1, 0},
    {"Julia 2 + 2^-13 i passes", Julia, Two24, 1 << 11, 0, 0, 1, 1},
    // 2*x*y = -2^-47 becomes -1 unit (toward minus infinity), which keeps
    // y = 2 + 1u - 1u on the circle for one more step.
    {"products round toward minus infinity", Julia, 1, -1, 0, Two24 + 1, 10, 2},
    // Each Barnsley coordinate is one shift of the exact sum of its two
    // products (here 0.5 + 0.5 units more): y1 = 2 + 64u escapes at once,
    // where shifting the products apart would give 2 + 63u.
    {"Barnsley sums before shifting", BarnsleyJ1, 3 << 23, 1 << 23, Two24 + 63, Two24 + 65, 2, 1},
    // Julia4 forms a*a - b*b exactly before its one shift, which lands x1 on
    // 2 exactly; shifting the squares apart gives 2 + 1u, which escapes.
    {"Julia4 sums before shifting", Julia4, 273981, -356311, 8389089, -274, 2, 2},
    // Julia4 uses 22 fraction bits: 20 is in range there and escapes.
    {"Julia4 at 20", Julia4, 20 << 22, 0, 0, 0, 1, 0},
  };
  for (const Case &c : cases) {
    fixedParameter = {c.paramRe, c.paramIm};
    EXPECT_EQ(fixed32Kernels[c.type](c.x, c.y, c.maxIter), c.expected) << c.what;
  }
}

TEST(Kernels, Fixed32WrapsFarFromTheOriginWithoutAnyCheck)
{
  // 20 in the 24-bit scale squares beyond the 32-bit range and wraps to a
  // negative sum, so the pixel passes the test; the double formats escape.
  fixedParameter = {0, 0};
  EXPECT_EQ(fixed32Kernels[Julia](20 << 24, 0, 1), 1u);
  doubleParameter = {0, 0};
  EXPECT_EQ(floatingKernels[Julia](20, 0, 1), 0);
  EXPECT_EQ(fixed64Kernels[Julia](20, 0, 1), 0);
}

} // namespace
