// The row kernels of every set, portable and vector alike, against the per-pixel kernels,
// which stay the reference: every count of every run must be bit for bit the
// per-pixel kernel's, in every format and for every type.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "engine/row_kernels.h"
#include "engine/truncate.h"
#include "tests/engine/kernel_call.h"
#include "tests/engine/kernel_sets.h"

namespace {

const uint8_t Formats[] = {Fixed32, Fixed64, Floating};
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int Side = 240;  // the pass's image side, for the pixel pitch

// One call of a row kernel: a run of pixels of one row, as doubles; the
// Fixed32 form is derived from them the way the pass derives it.
struct PixelRun {
  int type;
  std::vector<double> xs;
  double y;
  double paramRe, paramIm;
  uint32_t maxIter;
};

std::vector<uint16_t> PixelKernelCounts(uint8_t format, const PixelRun &run)
{
  std::vector<uint16_t> counts;
  for (double x : run.xs) {
    const uint32_t n = KernelCount(format, run.type, x, run.y, run.paramRe, run.paramIm, run.maxIter);
    counts.push_back(static_cast<uint16_t>(n));
  }
  return counts;
}

std::vector<uint16_t> RowKernelCounts(uint8_t format, const PixelRun &run)
{
  const int count = static_cast<int>(run.xs.size());
  std::vector<uint16_t> counts(run.xs.size(), 0xBEEF);
  if (format == Fixed32) {
    const double scale = Fixed32Scale(run.type);
    std::vector<int32_t> xs;
    for (double x : run.xs)
      xs.push_back(TruncateToInt32(x * scale));
    const FixedParameter param = {TruncateToInt32(scale * run.paramRe),
                                  TruncateToInt32(scale * run.paramIm)};
    Fixed32Row(run.type, xs.data(), TruncateToInt32(run.y * scale), param, run.maxIter, count,
               counts.data());
  } else if (format == Fixed64) {
    Fixed64Row(run.type, run.xs.data(), run.y, run.paramRe, run.paramIm, run.maxIter, count,
               counts.data());
  } else {
    FloatingRow(run.type, run.xs.data(), run.y, run.paramRe, run.paramIm, run.maxIter, count,
                counts.data());
  }
  return counts;
}

// Reports the first pixel whose count differs, with what it takes to replay it.
void ExpectSameCounts(uint8_t format, const PixelRun &run, const std::string &what)
{
  const std::vector<uint16_t> expected = PixelKernelCounts(format, run);
  const std::vector<uint16_t> actual = RowKernelCounts(format, run);
  for (size_t i = 0; i < expected.size(); ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << what << ": " << ArithmeticName(format) << " type " << run.type
                    << ", pixel " << i << " of " << expected.size() << " at (" << run.xs[i]
                    << ", " << run.y << "), parameter (" << run.paramRe << ", " << run.paramIm
                    << "), limit " << run.maxIter << ": row kernel " << actual[i]
                    << ", per-pixel kernel " << expected[i];
      return;
    }
  }
}

// A run of the pass's geometry: pixels k0 .. k0 + count - 1 of row j.
PixelRun ViewRun(int type, double x0, double y0, double size, int j, int k0, int count,
            double paramRe, double paramIm, uint32_t maxIter)
{
  PixelRun run{type, {}, -(((j * size) / Side) + y0), paramRe, paramIm, maxIter};
  for (int k = k0; k < k0 + count; ++k)
    run.xs.push_back(((k * size) / Side) + x0);
  return run;
}

// Random views of many kinds, reproducible from the seed.
class ViewMaker {
public:
  explicit ViewMaker(uint64_t seed) : rng_(seed) {}

  double Uniform(double lo, double hi)
  {
    return lo + (hi - lo) * (static_cast<double>(rng_() >> 11) * 0x1p-53);
  }
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

  PixelRun Make(int type)
  {
    double cx = Uniform(-2.2, 2.2), cy = Uniform(-2.2, 2.2);
    double size = 4.0 * std::exp2(-Uniform(0, 20));
    switch (Below(8)) {
    case 0:  // pixels closer than one Fixed32 step, or one Fixed64 step
      size = Side * std::exp2(-Uniform(24, 60));
      break;
    case 1:  // far from the origin, where fixed point wraps
      cx = (Below(2) ? 1 : -1) * std::exp2(Uniform(3, 40));
      cy = Uniform(-30, 30);
      size = Uniform(0.1, 50);
      break;
    default:
      break;
    }
    double paramRe = Uniform(-1.5, 1.5), paramIm = Uniform(-1.5, 1.5);
    if (UsesPerturbation(type) && Below(2) == 0)
      paramRe = paramIm = 0;
    static const uint32_t smallLimits[] = {0, 1, 2, 3};
    const uint32_t maxIter = Below(3) == 0 ? smallLimits[Below(4)]
                             : Below(2) == 0 ? static_cast<uint32_t>(4 + Below(60))
                                             : static_cast<uint32_t>(64 + Below(400));
    static const int lengths[] = {1, 3, 7, 255, 256};
    const int count = Below(2) == 0 ? lengths[Below(5)] : 1 + Below(256);
    const int k0 = Below(256 - count + 1);
    return ViewRun(type, cx - size / 2, cy - size / 2, size, Below(Side), k0, count, paramRe,
                   paramIm, maxIter);
  }

private:
  std::mt19937_64 rng_;
};

