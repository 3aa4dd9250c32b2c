// The AVX2 row kernels of the Fixed64 format: four pixels per 256-bit vector,
// one 64-bit lane each, three vectors in flight to hide the latency of the
// multiplies. Every lane performs exactly the operations of the scalar orbit
// (fx64_orbit.h): the sign-magnitude products from three 32 x 32 -> 64-bit
// partial products, the same square, wrap-around sums and the signed compare
// against the bailout.
//
// The lanes run in bursts of steps. A burst ends at the first step in which
// some lane escapes, and never passes a lane's limit, so every count is
// exact; then each finished lane takes the next pixel of the run, and at the
// end of the run the last busy lanes are gathered into fewer vectors. Set-up,
// the test of z[0] and the conversions from doubles are done per pixel in
// scalar code when a lane is refilled.
//
// The quadratic types take a faster step that shares the magnitudes of z
// between the squares and the next product; it is exact while no magnitude
// reaches bit 58 (|v| < 16), and a burst in which one does is done again with
// the general step.
#include "engine/fx64_orbit.h"
#include "engine/row_fixed64_avx2.h"
#include "engine/row_kernels_internal.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(__AVX2__)
#error "this file is compiled with -mavx2 -mno-fma on x86 (see engine/CMakeLists.txt)"
#endif

#if defined(__AVX2__)

#include <immintrin.h>

namespace {

inline __m256i Negate(__m256i v)
{
  return _mm256_sub_epi64(_mm256_setzero_si256(), v);
}

// v in the lanes where the top bit of sign is clear, -v (mod 2^64) where it is set.
inline __m256i NegateWhere(__m256i v, __m256i sign)
{
  return _mm256_castpd_si256(_mm256_blendv_pd(_mm256_castsi256_pd(v),
                                               _mm256_castsi256_pd(Negate(v)),
                                               _mm256_castsi256_pd(sign)));
}

// The magnitude as an unsigned value: INT64_MIN gives 2^63.
inline __m256i Magnitude(__m256i v)
{
  return NegateWhere(v, v);
}

// An operand of a product, split once: magnitude, its high word in the low
// half of the lane (what _mm256_mul_epu32 reads), and the value for the sign.
struct Operand {
  __m256i magnitude;
  __m256i high;
  __m256i sign;
};

inline Operand Split(__m256i v)
{
  const __m256i m = Magnitude(v);
  return {m, _mm256_srli_epi64(m, 32), v};
}

// The partial sum ah*bh*2^64 + (ah*bl + al*bh)*2^32 shifted right by Shift,
// cut to 64 bits: the magnitude of the product. The magnitudes are at most
// 2^63, so ah, bh <= 2^31 and the cross sum stays below 2^64: it never
// carries, and (P' >> Shift) mod 2^64 is (ah*bh << (64 - Shift)) +
// (cross >> (Shift - 32)).
template <int Shift>
inline __m256i ProductMagnitude(__m256i ma, __m256i ha, __m256i mb, __m256i hb)
{
  const __m256i high = _mm256_mul_epu32(ha, hb);
  const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(ha, mb), _mm256_mul_epu32(ma, hb));
  return _mm256_add_epi64(_mm256_slli_epi64(high, 64 - Shift),
                          _mm256_srli_epi64(cross, Shift - 32));
}

// The product with its sign: negative when exactly one operand is.
template <int Shift>
inline __m256i Product(const Operand &a, const Operand &b)
{
  return NegateWhere(ProductMagnitude<Shift>(a.magnitude, a.high, b.magnitude, b.high),
                     _mm256_xor_si256(a.sign, b.sign));
}

inline __m256i Mul(const Operand &a, const Operand &b)
{
  return Product<54>(a, b);
}

inline __m256i Mul2(const Operand &a, const Operand &b)
{
  return Product<53>(a, b);
}

