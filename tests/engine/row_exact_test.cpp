// The counts of every set of row kernels, early ending of repeating orbits
// included, against the per-pixel kernels (which end no orbit early): every
// type in every format, at the limits where the loop shapes differ (0, 1, 2),
// a small and a large one, and the largest the program offers, over a view of
// the whole set, one on its edge, a deep one and one far outside. The
// per-pixel counts are computed once and held against every set the
// processor runs; the sets skipped are printed.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "engine/row_kernels.h"
#include "engine/truncate.h"
#include "tests/engine/kernel_call.h"

namespace {

constexpr int Side = 240;

struct View {
  const char *name;
  double x0, y0, size;
  int rows[2];     // two rows of the view
  int k0, count;   // the run of columns
};

// The square from -2 to 2 (the New view with the default parameter), a
// square on the Mandelbrot set's edge, a deep one near it and one far from
// the origin, where the fixed-point formats wrap.
const std::vector<View> &Views()
{
  static const std::vector<View> views = {
    {"whole", -2.0, -2.0, 4.0, {60, 120}, 0, 240},
    {"edge", -0.75, -0.118, 0.01, {30, 177}, 40, 96},
    {"deep", -0.7453, -0.11295, 3e-7, {11, 200}, 100, 64},
    {"far outside", 20.0, -2.0, 4.0, {0, 130}, 0, 240},
  };
  return views;
}

std::vector<RowKernelSet> SetsThatRun()
{
  std::vector<RowKernelSet> sets;
  for (RowKernelSet set : RowKernelSets) {
    if (RowKernelsRun(set))
      sets.push_back(set);
    else
      std::printf("skipped: %s (%s)\n", RowKernelsName(set),
                  RowKernelsBuilt(set) ? "the processor does not run it" : "not in this build");
  }
  return sets;
}

std::vector<uint16_t> RowCounts(uint8_t format, int type, const std::vector<double> &xs, double y,
                                double paramRe, double paramIm, uint32_t maxIter)
{
  const int count = static_cast<int>(xs.size());
  std::vector<uint16_t> counts(xs.size(), 0xBEEF);
  if (format == Fixed32) {
    const double scale = Fixed32Scale(type);
    std::vector<int32_t> xi;
    for (double x : xs)
      xi.push_back(TruncateToInt32(x * scale));
    const FixedParameter param = {TruncateToInt32(scale * paramRe), TruncateToInt32(scale * paramIm)};
    EXPECT_TRUE(Fixed32Row(type, xi.data(), TruncateToInt32(y * scale), param, maxIter, count,
                           counts.data()));
  } else if (format == Fixed64) {
    EXPECT_TRUE(Fixed64Row(type, xs.data(), y, paramRe, paramIm, maxIter, count, counts.data()));
  } else {
    EXPECT_TRUE(FloatingRow(type, xs.data(), y, paramRe, paramIm, maxIter, count, counts.data()));
  }
  return counts;
}

TEST(RowKernelsExact, EveryTypeFormatLimitAndViewCountsAsThePerPixelKernels)
{
  const std::vector<RowKernelSet> sets = SetsThatRun();
  const uint32_t limits[] = {0, 1, 2, 37, 1000, 32767};
  for (uint8_t format : {Fixed32, Fixed64, Floating}) {
    for (int type = 0; type < FractalTypeCount; ++type) {
      const double paramRe = fractalTypeTable[type].defaultRe;
      const double paramIm = fractalTypeTable[type].defaultIm;
      for (const View &view : Views()) {
        for (int j : view.rows) {
          const double y = -(((j * view.size) / Side) + view.y0);
          std::vector<double> xs;
          for (int k = view.k0; k < view.k0 + view.count; ++k)
            xs.push_back(((k * view.size) / Side) + view.x0);
          for (uint32_t maxIter : limits) {
            std::vector<uint16_t> expected;
            for (double x : xs)
              expected.push_back(static_cast<uint16_t>(
                KernelCount(format, type, x, y, paramRe, paramIm, maxIter)));
            for (RowKernelSet set : sets) {
              ASSERT_TRUE(UseRowKernels(set));
              const std::vector<uint16_t> actual =
                RowCounts(format, type, xs, y, paramRe, paramIm, maxIter);
              for (size_t i = 0; i < xs.size(); ++i) {
                ASSERT_EQ(actual[i], expected[i])
                  << RowKernelsName(set) << " " << ArithmeticName(format) << " "
                  << fractalTypeTable[type].name << ", view " << view.name << ", row " << j
                  << ", column " << view.k0 + int(i) << ", limit " << maxIter;
              }
            }
          }
        }
      }
    }
  }
  UseRowKernels(RowKernelSet::Automatic);
}

// Orbits on the real axis between -2 and -1.4 stay bounded and wander for
// millions of steps before they repeat in the double formats, so a kernel
// can end them only on the stop request.
TEST(RowKernelsStop, ARunOfLongOrbitsEndsSoonAfterTheRequest)
{
  std::vector<double> xs;
  for (int i = 0; i < 24; ++i)
    xs.push_back(-1.9 + i * 1e-3);
  for (RowKernelSet set : SetsThatRun()) {
    ASSERT_TRUE(UseRowKernels(set));
    for (uint8_t format : {Fixed64, Floating}) {
      // Requested before the call, and from another thread while it runs.
      for (int delayMs : {0, 30}) {
        std::atomic<bool> stop{delayMs == 0};
        std::vector<uint16_t> counts(xs.size());
        const auto start = std::chrono::steady_clock::now();
        std::thread requester([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
          stop.store(true);
        });
        const bool done =
          format == Fixed64
            ? Fixed64Row(Mandelbrot, xs.data(), 0.0, 0, 0, UINT32_MAX, int(xs.size()), counts.data(), &stop)
            : FloatingRow(Mandelbrot, xs.data(), 0.0, 0, 0, UINT32_MAX, int(xs.size()), counts.data(), &stop);
        requester.join();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(done) << RowKernelsName(set) << " " << ArithmeticName(format);
        // Generous for loaded and sanitized builds: without the request the
        // run takes hours.
        EXPECT_LT(took.count(), 10.0) << RowKernelsName(set) << " " << ArithmeticName(format);
      }
    }
  }
  UseRowKernels(RowKernelSet::Automatic);
}

TEST(RowKernelsChoice, TheEnvironmentForcesASetTheProcessorRuns)
{
  RowKernelSet best = RowKernelSet::Portable;
  for (RowKernelSet set : RowKernelSets)
    if (RowKernelsRun(set))
      best = set;
  for (RowKernelSet set : RowKernelSets) {
    setenv("KOVRA_SIMD", RowKernelsName(set), 1);
    ASSERT_TRUE(UseRowKernels(RowKernelSet::Automatic));
    EXPECT_EQ(ActiveRowKernels(), RowKernelsRun(set) ? set : best) << RowKernelsName(set);
  }
  setenv("KOVRA_SIMD", "no such set", 1);
  ASSERT_TRUE(UseRowKernels(RowKernelSet::Automatic));
  EXPECT_EQ(ActiveRowKernels(), best);
  unsetenv("KOVRA_SIMD");
  ASSERT_TRUE(UseRowKernels(RowKernelSet::Automatic));
  EXPECT_EQ(ActiveRowKernels(), best);
}

} // namespace
