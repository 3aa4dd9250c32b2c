// The AVX2 row kernels of the Fixed32 format.
//
// Each 32-bit lane of a vector of 8 follows one pixel's orbit with exactly the
// integer operations of the scalar core: 32-bit sums that wrap, exact 64-bit
// products, and the same bits of each product kept. _mm256_mul_epi32 forms
// the exact products of the even lanes; the odd lanes are moved down first.
// AVX2 has no 64-bit arithmetic right shift, but none is needed: a product
// shifted right by k <= 32 and cut to 32 bits is bits k .. k+31 of the
// product, which a logical shift reaches as well (the bits that an arithmetic
// shift would bring in lie above bit 31 of the result and are dropped).
// Several vectors run side by side so that their chains overlap.
//
// Lanes run in bursts of steps with the escape test deferred: each lane keeps
// the largest value its test compares with the bound (a signed 32-bit
// maximum, exact), so after the burst the lanes above the bound are exactly
// those that escaped during it. Such a lane is replayed from its state at the
// start of the burst by the scalar core, which finds the exact count. A lane
// whose pixel is finished takes the next pixel of the run at once.
#include "engine/row_kernels_internal.h"

#if defined(__AVX2__)

#include <immintrin.h>

#include "engine/kernels_fixed32_core.h"
#include "engine/lane_schedule.h"

namespace {

// Steps per burst at most: long enough to spread the cost of a burst's
// bookkeeping, short enough that a replay stays cheap.
constexpr uint32_t BurstSteps = 8;

// Every lane's orbit state; lane i of vector g is entry 8 * g + i.
template <int Lanes>
using Fixed32Lanes = LaneStates<int32_t, Lanes>;

struct Fixed32Vector {
  __m256i x, y, cx, cy, z1x, z1y;
  __m256i largest;  // the largest tested value of the burst so far
};

// The odd lanes moved to the even positions, where _mm256_mul_epi32 reads
// its factors.
inline __m256i OddLanes(__m256i a)
{
  return _mm256_srli_epi64(a, 32);
}

// The exact 64-bit products of the even lanes and of the odd lanes.
struct Products {
  __m256i even, odd;
};

// a and b with ao and bo their odd lanes moved down.
inline Products Multiply(__m256i a, __m256i ao, __m256i b, __m256i bo)
{
  return {_mm256_mul_epi32(a, b), _mm256_mul_epi32(ao, bo)};
}

// The 64-bit sums, wrapping as the scalar core's Add64 does.
inline Products Sum(Products p, Products q)
{
  return {_mm256_add_epi64(p.even, q.even), _mm256_add_epi64(p.odd, q.odd)};
}

// floor(w / 2^K) cut to 32 bits for every product, back in its lane.
template <int K>
inline __m256i Shifted(Products p)
{
  static_assert(K >= 1 && K <= 32, "the result must lie within the 64-bit product");
  return _mm256_blend_epi32(_mm256_srli_epi64(p.even, K), _mm256_slli_epi64(p.odd, 32 - K), 0xAA);
}

// The upper 32 bits of every 64-bit sum, back in its lane.
inline __m256i UpperWords(Products p)
{
  return _mm256_blend_epi32(_mm256_srli_epi64(p.even, 32), p.odd, 0xAA);
}

// One test and one update of eight orbits, as the scalar core does them.
template <int Type>
inline void Fixed32VectorStep(Fixed32Vector &v)
{
  const __m256i x = v.x, y = v.y;
  const __m256i xo = OddLanes(x), yo = OddLanes(y);
  if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
    const Products s = Sum(Multiply(x, xo, x, xo), Multiply(y, yo, y, yo));
    v.largest = _mm256_max_epi32(v.largest, UpperWords(s));
    const __m256i one = _mm256_set1_epi32(Fx32One24);
    const __m256i right = _mm256_cmpgt_epi32(x, _mm256_set1_epi32(-1));  // x >= 0
    const __m256i xs = _mm256_blendv_epi8(_mm256_add_epi32(x, one), _mm256_sub_epi32(x, one), right);
    const __m256i ny = _mm256_sub_epi32(_mm256_setzero_si256(), y);
    const __m256i xso = OddLanes(xs), nyo = OddLanes(ny);
    const __m256i cxo = OddLanes(v.cx), cyo = OddLanes(v.cy);
    v.y = Shifted<24>(Sum(Multiply(y, yo, v.cx, cxo), Multiply(xs, xso, v.cy, cyo)));
    v.x = Shifted<24>(Sum(Multiply(xs, xso, v.cx, cxo), Multiply(ny, nyo, v.cy, cyo)));
  } else if constexpr (Type == Julia4) {
    const __m256i x2 = Shifted<22>(Multiply(x, xo, x, xo));
    const __m256i y2 = Shifted<22>(Multiply(y, yo, y, yo));
    v.largest = _mm256_max_epi32(v.largest, _mm256_add_epi32(x2, y2));
    const __m256i a = _mm256_sub_epi32(x2, y2);
    const __m256i b = Shifted<21>(Multiply(x, xo, y, yo));
    const __m256i nb = _mm256_sub_epi32(_mm256_setzero_si256(), b);
    const __m256i ao = OddLanes(a), bo = OddLanes(b), nbo = OddLanes(nb);
    v.x = _mm256_add_epi32(Shifted<22>(Sum(Multiply(a, ao, a, ao), Multiply(b, bo, nb, nbo))), v.cx);
    v.y = _mm256_add_epi32(Shifted<21>(Multiply(a, ao, b, bo)), v.cy);
  } else {
    const __m256i x2 = Shifted<24>(Multiply(x, xo, x, xo));
    const __m256i y2 = Shifted<24>(Multiply(y, yo, y, yo));
    v.largest = _mm256_max_epi32(v.largest, _mm256_add_epi32(x2, y2));
    const __m256i xy2 = Shifted<23>(Multiply(x, xo, y, yo));
    if constexpr (Type == Manowar || Type == ManowarJ) {
      v.x = _mm256_add_epi32(_mm256_add_epi32(_mm256_sub_epi32(x2, y2), v.z1x), v.cx);
      v.y = _mm256_add_epi32(_mm256_add_epi32(xy2, v.z1y), v.cy);
      v.z1x = x;
      v.z1y = y;
    } else {
      // Julia, Mandelbrot and Spider; Spider then moves c, halving it with
      // an arithmetic shift.
      v.y = _mm256_add_epi32(xy2, v.cy);
      v.x = _mm256_add_epi32(_mm256_sub_epi32(x2, y2), v.cx);
      if constexpr (Type == Spider) {
        v.cx = _mm256_add_epi32(v.x, _mm256_srai_epi32(v.cx, 1));
        v.cy = _mm256_add_epi32(v.y, _mm256_srai_epi32(v.cy, 1));
      }
    }
  }
}