// Fx64Square: s = |a << 5| = (sh, sl); sh*sh + ((2*sh*sl) >> 32). Since
// sh <= 2^31, 2*sh*sl is below 2^64, and its top 32 bits are (sh*sl) >> 31.
inline __m256i Square(__m256i a)
{
  const __m256i s = Magnitude(_mm256_slli_epi64(a, 5));
  const __m256i sh = _mm256_srli_epi64(s, 32);
  return _mm256_add_epi64(_mm256_mul_epu32(sh, sh),
                          _mm256_srli_epi64(_mm256_mul_epu32(sh, s), 31));
}

// Fx64Square(a) from m = |a|, exact when bit 58 of m is clear: then
// a << 5 = +-(m << 5) (mod 2^64) with m << 5 below 2^63, so |a << 5| is
// m << 5: its high word sh is the low word of m >> 27 and its low word sl is
// 32 * t with t = m mod 2^27, so (sh * sl) >> 31 is (sh * t) >> 26.
inline __m256i SquareOfMagnitude(__m256i m)
{
  const __m256i t = _mm256_and_si256(m, _mm256_set1_epi64x((int64_t(1) << 27) - 1));
  const __m256i sh = _mm256_srli_epi64(m, 27);
  return _mm256_add_epi64(_mm256_mul_epu32(sh, sh),
                          _mm256_srli_epi64(_mm256_mul_epu32(sh, t), 26));
}

// v >> 1, arithmetic: AVX2 has no 64-bit arithmetic shift, so the top bit
// is put back after a logical one.
inline __m256i HalveArithmetic(__m256i v)
{
  const __m256i top = _mm256_set1_epi64x(INT64_MIN);
  return _mm256_or_si256(_mm256_srli_epi64(v, 1), _mm256_and_si256(v, top));
}

constexpr int LaneCount = 4;

// The lanes' state in registers during a burst. live is all ones in a lane
// whose z has not escaped; n counts the steps of live lanes only.
struct Vectors {
  __m256i x, y, x2, y2, cx, cy, z1x, z1y, n, live;
};

template <int Type>
[[gnu::always_inline]] inline void VectorStep(Vectors &v, __m256i bailout)
{
  if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
    const __m256i one = _mm256_set1_epi64x(Fx64One);
    // x - 1 where x >= 0, x + 1 where x < 0
    const __m256i xs = _mm256_castpd_si256(
      _mm256_blendv_pd(_mm256_castsi256_pd(_mm256_sub_epi64(v.x, one)),
                       _mm256_castsi256_pd(_mm256_add_epi64(v.x, one)), _mm256_castsi256_pd(v.x)));
    const Operand a = Split(xs), b = Split(v.y), cx = Split(v.cx), cy = Split(v.cy);
    v.x = _mm256_sub_epi64(Mul(a, cx), Mul(b, cy));
    v.y = _mm256_add_epi64(Mul(a, cy), Mul(b, cx));
  } else if constexpr (Type == Julia || Type == Mandelbrot) {
    const __m256i xy = Mul2(Split(v.x), Split(v.y));
    v.x = _mm256_add_epi64(_mm256_sub_epi64(v.x2, v.y2), v.cx);
    v.y = _mm256_add_epi64(v.cy, xy);
  } else if constexpr (Type == Julia4) {
    const __m256i b = Mul2(Split(v.x), Split(v.y));
    const __m256i a = _mm256_sub_epi64(v.x2, v.y2);
    v.y = _mm256_add_epi64(v.cy, Mul2(Split(a), Split(b)));
    v.x = _mm256_add_epi64(_mm256_sub_epi64(Square(a), Square(b)), v.cx);
  } else if constexpr (Type == Manowar || Type == ManowarJ) {
    const __m256i xy = Mul2(Split(v.x), Split(v.y));
    const __m256i ny = _mm256_add_epi64(_mm256_add_epi64(v.z1y, xy), v.cy);
    const __m256i d = _mm256_sub_epi64(v.x2, v.y2);
    const __m256i nx = _mm256_add_epi64(_mm256_add_epi64(d, v.z1x), v.cx);
    v.z1x = v.x;
    v.z1y = v.y;
    v.x = nx;
    v.y = ny;
  } else {
    static_assert(Type == Spider);
    const __m256i xy = Mul2(Split(v.x), Split(v.y));
    v.x = _mm256_add_epi64(_mm256_sub_epi64(v.x2, v.y2), v.cx);
    v.y = _mm256_add_epi64(v.cy, xy);
    v.cx = _mm256_add_epi64(HalveArithmetic(v.cx), v.x);
    v.cy = _mm256_add_epi64(HalveArithmetic(v.cy), v.y);
  }
  v.x2 = Square(v.x);
  v.y2 = Square(v.y);
  v.n = _mm256_sub_epi64(v.n, v.live); // live lanes count this step
  const __m256i escaped = _mm256_cmpgt_epi64(_mm256_add_epi64(v.x2, v.y2), bailout);
  v.live = _mm256_andnot_si256(escaped, v.live);
}