class RowKernels : public EveryRowKernelSet {};

TEST_P(RowKernels, MatchThePixelKernelsOnRandomViews)
{
  for (uint8_t format : Formats) {
    for (int type = 0; type < FractalTypeCount; ++type) {
      ViewMaker maker(1000 * format + type);
      for (int v = 0; v < 120; ++v)
        ExpectSameCounts(format, maker.Make(type), "random view " + std::to_string(v));
    }
  }
}

// Long orbits near the boundary, where the limit ends most pixels and a lane
// that ends late overlaps many that end early; and limits whose count does
// not fit in 16 bits.
TEST_P(RowKernels, MatchThePixelKernelsAtHighLimits)
{
  struct Case {
    double x0, y0, size;
    int count;
    uint32_t maxIter;
  };
  const Case cases[] = {
    {-0.75, -0.118, 0.01, 23, 32767},
    {-0.16, -1.04, 0.02, 13, 32767},
    {-0.2, 0.0, 0.05, 3, 65536 + 7},
  };
  for (uint8_t format : Formats) {
    for (int type = 0; type < FractalTypeCount; ++type) {
      const double paramRe = UsesPerturbation(type) ? 0.0 : fractalTypeTable[type].defaultRe;
      const double paramIm = UsesPerturbation(type) ? 0.0 : fractalTypeTable[type].defaultIm;
      for (const Case &c : cases) {
        const PixelRun run = ViewRun(type, c.x0, c.y0, c.size, 117, 100, c.count, paramRe, paramIm,
                                c.maxIter);
        ExpectSameCounts(format, run, "limit " + std::to_string(c.maxIter));
      }
    }
  }
}

// Pixels and parameters that are NaN or infinite: a NaN start escapes at
// once in the double formats; in Fixed32 they arrive as the lowest integer.
TEST_P(RowKernels, MatchThePixelKernelsOnNonFiniteValues)
{
  const std::vector<double> xs = {NaN, 0.1, Inf, -0.5, -Inf, 0.0, NaN, -1.9, 0.3, -0.0, 1e308};
  const double ys[] = {0.2, NaN, Inf, -Inf};
  const double params[][2] = {{0.0, 0.0}, {NaN, 0.0}, {0.0, Inf}, {-Inf, NaN}, {0.25, 0.5}};
  for (uint8_t format : Formats) {
    for (int type = 0; type < FractalTypeCount; ++type) {
      for (double y : ys) {
        for (const auto &param : params) {
          for (uint32_t maxIter : {0u, 1u, 2u, 50u}) {
            const PixelRun run{type, xs, y, param[0], param[1], maxIter};
            ExpectSameCounts(format, run, "non-finite values");
          }
        }
      }
    }
  }
}

// Pixels whose fixed-point squares and products wrap, among them the ones
// where a 32-bit negation wraps too: -128 + -128i is the lowest Fixed32 value
// twice, and its exact Barnsley sum of squares wraps to a negative upper word,
// so it does not escape; Julia4 from -16 + 16i has b = the lowest value.
TEST_P(RowKernels, MatchThePixelKernelsWhereFixedPointWraps)
{
  const std::vector<double> xs = {-128, -16, 16, 11.3137, -11.3137, 22.6275, 127.99, -512,
                                  511.99, 0, 1e10, -3e9};
  const double ys[] = {-128, 16, -16, 11.3137, 0, 300};
  const double params[][2] = {{0, 0}, {-128, -128}, {100, -64}, {0.6, 0.55}};
  for (uint8_t format : Formats) {
    for (int type = 0; type < FractalTypeCount; ++type) {
      for (double y : ys) {
        for (const auto &param : params) {
          const PixelRun run{type, xs, y, param[0], param[1], 60};
          ExpectSameCounts(format, run, "wrapping values");
        }
      }
    }
  }
}

// Every run length from 1 to 40 and a few around the pass's largest, with
// pixels that escape at once mixed among those that reach the limit, so that
// lanes finish together, alone and in every order.
TEST_P(RowKernels, MatchThePixelKernelsOnEveryShortRunLength)
{
  for (uint8_t format : Formats) {
    for (int type = 0; type < FractalTypeCount; ++type) {
      std::vector<int> lengths;
      for (int n = 1; n <= 40; ++n)
        lengths.push_back(n);
      for (int n : {127, 128, 129, 254, 255, 256})
        lengths.push_back(n);
      for (int n : lengths) {
        const PixelRun run = ViewRun(type, -2.5, -1.2, 4.0, 100, 0, n, -0.7, 0.3, 40);
        ExpectSameCounts(format, run, "run of " + std::to_string(n));
      }
    }
  }
}

INSTANTIATE_FOR_EVERY_ROW_KERNEL_SET(RowKernels);

} // namespace