template <int Type>
constexpr int32_t Fixed32Bound()
{
  if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1)
    return Fx32BarnsleyBound;
  else if constexpr (Type == Julia4)
    return Fx32Bound22;
  else
    return Fx32Bound24;
}

inline __m256i Load(const int32_t *p)
{
  return _mm256_load_si256(reinterpret_cast<const __m256i *>(p));
}

inline void Store(int32_t *p, __m256i v)
{
  _mm256_store_si256(reinterpret_cast<__m256i *>(p), v);
}

template <int Vectors, int Lanes>
inline void LoadLanes(const Fixed32Lanes<Lanes> &lanes, Fixed32Vector (&v)[Vectors])
{
#pragma GCC unroll 8
  for (int g = 0; g < Vectors; ++g) {
    v[g].x = Load(lanes.x + 8 * g);
    v[g].y = Load(lanes.y + 8 * g);
    v[g].cx = Load(lanes.cx + 8 * g);
    v[g].cy = Load(lanes.cy + 8 * g);
    v[g].z1x = Load(lanes.z1x + 8 * g);
    v[g].z1y = Load(lanes.z1y + 8 * g);
  }
}

// Stores the fields a step of the type changes.
template <int Type, int Vectors, int Lanes>
inline void StoreLanes(const Fixed32Vector (&v)[Vectors], Fixed32Lanes<Lanes> &lanes)
{
#pragma GCC unroll 8
  for (int g = 0; g < Vectors; ++g) {
    Store(lanes.x + 8 * g, v[g].x);
    Store(lanes.y + 8 * g, v[g].y);
    if constexpr (Type == Spider) {
      Store(lanes.cx + 8 * g, v[g].cx);
      Store(lanes.cy + 8 * g, v[g].cy);
    }
    if constexpr (Type == Manowar || Type == ManowarJ) {
      Store(lanes.z1x + 8 * g, v[g].z1x);
      Store(lanes.z1y + 8 * g, v[g].z1y);
    }
  }
}

