// The Fixed64 row kernels of every set against the per-pixel kernels, and the
// vector multiply, square and halving of every set against the scalar routines.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"
#include "engine/fx64.h"
#include "engine/kernels.h"
#include "engine/row_kernels.h"
#include "engine/row_kernels_internal.h"
#include "tests/engine/kernel_sets.h"

namespace {

constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();
constexpr int64_t Max64 = std::numeric_limits<int64_t>::max();
constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// Operands of every kind: the edges of the format, values beyond 16 and 512
// where the square and the sums wrap, long runs of ones in the low word
// (where the missing partial product counts most), and random bit patterns
// of every length and both signs.
std::vector<int64_t> Operands()
{
  std::vector<int64_t> values = {
    0, 1, -1, 2, -2, Min64, Max64, Min64 + 1, Max64 - 1,
    int64_t(1) << 54, -(int64_t(1) << 54), int64_t(1) << 55, -(int64_t(1) << 55),
    int64_t(1) << 56, int64_t(1) << 58, -(int64_t(1) << 58), (int64_t(1) << 58) - 1,
    int64_t(1) << 59, int64_t(1) << 62, -(int64_t(1) << 62), int64_t(1) << 32,
    (int64_t(1) << 32) - 1, -((int64_t(1) << 32) - 1), int64_t(0xFFFFFFFF80000000u),
    0x7FFFFFFF00000000,
    (int64_t(1) << 54) + (int64_t(1) << 31) - 1,
  };
  std::mt19937_64 random(1234);
  for (int i = 0; i < 600; ++i) {
    const int bits = 1 + int(random() % 64);
    uint64_t v = random() >> (64 - bits);
    if (i % 4 == 0)
      v |= 0xFFFFFFFFu >> (bits < 32 ? 32 - bits : 0);
    values.push_back(i % 2 ? int64_t(0u - v) : int64_t(v));
  }
  return values;
}

// Every vector set this processor runs; the others are named in the log.
std::vector<RowKernelSet> VectorSetsThatRun()
{
  std::vector<RowKernelSet> sets;
  for (RowKernelSet set : RowKernelSets) {
    if (set == RowKernelSet::Portable)
      continue;
    if (RowKernelsRun(set))
      sets.push_back(set);
    else
      std::printf("skipped: %s (%s)\n", RowKernelsName(set),
                  RowKernelsBuilt(set) ? "the processor does not run it" : "not in this build");
  }
  return sets;
}

TEST(Fixed64Lanes, MultiplySquareAndHalvingEqualTheScalarRoutines)
{
  const std::vector<int64_t> values = Operands();
  const size_t size = values.size();
  for (RowKernelSet set : VectorSetsThatRun()) {
    SCOPED_TRACE(RowKernelsName(set));
    const VectorRowKernels &kernels = *VectorRowKernelsOf(set);
    // Every pair once, in runs of `size` pairs.
    std::vector<int64_t> a(size), b(size), mul(size), mul2(size), square(size), half(size),
      ofMagnitude(size);
    const Fx64LaneResults out = {mul.data(), mul2.data(), square.data(), half.data(),
                                 ofMagnitude.data()};
    for (size_t shift = 0; shift < size; ++shift) {
      for (size_t i = 0; i < size; ++i) {
        a[i] = values[i];
        b[i] = values[(i + shift) % size];
      }
      kernels.fixed64Routines(a.data(), b.data(), int(size), out);
      for (size_t l = 0; l < size; ++l) {
        ASSERT_EQ(mul[l], Fx64Mul(a[l], b[l])) << a[l] << " * " << b[l];
        ASSERT_EQ(mul2[l], Fx64Mul2(a[l], b[l])) << "2 * " << a[l] << " * " << b[l];
        ASSERT_EQ(square[l], Fx64Square(a[l])) << a[l];
        ASSERT_EQ(half[l], a[l] >> 1) << a[l];
        const uint64_t magnitude = a[l] < 0 ? 0u - uint64_t(a[l]) : uint64_t(a[l]);
        if (magnitude < (uint64_t(1) << 58)) {
          ASSERT_EQ(ofMagnitude[l], Fx64Square(a[l])) << a[l];
        }
      }
    }
  }
}

// One run of pixels (xs[i], y) of a row.
struct RunCase {
  int type;
  std::vector<double> xs;
  double y;
  double paramRe, paramIm;
  uint32_t maxIter;
};

std::string Describe(const RunCase &c, size_t i)
{
  char text[200];
  std::snprintf(text, sizeof text,
                "%s pixel %zu of %zu (%.17g, %.17g) param (%.17g, %.17g) limit %u",
                fractalTypeTable[c.type].name, i, c.xs.size(), c.xs[i], c.y, c.paramRe, c.paramIm,
                c.maxIter);
  return text;
}

void ExpectRunMatchesPerPixelKernels(const RunCase &c)
{
  std::vector<uint16_t> row(c.xs.size() + 1, 0xBEEF);
  Fixed64Row(c.type, c.xs.data(), c.y, c.paramRe, c.paramIm, c.maxIter, int(c.xs.size()),
             row.data());
  doubleParameter = {c.paramRe, c.paramIm};
  for (size_t i = 0; i < c.xs.size(); ++i)
    ASSERT_EQ(row[i], fixed64Kernels[c.type](c.xs[i], c.y, c.maxIter)) << Describe(c, i);
  ASSERT_EQ(row[c.xs.size()], 0xBEEF) << "written past the run";
}

// The run a view's row gives: pixel i at x0 + i*pitch.
RunCase ViewRun(int type, double x0, double pitch, int length, double y, double paramRe,
                double paramIm, uint32_t maxIter)
{
  RunCase c = {type, {}, y, paramRe, paramIm, maxIter};
  for (int i = 0; i < length; ++i)
    c.xs.push_back(x0 + i * pitch);
  return c;
}

// Random views of every type: near the set and far from the origin, wide and
// narrower than one unit of the format, with short and long runs and limits.
std::vector<RunCase> RandomRuns()
{
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // 12 pixels fill every lane of three 4-lane vectors once.
  const int lengths[] = {1, 3, 5, 255, 256, 12, 13, 64, 100};
  const uint32_t limits[] = {0, 1, 2, 3, 50, 255, 1000};
  std::vector<RunCase> runs;
  for (int i = 0; i < 800; ++i) {
    const int type = i % FractalTypeCount;
    const FractalTypeInfo &info = fractalTypeTable[type];
    const int length = lengths[random() % 9];
    const uint32_t maxIter = limits[random() % 7];
    double paramRe = info.defaultRe + (unit(random) - 0.5) * 0.2;
    double paramIm = info.defaultIm + (unit(random) - 0.5) * 0.2;
    double centreRe = (unit(random) - 0.5) * 4, centreIm = (unit(random) - 0.5) * 4;
    double size = std::ldexp(4.0, -int(random() % 40));
    switch (i / FractalTypeCount % 5) {
    case 1: {
      // Far from the origin: the squares (|v| >= 16) and the sums wrap. Near
      // |v| = 32 the wrapped square is small again, and beyond 512 the
      // pixel itself wraps.
      const double far[] = {32, -32, 64, 512, -512, 1024, 16};
      centreRe = far[random() % 7] + (unit(random) - 0.5) * 4;
      centreIm = (random() % 2 ? far[random() % 7] : 0) + (unit(random) - 0.5) * 4;
      size = 8 * unit(random);
      break;
    }
    case 2: // parameters near the ends of the format
      paramRe = (random() % 2 ? 511.75 : -512.0) + unit(random) * 0.25;
      paramIm = (unit(random) - 0.5) * 1030;
      break;
    case 3: // narrower than one unit: 2^-54
      size = std::ldexp(unit(random), -56);
      break;
    default:
      break;
    }
    runs.push_back(ViewRun(type, centreRe - size / 2, size / length, length, centreIm, paramRe,
                           paramIm, maxIter));
  }
  return runs;
}

// Runs of every type whose pixels are not ordinary numbers, or whose
// parameter is not.
std::vector<RunCase> SpecialRuns()
{
  std::vector<RunCase> runs;
  const double specials[] = {NaN, Inf, -Inf, 1e300, -1e300, 512.0, -512.0};
  for (int type = 0; type < FractalTypeCount; ++type) {
    const FractalTypeInfo &info = fractalTypeTable[type];
    RunCase mixed = {type, {0.1, NaN, -0.5, Inf, 0.25, -Inf, 1e300, 0.0, -512.0}, 0.125,
                     info.defaultRe, info.defaultIm, 200};
    runs.push_back(mixed);
    for (double s : specials) {
      runs.push_back(ViewRun(type, -0.5, 0.01, 9, s, info.defaultRe, info.defaultIm, 100));
      runs.push_back(ViewRun(type, -0.5, 0.01, 9, 0.1, s, info.defaultIm, 100));
      runs.push_back(ViewRun(type, -0.5, 0.01, 9, 0.1, info.defaultRe, s, 100));
    }
  }
  return runs;
}

// Long orbits near the boundary of each type, with the greatest limit: runs
// that mix pixels of the set with pixels escaping after thousands of steps.
std::vector<RunCase> DeepRuns()
{
  struct Start {
    int type;
    double re, im;
  };
  const Start starts[] = {
    {BarnsleyJ1, -1.148, 0.901}, {BarnsleyM1, 1.000, -0.062}, {Julia, 0.490, -0.161},
    {Julia4, -0.608, 0.544},     {Manowar, -0.020, 0.025},    {ManowarJ, 0.031, -0.062},
    {Spider, -0.305, -0.326},
  };
  std::vector<RunCase> runs;
  for (const Start &s : starts) {
    const FractalTypeInfo &info = fractalTypeTable[s.type];
    runs.push_back(ViewRun(s.type, s.re, 0.0005, 16, s.im, info.defaultRe, info.defaultIm, 32767));
  }
  // A whole row of the edge view of the Mandelbrot set.
  runs.push_back(ViewRun(Mandelbrot, -0.75, 0.01 / 240, 240, 0.114, 0, 0, 32767));
  return runs;
}

class Fixed64RowTest : public EveryRowKernelSet {};

TEST_P(Fixed64RowTest, RandomViewsCountAsThePerPixelKernels)
{
  for (const RunCase &c : RandomRuns())
    ExpectRunMatchesPerPixelKernels(c);
}

TEST_P(Fixed64RowTest, NaNInfiniteAndOutOfRangeValuesCountAsThePerPixelKernels)
{
  for (const RunCase &c : SpecialRuns())
    ExpectRunMatchesPerPixelKernels(c);
}

TEST_P(Fixed64RowTest, LongOrbitsAtTheGreatestLimitCountAsThePerPixelKernels)
{
  for (const RunCase &c : DeepRuns())
    ExpectRunMatchesPerPixelKernels(c);
}

// A limit reached in the middle of a run while other lanes go on, and limits
// above 16 bits, whose counts are stored modulo 65536 as the kernels return them.
TEST_P(Fixed64RowTest, LimitsReachedMidRunAndBeyondSixteenBits)
{
  for (uint32_t maxIter : {1u, 2u, 7u, 17u, 65537u}) {
    // The pixels alternate between the set's inside and its escaping outside.
    RunCase c = {Mandelbrot, {}, 0.0, 0, 0, maxIter};
    for (int i = 0; i < 40; ++i)
      c.xs.push_back(i % 3 == 0 ? -0.1 : (i % 3 == 1 ? 0.3 + i * 0.001 : -2.0));
    ExpectRunMatchesPerPixelKernels(c);
  }
}

INSTANTIATE_FOR_EVERY_ROW_KERNEL_SET(Fixed64RowTest);

} // namespace