// The types whose step is one doubled product and the two squares.
template <int Type>
constexpr bool HasQuadraticStep = Type == Julia || Type == Mandelbrot || Type == Manowar ||
                                  Type == ManowarJ || Type == Spider;

// The magnitudes of z, which the squares of one step and the product of the
// next share, and the bits of every magnitude seen (only bit 58 matters).
struct Magnitudes {
  __m256i x, y, seen;
};

// VectorStep of the quadratic types, with the squares taken from the
// magnitudes: exact as long as no magnitude has bit 58 set (|v| < 16 and
// some wrapped values), which the caller checks in `seen` afterwards. It
// neither counts nor tracks live lanes: the caller stops at the first step
// that an escape mask shows, so every lane live before has counted each step.
template <int Type>
[[gnu::always_inline]] inline void QuadraticStep(Vectors &v, Magnitudes &m, __m256i &escaped,
                                                 __m256i bailout)
{
  const __m256i xy = NegateWhere(
    ProductMagnitude<53>(m.x, _mm256_srli_epi64(m.x, 32), m.y, _mm256_srli_epi64(m.y, 32)),
    _mm256_xor_si256(v.x, v.y));
  const __m256i d = _mm256_sub_epi64(v.x2, v.y2);
  if constexpr (Type == Julia || Type == Mandelbrot) {
    v.x = _mm256_add_epi64(d, v.cx);
    v.y = _mm256_add_epi64(v.cy, xy);
  } else if constexpr (Type == Manowar || Type == ManowarJ) {
    const __m256i ny = _mm256_add_epi64(_mm256_add_epi64(v.z1y, xy), v.cy);
    const __m256i nx = _mm256_add_epi64(_mm256_add_epi64(d, v.z1x), v.cx);
    v.z1x = v.x;
    v.z1y = v.y;
    v.x = nx;
    v.y = ny;
  } else {
    static_assert(Type == Spider);
    v.x = _mm256_add_epi64(d, v.cx);
    v.y = _mm256_add_epi64(v.cy, xy);
    v.cx = _mm256_add_epi64(HalveArithmetic(v.cx), v.x);
    v.cy = _mm256_add_epi64(HalveArithmetic(v.cy), v.y);
  }
  m.x = Magnitude(v.x);
  m.y = Magnitude(v.y);
  m.seen = _mm256_or_si256(m.seen, _mm256_or_si256(m.x, m.y));
  v.x2 = SquareOfMagnitude(m.x);
  v.y2 = SquareOfMagnitude(m.y);
  escaped = _mm256_cmpgt_epi64(_mm256_add_epi64(v.x2, v.y2), bailout);
}

// The lanes' state between bursts: up to MaxGroups vectors of four lanes.
// Three vectors keep the multiplier busy while each waits for its products.
constexpr int MaxGroups = 3;

struct Lanes {
  alignas(32) int64_t x[MaxGroups][LaneCount], y[MaxGroups][LaneCount];
  alignas(32) int64_t x2[MaxGroups][LaneCount], y2[MaxGroups][LaneCount];
  alignas(32) int64_t cx[MaxGroups][LaneCount], cy[MaxGroups][LaneCount];
  alignas(32) int64_t z1x[MaxGroups][LaneCount], z1y[MaxGroups][LaneCount];
  alignas(32) int64_t n[MaxGroups][LaneCount], live[MaxGroups][LaneCount];
  int pixel[MaxGroups][LaneCount]; // index into the run, -1 when the lane is idle
};