// Runs bursts of steps from `lanes` until a lane escapes or the clock (the
// steps run so far) reaches `deadline`. Leaves the states reached in `lanes`,
// the states at the start of the last burst in `start` (whose fields that
// no step changes must already be set), the length of that burst in `steps`,
// and returns the lanes that escaped in it, one bit per lane.
template <int Type, int Vectors, int Lanes>
inline uint32_t Fixed32Bursts(Fixed32Lanes<Lanes> &lanes, Fixed32Lanes<Lanes> &start,
                              uint64_t &clock, uint64_t deadline, uint32_t &steps)
{
  static_assert(8 * Vectors <= Lanes, "the vectors run on the first lanes");
  Fixed32Vector v[Vectors];
  LoadLanes<Vectors>(lanes, v);
  const __m256i bound = _mm256_set1_epi32(Fixed32Bound<Type>());
  for (;;) {
    const uint64_t left = deadline - clock;
    steps = left < BurstSteps ? static_cast<uint32_t>(left) : BurstSteps;
    StoreLanes<Type, Vectors>(v, start);
#pragma GCC unroll 8
    for (int g = 0; g < Vectors; ++g)
      v[g].largest = _mm256_set1_epi32(INT32_MIN);
    for (uint32_t s = 0; s < steps; ++s) {
#pragma GCC unroll 8
      for (int g = 0; g < Vectors; ++g)
        Fixed32VectorStep<Type>(v[g]);
    }
    clock += steps;
    uint32_t escaped = 0;
#pragma GCC unroll 8
    for (int g = 0; g < Vectors; ++g) {
      const __m256i over = _mm256_cmpgt_epi32(v[g].largest, bound);
      const int bits = _mm256_movemask_ps(_mm256_castsi256_ps(over));
      escaped |= static_cast<uint32_t>(bits) << (8 * g);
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
inline uint32_t Fixed32Replay(Fixed32Orbit o, uint32_t tests)
{
  for (uint32_t e = 0; e < tests; ++e) {
    if (Fixed32Escapes<Type>(o))
      return e;
    Fixed32Advance<Type>(o);
  }
  return tests;
}

// What the lane scheduling needs of the Fixed32 format, for one type.
template <int Type>
struct Fixed32Ops {
  using Value = int32_t;
  using Orbit = Fixed32Orbit;
  static constexpr int LanesPerVector = 8;

  const int32_t *xs;
  int32_t y;
  FixedParameter param;

  Orbit Start(int p) const
  {
    return Fixed32Start<Type>(xs[p], y, param);
  }

  // The lanes test z[0] themselves.
  static bool EscapesAtStart(const Orbit &)
  {
    return false;
  }

  template <int Vectors, int Lanes>
  static uint32_t Bursts(Fixed32Lanes<Lanes> &lanes, Fixed32Lanes<Lanes> &start, uint64_t &clock,
                         uint64_t deadline, uint32_t &steps)
  {
    return Fixed32Bursts<Type, Vectors>(lanes, start, clock, deadline, steps);
  }

  template <int Lanes>
  static uint32_t Replay(const Fixed32Lanes<Lanes> &start, int i, uint32_t tests)
  {
    return Fixed32Replay<Type>(LaneOrbit<Fixed32Orbit>(start, i), tests);
  }
};

template <int Type, int Vectors>
void Fixed32RowVector(const int32_t *xs, int32_t y, FixedParameter param, uint32_t maxIter,
                      int count, uint16_t *counts)
{
  // The scalar core tests z[0] .. z[maxIter - 1], and z[0] even when the
  // limit is 0.
  const uint32_t tests = maxIter == 0 ? 1 : maxIter;
  CountRowInLanes<Vectors>(Fixed32Ops<Type>{xs, y, param}, tests, count, counts);
}

typedef void (*Fixed32RowKernel)(const int32_t *xs, int32_t y, FixedParameter param,
                                 uint32_t maxIter, int count, uint16_t *counts);

// Vectors side by side per type: enough to hide the latency of a step's
// chain, few enough to keep the state in registers (measured).
const Fixed32RowKernel fixed32Rows[FractalTypeCount] = {
  Fixed32RowVector<BarnsleyJ1, 2>, Fixed32RowVector<BarnsleyM1, 3>,
  Fixed32RowVector<Julia, 3>,      Fixed32RowVector<Julia4, 4>,
  Fixed32RowVector<Mandelbrot, 4>, Fixed32RowVector<Manowar, 3>,
  Fixed32RowVector<ManowarJ, 3>,   Fixed32RowVector<Spider, 4>,
};

} // namespace

void Fixed32RowAvx2(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                    uint32_t maxIter, int count, uint16_t *counts)
{
  fixed32Rows[type](xs, y, param, maxIter, count, counts);
}

#else

// Built without AVX2 (another processor): the portable kernels.
void Fixed32RowAvx2(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                    uint32_t maxIter, int count, uint16_t *counts)
{
  Fixed32RowPortable(type, xs, y, param, maxIter, count, counts);
}

#endif
