// The AVX2 row kernels of the Floating format.
//
// Each lane of a vector of 4 doubles follows one pixel's orbit with exactly
// the operations, grouping and order of the scalar core (no FMA: this file is
// compiled with -mno-fma and -ffp-contract=off). Several vectors run side by
// side so that their chains of dependent operations overlap.
//
// Lanes run in bursts of steps. Within a burst the escape test is deferred:
// each lane keeps the largest x^2 + y^2 it has seen (a NaN sum leaves it
// unchanged, as a NaN never passes the scalar test "> 4"), so after the burst
// the lanes whose largest sum exceeds 4 are exactly those that escaped during
// it. Such a lane is replayed from its state at the start of the burst by the
// scalar core, which finds the exact count. A lane whose pixel is finished,
// by escape or by the limit, takes the next pixel of the run at once, so no
// lane waits for the others.
#include "engine/row_kernels_internal.h"

#if defined(__AVX2__)

#include <immintrin.h>

#include "engine/kernels_floating_core.h"

namespace {

// Steps per burst at most: long enough to spread the cost of a burst's
// bookkeeping, short enough that a replay stays cheap.
constexpr uint32_t BurstSteps = 8;

// Every lane's orbit state, laid out for vector loads: lane i of vector g is
// entry 4 * g + i.
template <int Lanes>
struct FloatingLanes {
  alignas(32) double x[Lanes];
  alignas(32) double y[Lanes];
  alignas(32) double cx[Lanes];
  alignas(32) double cy[Lanes];
  alignas(32) double z1x[Lanes];
  alignas(32) double z1y[Lanes];
};

struct FloatingVector {
  __m256d x, y, cx, cy, z1x, z1y;
  __m256d largest;  // the largest x^2 + y^2 of the burst so far
};

// One test and one update of four orbits, as the scalar core does them.
template <int Type>
inline void FloatingVectorStep(FloatingVector &v, __m256d two)
{
  const __m256d x = v.x, y = v.y;
  const __m256d x2 = _mm256_mul_pd(x, x);
  const __m256d y2 = _mm256_mul_pd(y, y);
  // maxpd returns its second operand when the first is a NaN.
  v.largest = _mm256_max_pd(_mm256_add_pd(x2, y2), v.largest);
  if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
    const __m256d one = _mm256_set1_pd(1.0);
    // x >= 0 is an ordered compare: a NaN takes x + 1, as in the scalar core.
    const __m256d right = _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_GE_OQ);
    const __m256d xs = _mm256_blendv_pd(_mm256_add_pd(x, one), _mm256_sub_pd(x, one), right);
    if constexpr (Type == BarnsleyJ1)
      v.y = _mm256_add_pd(_mm256_mul_pd(xs, v.cy), _mm256_mul_pd(y, v.cx));
    else
      v.y = _mm256_add_pd(_mm256_mul_pd(y, v.cx), _mm256_mul_pd(xs, v.cy));
    v.x = _mm256_sub_pd(_mm256_mul_pd(xs, v.cx), _mm256_mul_pd(y, v.cy));
  } else if constexpr (Type == Julia4) {
    const __m256d b = _mm256_mul_pd(_mm256_mul_pd(y, x), two);
    const __m256d a = _mm256_sub_pd(x2, y2);
    v.y = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(b, a), two), v.cy);
    v.x = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(a, a), _mm256_mul_pd(b, b)), v.cx);
  } else if constexpr (Type == Manowar || Type == ManowarJ) {
    v.y = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(y, x), two), v.z1y), v.cy);
    v.x = _mm256_add_pd(_mm256_add_pd(_mm256_sub_pd(x2, y2), v.z1x), v.cx);
    v.z1x = x;
    v.z1y = y;
  } else {
    v.y = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(y, x), two), v.cy);
    v.x = _mm256_add_pd(_mm256_sub_pd(x2, y2), v.cx);
    if constexpr (Type == Spider) {
      const __m256d half = _mm256_set1_pd(0.5);
      v.cx = _mm256_add_pd(_mm256_mul_pd(v.cx, half), v.x);
      v.cy = _mm256_add_pd(_mm256_mul_pd(v.cy, half), v.y);
    }
  }
}