inline __m256i Load(const int64_t *p)
{
  return _mm256_load_si256(reinterpret_cast<const __m256i *>(p));
}

inline void Store(int64_t *p, __m256i v)
{
  _mm256_store_si256(reinterpret_cast<__m256i *>(p), v);
}

template <int G>
void LoadVectors(const Lanes &lanes, Vectors (&v)[G])
{
  for (int g = 0; g < G; ++g) {
    v[g] = {Load(lanes.x[g]),  Load(lanes.y[g]),   Load(lanes.x2[g]),  Load(lanes.y2[g]),
            Load(lanes.cx[g]), Load(lanes.cy[g]),  Load(lanes.z1x[g]), Load(lanes.z1y[g]),
            Load(lanes.n[g]),  Load(lanes.live[g])};
  }
}

template <int G>
void StoreVectors(Lanes &lanes, const Vectors (&v)[G])
{
  for (int g = 0; g < G; ++g) {
    Store(lanes.x[g], v[g].x);
    Store(lanes.y[g], v[g].y);
    Store(lanes.x2[g], v[g].x2);
    Store(lanes.y2[g], v[g].y2);
    Store(lanes.cx[g], v[g].cx);
    Store(lanes.cy[g], v[g].cy);
    Store(lanes.z1x[g], v[g].z1x);
    Store(lanes.z1y[g], v[g].z1y);
    Store(lanes.n[g], v[g].n);
    Store(lanes.live[g], v[g].live);
  }
}

// Steps every lane until a live lane escapes or `steps` steps are done.
template <int Type, int G>
void ExactSteps(Vectors (&v)[G], uint64_t steps, __m256i bailout)
{
  int liveAtStart[G];
  for (int g = 0; g < G; ++g)
    liveAtStart[g] = _mm256_movemask_pd(_mm256_castsi256_pd(v[g].live));
  for (uint64_t s = 0; s < steps; ++s) {
    bool escaped = false;
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
      VectorStep<Type>(v[g], bailout);
      escaped |= _mm256_movemask_pd(_mm256_castsi256_pd(v[g].live)) != liveAtStart[g];
    }
    if (escaped)
      return;
  }
}

// ExactSteps with QuadraticStep. Every lane that is not idle is live at the
// start (idle lanes stay at 0 and never escape). False when a magnitude had
// bit 58 set: then the result is not exact.
template <int Type, int G>
bool QuadraticSteps(Vectors (&v)[G], uint64_t steps, __m256i bailout)
{
  Magnitudes m[G];
  __m256i escaped[G];
  for (int g = 0; g < G; ++g) {
    m[g] = {Magnitude(v[g].x), Magnitude(v[g].y), _mm256_setzero_si256()};
    escaped[g] = _mm256_setzero_si256();
  }
  uint64_t done = 0;
  while (done < steps) {
    ++done;
    int any = 0;
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
      QuadraticStep<Type>(v[g], m[g], escaped[g], bailout);
      any |= _mm256_movemask_pd(_mm256_castsi256_pd(escaped[g]));
    }
    if (any)
      break;
  }
  const __m256i bit58 = _mm256_set1_epi64x(int64_t(1) << 58);
  const __m256i stepsDone = _mm256_set1_epi64x(static_cast<int64_t>(done));
  for (int g = 0; g < G; ++g) {
    if (!_mm256_testz_si256(m[g].seen, bit58))
      return false;
    v[g].n = _mm256_add_epi64(v[g].n, _mm256_and_si256(v[g].live, stepsDone));
    v[g].live = _mm256_andnot_si256(escaped[g], v[g].live);
  }
  return true;
}

