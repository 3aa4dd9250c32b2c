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
#include "engine/lane_schedule.h"

namespace {

// Steps per burst at most: long enough to spread the cost of a burst's
// bookkeeping, short enough that a replay stays cheap.
constexpr uint32_t BurstSteps = 8;

// Every lane's orbit state; lane i of vector g is entry 4 * g + i.
template <int Lanes>
using FloatingLanes = LaneStates<double, Lanes>;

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

template <int Vectors, int Lanes>
inline void LoadLanes(const FloatingLanes<Lanes> &lanes, FloatingVector (&v)[Vectors])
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

// Stores the fields a step of the type changes.
template <int Type, int Vectors, int Lanes>
inline void StoreLanes(const FloatingVector (&v)[Vectors], FloatingLanes<Lanes> &lanes)
{
#pragma GCC unroll 8
  for (int g = 0; g < Vectors; ++g) {
    _mm256_store_pd(lanes.x + 4 * g, v[g].x);
    _mm256_store_pd(lanes.y + 4 * g, v[g].y);
    if constexpr (Type == Spider) {
      _mm256_store_pd(lanes.cx + 4 * g, v[g].cx);
      _mm256_store_pd(lanes.cy + 4 * g, v[g].cy);
    }
    if constexpr (Type == Manowar || Type == ManowarJ) {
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
template <int Type, int Vectors, int Lanes>
inline uint32_t FloatingBursts(FloatingLanes<Lanes> &lanes, FloatingLanes<Lanes> &start,
                               uint64_t &clock, uint64_t deadline, uint32_t &steps)
{
  static_assert(4 * Vectors <= Lanes, "the vectors run on the first lanes");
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
    StoreLanes<Type, Vectors>(v, start);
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
      StoreLanes<Type, Vectors>(v, lanes);
      return escaped;
    }
  }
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

// What the lane scheduling needs of the Floating format, for one type.
template <int Type>
struct FloatingOps {
  using Value = double;
  using Orbit = FloatingOrbit;
  static constexpr int LanesPerVector = 4;

  const double *xs;
  double y, paramRe, paramIm;

  Orbit Start(int p) const
  {
    return FloatingStart<Type>(xs[p], y, paramRe, paramIm);
  }

  static bool EscapesAtStart(const Orbit &o)
  {
    return FloatingStartEscapes(o);
  }

  template <int Vectors, int Lanes>
  static uint32_t Bursts(FloatingLanes<Lanes> &lanes, FloatingLanes<Lanes> &start, uint64_t &clock,
                         uint64_t deadline, uint32_t &steps)
  {
    return FloatingBursts<Type, Vectors>(lanes, start, clock, deadline, steps);
  }

  template <int Lanes>
  static uint32_t Replay(const FloatingLanes<Lanes> &start, int i, uint32_t tests)
  {
    FloatingOrbit o = LaneOrbit<FloatingOrbit>(start, i);
    FloatingSquares(o);
    return FloatingReplay<Type>(o, tests);
  }
};

template <int Type, int Vectors>
void FloatingRowVector(const double *xs, double y, double paramRe, double paramIm,
                       uint32_t maxIter, int count, uint16_t *counts)
{
  // The scalar core tests z[0] .. z[maxIter]. A lane takes only the pixels
  // whose z[0] does not escape (none when the limit is 0), and makes the
  // tests up to z[maxIter - 1], as z[maxIter] gets the count maxIter whether
  // it escapes or not.
  CountRowInLanes<Vectors>(FloatingOps<Type>{xs, y, paramRe, paramIm}, maxIter, count, counts);
}

typedef void (*FloatingRowKernel)(const double *xs, double y, double paramRe, double paramIm,
                                  uint32_t maxIter, int count, uint16_t *counts);

// Vectors side by side per type: enough to hide the latency of a step's
// chain, few enough to keep the state in registers (measured).
const FloatingRowKernel floatingRows[FractalTypeCount] = {
  FloatingRowVector<BarnsleyJ1, 3>, FloatingRowVector<BarnsleyM1, 4>,
  FloatingRowVector<Julia, 4>,      FloatingRowVector<Julia4, 5>,
  FloatingRowVector<Mandelbrot, 5>, FloatingRowVector<Manowar, 4>,
  FloatingRowVector<ManowarJ, 4>,   FloatingRowVector<Spider, 4>,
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