template <int Vectors>
inline void LoadLanes(const FloatingLanes<4 * Vectors> &lanes, FloatingVector (&v)[Vectors])
{
#pragma GCC unroll 8
  for (int g = 0; g < Vectors; ++g) {
    v[g].x = _mm256_load_pd(lanes.x + 4 * g);
    v[g].y = _mm256_load_pd(lanes.y + 4 * g);
    v[g].cx = _mm256_load_pd(lanes.cx + 4 * g);
    v[g].cy = _mm256_load_pd(lanes.cy + 4 * g);
    v[g].z1x = _mm256_load_pd(lanes.z1x + 4 * g);
    v[g].z1y = _mm256_load_pd(lanes.z1y + 4 * g);
  }
}

// Stores the fields a step of the type changes; with `all`, every field.
template <int Type, int Vectors>
inline void StoreLanes(const FloatingVector (&v)[Vectors], FloatingLanes<4 * Vectors> &lanes,
                       bool all)
{
#pragma GCC unroll 8
  for (int g = 0; g < Vectors; ++g) {
    _mm256_store_pd(lanes.x + 4 * g, v[g].x);
    _mm256_store_pd(lanes.y + 4 * g, v[g].y);
    if (all || Type == Spider) {
      _mm256_store_pd(lanes.cx + 4 * g, v[g].cx);
      _mm256_store_pd(lanes.cy + 4 * g, v[g].cy);
    }
    if (all || Type == Manowar || Type == ManowarJ) {
      _mm256_store_pd(lanes.z1x + 4 * g, v[g].z1x);
      _mm256_store_pd(lanes.z1y + 4 * g, v[g].z1y);
    }
  }
}

// Runs bursts of steps from `lanes` until a lane escapes or the clock (the
// steps run so far) reaches `deadline`. Leaves the states reached in `lanes`,
// the states at the start of the last burst in `start` (whose fields that
// no step changes must already be set), the length of that burst in `steps`,
// and returns the lanes that escaped in it, one bit per lane.
template <int Type, int Vectors>
inline uint32_t FloatingBursts(FloatingLanes<4 * Vectors> &lanes, FloatingLanes<4 * Vectors> &start,
                               uint64_t &clock, uint64_t deadline, uint32_t &steps)
{
  FloatingVector v[Vectors];
  LoadLanes<Vectors>(lanes, v);
  const __m256d bound = _mm256_set1_pd(escapeBound);
  // 2.0 hidden from the optimiser, so that the doublings stay multiplies
  // (the same value as an addition would give) and share the load evenly
  // between the multiply and the add units.
  __m256d two = _mm256_set1_pd(2.0);
  __asm__("" : "+x"(two));
  for (;;) {
    const uint64_t left = deadline - clock;
    steps = left < BurstSteps ? static_cast<uint32_t>(left) : BurstSteps;
    StoreLanes<Type, Vectors>(v, start, false);
#pragma GCC unroll 8
    for (int g = 0; g < Vectors; ++g)
      v[g].largest = _mm256_setzero_pd();
    for (uint32_t s = 0; s < steps; ++s) {
#pragma GCC unroll 8
      for (int g = 0; g < Vectors; ++g)
        FloatingVectorStep<Type>(v[g], two);
    }
    clock += steps;
    uint32_t escaped = 0;
#pragma GCC unroll 8
    for (int g = 0; g < Vectors; ++g) {
      const __m256d over = _mm256_cmp_pd(v[g].largest, bound, _CMP_GT_OQ);
      escaped |= static_cast<uint32_t>(_mm256_movemask_pd(over)) << (4 * g);
    }
    if (escaped != 0 || clock == deadline) {
      StoreLanes<Type, Vectors>(v, lanes, false);
      return escaped;
    }
  }
}

template <int Lanes>
inline FloatingOrbit LaneOrbit(const FloatingLanes<Lanes> &lanes, int i)
{
  FloatingOrbit o{};
  o.x = lanes.x[i];
  o.y = lanes.y[i];
  o.cx = lanes.cx[i];
  o.cy = lanes.cy[i];
  o.z1x = lanes.z1x[i];
  o.z1y = lanes.z1y[i];
  FloatingSquares(o);
  return o;
}

template <int Lanes>
inline void SetLane(FloatingLanes<Lanes> &lanes, int i, const FloatingOrbit &o)
{
  lanes.x[i] = o.x;
  lanes.y[i] = o.y;
  lanes.cx[i] = o.cx;
  lanes.cy[i] = o.cy;
  lanes.z1x[i] = o.z1x;
  lanes.z1y[i] = o.z1y;
}