// Up to `steps` steps of every lane of the first G vectors, ending early at
// the first escape.
template <int Type, int G>
void Burst(Lanes &lanes, uint64_t steps, __m256i bailout)
{
  Vectors v[G];
  LoadVectors(lanes, v);
  if constexpr (HasQuadraticStep<Type>) {
    if (QuadraticSteps<Type, G>(v, steps, bailout)) {
      StoreVectors(lanes, v);
      return;
    }
    LoadVectors(lanes, v); // a magnitude beyond the squares' range: again, exactly
  }
  ExactSteps<Type, G>(v, steps, bailout);
  StoreVectors(lanes, v);
}

struct Run {
  const double *xs;
  double y;
  double paramRe, paramIm;
  uint32_t maxIter;
  int count;
  int next; // the first pixel not yet placed in a lane
  uint16_t *counts;
};

// Places the next pixel of the run that needs a step into lane (g, l), or
// leaves the lane idle at the end of the run. Pixels whose z[0] escapes, or
// that meet a zero limit, get their count (0) on the way.
template <int Type>
void Refill(Lanes &lanes, int g, int l, Run &run)
{
  while (run.next < run.count) {
    const int p = run.next++;
    const Fx64Orbit o = Fx64Start<Type>(run.xs[p], run.y, run.paramRe, run.paramIm);
    const int64_t x2 = Fx64Square(o.x), y2 = Fx64Square(o.y);
    if (Fx64Escapes(x2, y2) || run.maxIter == 0) {
      run.counts[p] = 0;
      continue;
    }
    lanes.x[g][l] = o.x;
    lanes.y[g][l] = o.y;
    lanes.x2[g][l] = x2;
    lanes.y2[g][l] = y2;
    lanes.cx[g][l] = o.cx;
    lanes.cy[g][l] = o.cy;
    lanes.z1x[g][l] = o.z1x;
    lanes.z1y[g][l] = o.z1y;
    lanes.n[g][l] = 0;
    lanes.live[g][l] = -1;
    lanes.pixel[g][l] = p;
    return;
  }
  // An idle lane stays at 0, inside every range.
  lanes.x[g][l] = lanes.y[g][l] = lanes.x2[g][l] = lanes.y2[g][l] = 0;
  lanes.cx[g][l] = lanes.cy[g][l] = lanes.z1x[g][l] = lanes.z1y[g][l] = 0;
  lanes.live[g][l] = 0;
  lanes.pixel[g][l] = -1;
}

// Moves lane (fg, fl) into the idle lane (tg, tl).
void MoveLane(Lanes &lanes, int fg, int fl, int tg, int tl)
{
  int64_t(*fields[])[LaneCount] = {lanes.x,  lanes.y,   lanes.x2,  lanes.y2, lanes.cx,
                                   lanes.cy, lanes.z1x, lanes.z1y, lanes.n,  lanes.live};
  for (int64_t(*field)[LaneCount] : fields) {
    field[tg][tl] = field[fg][fl];
    field[fg][fl] = 0;
  }
  lanes.pixel[tg][tl] = lanes.pixel[fg][fl];
  lanes.pixel[fg][fl] = -1;
}

// After the last pixel of the run has been placed: gathers the busy lanes
// into as few vectors as they fill, so that the vectors no longer needed
// stop costing steps. Returns that number of vectors.
int GatherLanes(Lanes &lanes, int groups)
{
  int busy = 0;
  for (int g = 0; g < groups; ++g)
    for (int l = 0; l < LaneCount; ++l)
      busy += lanes.pixel[g][l] >= 0;
  const int needed = (busy + LaneCount - 1) / LaneCount;
  int to = 0; // the next lane slot of the first `needed` vectors to look at
  for (int from = needed * LaneCount; from < groups * LaneCount; ++from) {
    if (lanes.pixel[from / LaneCount][from % LaneCount] < 0)
      continue;
    while (lanes.pixel[to / LaneCount][to % LaneCount] >= 0)
      ++to;
    MoveLane(lanes, from / LaneCount, from % LaneCount, to / LaneCount, to % LaneCount);
  }
  return needed;
}

template <int Type>
void Fixed64RunAvx2(const double *xs, double y, double paramRe, double paramIm, uint32_t maxIter,
                    int count, uint16_t *counts)
{
  Lanes lanes = {};
  Run run = {xs, y, paramRe, paramIm, maxIter, count, 0, counts};
  const __m256i bailout = _mm256_set1_epi64x(fx64Bailout);
  int groups = MaxGroups;
  for (int g = 0; g < groups; ++g)
    for (int l = 0; l < LaneCount; ++l)
      Refill<Type>(lanes, g, l, run);
  for (;;) {
    if (run.next == run.count)
      groups = GatherLanes(lanes, groups);
    if (groups == 0)
      return;
    // The burst stops at the nearest limit of a busy lane.
    uint64_t steps = UINT64_MAX;
    for (int g = 0; g < groups; ++g) {
      for (int l = 0; l < LaneCount; ++l) {
        if (lanes.pixel[g][l] < 0)
          continue;
        const uint64_t left = maxIter - static_cast<uint64_t>(lanes.n[g][l]);
        if (left < steps)
          steps = left;
      }
    }
    static_assert(MaxGroups == 3);
    if (groups == 3)
      Burst<Type, 3>(lanes, steps, bailout);
    else if (groups == 2)
      Burst<Type, 2>(lanes, steps, bailout);
    else
      Burst<Type, 1>(lanes, steps, bailout);
    for (int g = 0; g < groups; ++g) {
      for (int l = 0; l < LaneCount; ++l) {
        const int p = lanes.pixel[g][l];
        if (p < 0)
          continue;
        const uint64_t n = static_cast<uint64_t>(lanes.n[g][l]);
        if (lanes.live[g][l] == 0 || n >= maxIter) {
          counts[p] = static_cast<uint16_t>(n);
          Refill<Type>(lanes, g, l, run);
        }
      }
    }
  }
}

typedef void (*Fixed64Run)(const double *xs, double y, double paramRe, double paramIm,
                           uint32_t maxIter, int count, uint16_t *counts);

const Fixed64Run avx2Runs[FractalTypeCount] = {
  Fixed64RunAvx2<BarnsleyJ1>, Fixed64RunAvx2<BarnsleyM1>, Fixed64RunAvx2<Julia>,
  Fixed64RunAvx2<Julia4>,     Fixed64RunAvx2<Mandelbrot>, Fixed64RunAvx2<Manowar>,
  Fixed64RunAvx2<ManowarJ>,   Fixed64RunAvx2<Spider>,
};

} // namespace

void Fixed64RowAvx2(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                    uint32_t maxIter, int count, uint16_t *counts)
{
  avx2Runs[type](xs, y, paramRe, paramIm, maxIter, count, counts);
}

void Fx64LanesAvx2(const int64_t a[4], const int64_t b[4], Fx64LaneResults *results)
{
  const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a));
  const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b));
  const Operand sa = Split(va), sb = Split(vb);
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(results->mul), Mul(sa, sb));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(results->mul2), Mul2(sa, sb));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(results->square), Square(va));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(results->half), HalveArithmetic(va));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(results->squareOfMagnitude),
                      SquareOfMagnitude(sa.magnitude));
}

#else

// Built for a processor family without AVX2: never chosen at run time, but
// defined so that the program links.
void Fixed64RowAvx2(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                    uint32_t maxIter, int count, uint16_t *counts)
{
  Fixed64RowPortable(type, xs, y, paramRe, paramIm, maxIter, count, counts);
}

void Fx64LanesAvx2(const int64_t a[4], const int64_t b[4], Fx64LaneResults *results)
{
  for (int l = 0; l < 4; ++l) {
    results->mul[l] = Fx64Mul(a[l], b[l]);
    results->mul2[l] = Fx64Mul2(a[l], b[l]);
    results->square[l] = Fx64Square(a[l]);
    results->half[l] = a[l] >> 1;
    results->squareOfMagnitude[l] = Fx64Square(a[l]);
  }
}

#endif