// The scalar core over the tests of one burst: the number of tests before
// the first that escapes, or `tests` when none does.
template <int Type>
inline uint32_t FloatingReplay(FloatingOrbit o, uint32_t tests)
{
  for (uint32_t e = 0; e < tests; ++e) {
    if (FloatingEscapes(o))
      return e;
    FloatingAdvance<Type>(o);
  }
  return tests;
}

template <int Type, int Vectors>
void FloatingRowVector(const double *xs, double y, double paramRe, double paramIm,
                       uint32_t maxIter, int count, uint16_t *counts)
{
  constexpr int Lanes = 4 * Vectors;
  FloatingLanes<Lanes> lanes, start;
  // Per lane, in steps of the clock: when it took its pixel and when the
  // limit ends that pixel (never, for an idle lane).
  int pixel[Lanes];
  uint64_t entry[Lanes], deadline[Lanes];
  uint64_t clock = 0;
  int next = 0;
  uint32_t busy = 0;  // one bit per lane that follows a pixel

  // Gives lane i the next pixel whose count is not known from z[0] alone, or
  // leaves it idle. The scalar core tests z[0] .. z[maxIter]; the lane
  // repeats the test of z[0] and makes the others up to z[maxIter - 1], as
  // z[maxIter] gets the count maxIter whether it escapes or not.
  auto refill = [&](int i) {
    while (next < count) {
      const int p = next++;
      const FloatingOrbit o = FloatingStart<Type>(xs[p], y, paramRe, paramIm);
      if (FloatingStartEscapes(o) || maxIter == 0) {
        counts[p] = 0;
        continue;
      }
      SetLane(lanes, i, o);
      SetLane(start, i, o);
      pixel[i] = p;
      entry[i] = clock;
      deadline[i] = clock + maxIter;
      busy |= 1u << i;
      return;
    }
    SetLane(lanes, i, FloatingOrbit{});
    SetLane(start, i, FloatingOrbit{});
    deadline[i] = UINT64_MAX;
    busy &= ~(1u << i);
  };

  for (int i = 0; i < Lanes; ++i)
    refill(i);

  while (busy != 0) {
    uint64_t nearest = UINT64_MAX;
    for (int i = 0; i < Lanes; ++i)
      nearest = deadline[i] < nearest ? deadline[i] : nearest;
    uint32_t steps = 0;
    const uint32_t escaped = FloatingBursts<Type, Vectors>(lanes, start, clock, nearest, steps);
    uint32_t pending = escaped;
    for (int i = 0; i < Lanes; ++i)
      pending |= deadline[i] == clock ? 1u << i : 0u;
    for (pending &= busy; pending != 0; pending &= pending - 1) {
      const int i = __builtin_ctz(pending);
      const uint32_t e = escaped & (1u << i) ? FloatingReplay<Type>(LaneOrbit(start, i), steps) : steps;
      if (e < steps)
        counts[pixel[i]] = static_cast<uint16_t>(clock - steps - entry[i] + e);
      else if (deadline[i] == clock)
        counts[pixel[i]] = static_cast<uint16_t>(maxIter);
      else
        continue;
      refill(i);
    }
  }
}

typedef void (*FloatingRowKernel)(const double *xs, double y, double paramRe, double paramIm,
                                  uint32_t maxIter, int count, uint16_t *counts);

const FloatingRowKernel floatingRows[FractalTypeCount] = {
  FloatingRowVector<BarnsleyJ1, 3>, FloatingRowVector<BarnsleyM1, 3>,
  FloatingRowVector<Julia, 4>,      FloatingRowVector<Julia4, 3>,
  FloatingRowVector<Mandelbrot, 4>, FloatingRowVector<Manowar, 3>,
  FloatingRowVector<ManowarJ, 3>,   FloatingRowVector<Spider, 3>,
};

} // namespace

void FloatingRowAvx2(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                     uint32_t maxIter, int count, uint16_t *counts)
{
  floatingRows[type](xs, y, paramRe, paramIm, maxIter, count, counts);
}

#else

// Built without AVX2 (another processor): the portable kernels.
void FloatingRowAvx2(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                     uint32_t maxIter, int count, uint16_t *counts)
{
  FloatingRowPortable(type, xs, y, paramRe, paramIm, maxIter, count, counts);
}

#endif
