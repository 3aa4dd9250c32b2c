// The vector row kernels of the three number formats, written once over
// Google Highway and compiled for every instruction set the build targets
// (AVX-512, AVX2 and SSE4 on x86, NEON on ARM); the processor's best is
// chosen at run time (engine/row_kernels.cpp).
//
// Every lane follows one pixel's orbit with exactly the operations, grouping
// and order of the scalar core, so its counts are the per-pixel kernels'.
// The file is built with -ffp-contract=off: the targets' pragmas allow FMA,
// and a fused multiply-add rounds differently. Several vectors run side by
// side so that their chains of dependent operations overlap; the lanes are
// scheduled by engine/row_vector_lanes-inl.h.
#include <atomic>
#include <cstdint>

#include "engine/fx64_orbit.h"
#include "engine/kernels_fixed32_core.h"
#include "engine/kernels_floating_core.h"
#include "engine/row_kernels_internal.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/row_vector.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "engine/row_vector_lanes-inl.h"

// The one-lane fallback targets that Highway always builds are not used:
// the portable kernels stand in for them.
#if HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128

HWY_BEFORE_NAMESPACE();
namespace kovra {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Loads the lane fields that a type's state needs, stores those its steps
// change.
template <int Type, class D, class State, class Fields>
HWY_INLINE void LoadFields(D d, const Fields &f, size_t i, State &v)
{
  v.x = hn::Load(d, f.x + i);
  v.y = hn::Load(d, f.y + i);
  v.cx = hn::Load(d, f.cx + i);
  v.cy = hn::Load(d, f.cy + i);
  v.z1x = hn::Load(d, f.z1x + i);
  v.z1y = hn::Load(d, f.z1y + i);
}

template <int Type, class D, class State, class Fields>
HWY_INLINE void StoreFields(D d, const State &v, Fields &f, size_t i)
{
  hn::Store(v.x, d, f.x + i);
  hn::Store(v.y, d, f.y + i);
  if constexpr (Type == Spider) {
    hn::Store(v.cx, d, f.cx + i);
    hn::Store(v.cy, d, f.cy + i);
  }
  if constexpr (Type == Manowar || Type == ManowarJ) {
    hn::Store(v.z1x, d, f.z1x + i);
    hn::Store(v.z1y, d, f.z1y + i);
  }
}

// The lanes whose whole state equals the saved one, bit for bit.
template <int Type, class D, class State, class Fields>
HWY_INLINE hn::Mask<D> SameFields(D d, const State &v, const Fields &s, size_t i)
{
  const hn::RebindToSigned<D> di;
  auto same = hn::And(hn::Eq(hn::BitCast(di, v.x), hn::BitCast(di, hn::Load(d, s.x + i))),
                      hn::Eq(hn::BitCast(di, v.y), hn::BitCast(di, hn::Load(d, s.y + i))));
  if constexpr (Type == Spider) {
    same = hn::And(same, hn::Eq(hn::BitCast(di, v.cx), hn::BitCast(di, hn::Load(d, s.cx + i))));
    same = hn::And(same, hn::Eq(hn::BitCast(di, v.cy), hn::BitCast(di, hn::Load(d, s.cy + i))));
  }
  if constexpr (Type == Manowar || Type == ManowarJ) {
    same = hn::And(same, hn::Eq(hn::BitCast(di, v.z1x), hn::BitCast(di, hn::Load(d, s.z1x + i))));
    same = hn::And(same, hn::Eq(hn::BitCast(di, v.z1y), hn::BitCast(di, hn::Load(d, s.z1y + i))));
  }
  return hn::RebindMask(d, same);
}

// ---------------------------------------------------------------- Floating
//
// The flag of a lane is the largest x^2 + y^2 of the burst: a NaN sum leaves
// it unchanged, as a NaN never passes the scalar test "> 4", so the lanes
// above 4 are exactly those that escaped.

template <int Type>
struct FloatingOps {
  using T = double;
  using Orbit = FloatingOrbit;
  using D = hn::ScalableTag<double>;
  using V = hn::Vec<D>;
  struct State {
    V x, y, cx, cy, z1x, z1y;
    V largest;
  };
  struct Consts {
    V two, one, half, bound;
  };

  const double *xs;
  double y, paramRe, paramIm;
  uint32_t maxIter;

  Orbit Start(int p) const { return FloatingStart<Type>(xs[p], y, paramRe, paramIm); }
  // z[0] escapes (a NaN start too), or the limit 0 gives every pixel 0.
  bool Settled(const Orbit &o) const { return FloatingStartEscapes(o) || maxIter == 0; }

  static uint32_t Replay(Orbit &o, uint32_t tests)
  {
    FloatingSquares(o);
    for (uint32_t e = 0; e < tests; ++e) {
      if (FloatingEscapes(o))
        return e;
      FloatingAdvance<Type>(o);
    }
    return tests;
  }

  static Consts MakeConsts(D d)
  {
    Consts k{hn::Set(d, 2.0), hn::Set(d, 1.0), hn::Set(d, 0.5), hn::Set(d, escapeBound)};
#if HWY_ARCH_X86
    // 2.0 hidden from the optimiser, so that the doublings stay multiplies
    // (the same value as an addition would give) and share the load evenly
    // between the multiply and the add units.
    __asm__("" : "+v"(k.two.raw));
#endif
    return k;
  }

  template <class Fields>
  static void Load(D d, const Fields &f, size_t i, State &v) { LoadFields<Type>(d, f, i, v); }
  template <class Fields>
  static void Store(D d, const State &v, Fields &f, size_t i) { StoreFields<Type>(d, v, f, i); }
  static void Begin(D d, State &v) { v.largest = hn::Zero(d); }

  // One test and one update, as the scalar core does them.
  static HWY_INLINE void Step(D d, State &v, const Consts &k)
  {
    const V x = v.x, y = v.y;
    const V x2 = hn::Mul(x, x);
    const V y2 = hn::Mul(y, y);
    const V sum = hn::Add(x2, y2);
#if HWY_ARCH_X86
    // maxpd gives its second operand when the first is a NaN.
    v.largest = hn::Max(sum, v.largest);
#else
    v.largest = hn::IfThenElse(hn::Gt(sum, v.largest), sum, v.largest);
#endif
    if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
      // x >= 0 is an ordered compare: a NaN takes x + 1, as in the scalar core.
      const V xs = hn::IfThenElse(hn::Ge(x, hn::Zero(d)), hn::Sub(x, k.one), hn::Add(x, k.one));
      if constexpr (Type == BarnsleyJ1)
        v.y = hn::Add(hn::Mul(xs, v.cy), hn::Mul(y, v.cx));
      else
        v.y = hn::Add(hn::Mul(y, v.cx), hn::Mul(xs, v.cy));
      v.x = hn::Sub(hn::Mul(xs, v.cx), hn::Mul(y, v.cy));
    } else if constexpr (Type == Julia4) {
      const V b = hn::Mul(hn::Mul(y, x), k.two);
      const V a = hn::Sub(x2, y2);
      v.y = hn::Add(hn::Mul(hn::Mul(b, a), k.two), v.cy);
      v.x = hn::Add(hn::Sub(hn::Mul(a, a), hn::Mul(b, b)), v.cx);
    } else if constexpr (Type == Manowar || Type == ManowarJ) {
      v.y = hn::Add(hn::Add(hn::Mul(hn::Mul(y, x), k.two), v.z1y), v.cy);
      v.x = hn::Add(hn::Add(hn::Sub(x2, y2), v.z1x), v.cx);
      v.z1x = x;
      v.z1y = y;
    } else {
      v.y = hn::Add(hn::Mul(hn::Mul(y, x), k.two), v.cy);
      v.x = hn::Add(hn::Sub(x2, y2), v.cx);
      if constexpr (Type == Spider) {
        v.cx = hn::Add(hn::Mul(v.cx, k.half), v.x);
        v.cy = hn::Add(hn::Mul(v.cy, k.half), v.y);
      }
    }
  }

  static hn::Mask<D> Flagged(D d, const State &v) { return hn::Gt(v.largest, hn::Set(d, escapeBound)); }
  template <class Fields>
  static hn::Mask<D> Same(D d, const State &v, const Fields &s, size_t i)
  {
    return SameFields<Type>(d, v, s, i);
  }
};

// ---------------------------------------------------------------- Fixed32
//
// 32-bit lanes. MulEven forms the exact 64-bit products of the even lanes;
// the odd lanes are moved down first. A product shifted right by k <= 32 and
// cut to 32 bits is bits k .. k+31 of the product, which a logical shift
// reaches as well as an arithmetic one. The flag is the largest value the
// test compares with the bound (a signed 32-bit maximum, exact).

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

template <int Type>
struct Fixed32Ops {
  using T = int32_t;
  using Orbit = Fixed32Orbit;
  using D = hn::ScalableTag<int32_t>;
  using V = hn::Vec<D>;
  using D64 = hn::Repartition<int64_t, D>;
  using DU64 = hn::Repartition<uint64_t, D>;
  using V64 = hn::Vec<D64>;
  struct State {
    V x, y, cx, cy, z1x, z1y;
    V largest;
  };
  struct Consts {
    V one, minusOne, bound;
  };
  // The exact 64-bit products of the even lanes and of the odd lanes.
  struct Products {
    V64 even, odd;
  };

  const int32_t *xs;
  int32_t y;
  FixedParameter param;

  Orbit Start(int p) const { return Fixed32Start<Type>(xs[p], y, param); }
  // The lanes test z[0] themselves.
  bool Settled(const Orbit &) const { return false; }

  static uint32_t Replay(Orbit &o, uint32_t tests)
  {
    for (uint32_t e = 0; e < tests; ++e) {
      if (Fixed32Escapes<Type>(o))
        return e;
      Fixed32Advance<Type>(o);
    }
    return tests;
  }

  static Consts MakeConsts(D d)
  {
    return {hn::Set(d, Fx32One24), hn::Set(d, -1), hn::Set(d, Fixed32Bound<Type>())};
  }

  template <class Fields>
  static void Load(D d, const Fields &f, size_t i, State &v) { LoadFields<Type>(d, f, i, v); }
  template <class Fields>
  static void Store(D d, const State &v, Fields &f, size_t i) { StoreFields<Type>(d, v, f, i); }
  static void Begin(D d, State &v) { v.largest = hn::Set(d, INT32_MIN); }

  static HWY_INLINE V OddLanes(V a)
  {
    const DU64 du64;
    return hn::BitCast(D(), hn::ShiftRight<32>(hn::BitCast(du64, a)));
  }
  // a and b with ao and bo their odd lanes moved down.
  static HWY_INLINE Products Multiply(V a, V ao, V b, V bo)
  {
    return {hn::MulEven(a, b), hn::MulEven(ao, bo)};
  }
  static HWY_INLINE Products Sum(Products p, Products q)
  {
    return {hn::Add(p.even, q.even), hn::Add(p.odd, q.odd)};
  }
  // floor(w / 2^K) cut to 32 bits for every product, back in its lane.
  template <int K>
  static HWY_INLINE V Shifted(Products p)
  {
    static_assert(K >= 1 && K <= 32, "the result must lie within the 64-bit product");
    const D d;
    const DU64 du64;
    const V odd = hn::BitCast(d, hn::ShiftLeft<32 - K>(hn::BitCast(du64, p.odd)));
    const V even = hn::BitCast(d, hn::ShiftRight<K>(hn::BitCast(du64, p.even)));
    return hn::OddEven(odd, even);
  }
  // The upper 32 bits of every 64-bit sum, back in its lane.
  static HWY_INLINE V UpperWords(Products p)
  {
    const D d;
    const DU64 du64;
    return hn::OddEven(hn::BitCast(d, p.odd),
                       hn::BitCast(d, hn::ShiftRight<32>(hn::BitCast(du64, p.even))));
  }

  static HWY_INLINE void Step(D d, State &v, const Consts &k)
  {
    const V x = v.x, y = v.y;
    const V xo = OddLanes(x), yo = OddLanes(y);
    if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
      const Products s = Sum(Multiply(x, xo, x, xo), Multiply(y, yo, y, yo));
      v.largest = hn::Max(v.largest, UpperWords(s));
      const V xs = hn::IfThenElse(hn::Gt(x, k.minusOne), hn::Sub(x, k.one), hn::Add(x, k.one));
      const V ny = hn::Sub(hn::Zero(d), y);
      const V xso = OddLanes(xs), nyo = OddLanes(ny);
      const V cxo = OddLanes(v.cx), cyo = OddLanes(v.cy);
      v.y = Shifted<24>(Sum(Multiply(y, yo, v.cx, cxo), Multiply(xs, xso, v.cy, cyo)));
      v.x = Shifted<24>(Sum(Multiply(xs, xso, v.cx, cxo), Multiply(ny, nyo, v.cy, cyo)));
    } else if constexpr (Type == Julia4) {
      const V x2 = Shifted<22>(Multiply(x, xo, x, xo));
      const V y2 = Shifted<22>(Multiply(y, yo, y, yo));
      v.largest = hn::Max(v.largest, hn::Add(x2, y2));
      const V a = hn::Sub(x2, y2);
      const V b = Shifted<21>(Multiply(x, xo, y, yo));
      const V nb = hn::Sub(hn::Zero(d), b);
      const V ao = OddLanes(a), bo = OddLanes(b), nbo = OddLanes(nb);
      v.x = hn::Add(Shifted<22>(Sum(Multiply(a, ao, a, ao), Multiply(b, bo, nb, nbo))), v.cx);
      v.y = hn::Add(Shifted<21>(Multiply(a, ao, b, bo)), v.cy);
    } else {
      const V x2 = Shifted<24>(Multiply(x, xo, x, xo));
      const V y2 = Shifted<24>(Multiply(y, yo, y, yo));
      v.largest = hn::Max(v.largest, hn::Add(x2, y2));
      const V xy2 = Shifted<23>(Multiply(x, xo, y, yo));
      if constexpr (Type == Manowar || Type == ManowarJ) {
        v.x = hn::Add(hn::Add(hn::Sub(x2, y2), v.z1x), v.cx);
        v.y = hn::Add(hn::Add(xy2, v.z1y), v.cy);
        v.z1x = x;
        v.z1y = y;
      } else {
        // Julia, Mandelbrot and Spider; Spider then moves c, halving it with
        // an arithmetic shift.
        v.y = hn::Add(xy2, v.cy);
        v.x = hn::Add(hn::Sub(x2, y2), v.cx);
        if constexpr (Type == Spider) {
          v.cx = hn::Add(v.x, hn::ShiftRight<1>(v.cx));
          v.cy = hn::Add(v.y, hn::ShiftRight<1>(v.cy));
        }
      }
    }
  }

  static hn::Mask<D> Flagged(D d, const State &v) { return hn::Gt(v.largest, hn::Set(d, Fixed32Bound<Type>())); }
  template <class Fields>
  static hn::Mask<D> Same(D d, const State &v, const Fields &s, size_t i)
  {
    return SameFields<Type>(d, v, s, i);
  }
};

// ---------------------------------------------------------------- Fixed64
//
// 64-bit lanes; the products in sign and magnitude from three 32 x 32 ->
// 64-bit partial products, as the scalar routines form them. The squares of
// z are taken from its magnitudes, which the next product shares: that is
// exact while a magnitude stays below 2^58. The flag is the bitwise or of
// x^2 + y^2, |x| and |y| over the burst, raised when it reaches 2^56: it is
// set in every lane that escaped (x^2 + y^2 > 2^56) and in every lane whose
// squares might not be exact, and the replay sorts them out.

template <int Type>
struct Fixed64Ops {
  using T = int64_t;
  using Orbit = Fx64Orbit;
  using D = hn::ScalableTag<int64_t>;
  using V = hn::Vec<D>;
  using DU = hn::RebindToUnsigned<D>;
  using VU = hn::Vec<DU>;
  using DU32 = hn::Repartition<uint32_t, D>;
  struct State {
    V x, y, cx, cy, z1x, z1y;
    VU seen;
  };
  struct Consts {
    V one;
    VU low27;
  };

  const double *xs;
  double y, paramRe, paramIm;
  uint32_t maxIter;

  Orbit Start(int p) const { return Fx64Start<Type>(xs[p], y, paramRe, paramIm); }
  bool Settled(const Orbit &o) const
  {
    return Fx64Escapes(Fx64Square(o.x), Fx64Square(o.y)) || maxIter == 0;
  }

  static uint32_t Replay(Orbit &o, uint32_t tests)
  {
    int64_t x2 = Fx64Square(o.x), y2 = Fx64Square(o.y);
    for (uint32_t e = 0; e < tests; ++e) {
      if (Fx64Escapes(x2, y2))
        return e;
      Fx64Step<Type>(o, x2, y2);
    }
    return tests;
  }

  static Consts MakeConsts(D d)
  {
    return {hn::Set(d, Fx64One), hn::Set(DU(), (uint64_t(1) << 27) - 1)};
  }

  template <class Fields>
  static void Load(D d, const Fields &f, size_t i, State &v) { LoadFields<Type>(d, f, i, v); }
  template <class Fields>
  static void Store(D d, const State &v, Fields &f, size_t i) { StoreFields<Type>(d, v, f, i); }
  static void Begin(D, State &v) { v.seen = hn::Zero(DU()); }

  // The magnitude as an unsigned value: INT64_MIN gives 2^63.
  static HWY_INLINE VU Magnitude(V v) { return hn::BitCast(DU(), hn::IfNegativeThenElse(v, hn::Neg(v), v)); }
  // The products of the low 32-bit words.
  static HWY_INLINE VU LowProducts(VU a, VU b)
  {
    const DU32 du32;
    return hn::MulEven(hn::BitCast(du32, a), hn::BitCast(du32, b));
  }
  // The partial sum ah*bh*2^64 + (ah*bl + al*bh)*2^32 shifted right by
  // Shift, cut to 64 bits. The magnitudes are at most 2^63, so ah, bh <=
  // 2^31 and the cross sum stays below 2^64: it never carries.
  template <int Shift>
  static HWY_INLINE VU ProductMagnitude(VU ma, VU mb)
  {
    const VU ha = hn::ShiftRight<32>(ma), hb = hn::ShiftRight<32>(mb);
    const VU cross = hn::Add(LowProducts(ha, mb), LowProducts(ma, hb));
    return hn::Add(hn::ShiftLeft<64 - Shift>(LowProducts(ha, hb)), hn::ShiftRight<Shift - 32>(cross));
  }
  // The magnitude with the sign: negative where the top bit of sign is set.
  static HWY_INLINE V WithSign(VU magnitude, V sign)
  {
    const V m = hn::BitCast(D(), magnitude);
    return hn::IfNegativeThenElse(sign, hn::Neg(m), m);
  }
  template <int Shift>
  static HWY_INLINE V Product(V a, V b)
  {
    return WithSign(ProductMagnitude<Shift>(Magnitude(a), Magnitude(b)), hn::Xor(a, b));
  }
  // Fx64Square for every value.
  static HWY_INLINE V Square(V a)
  {
    const VU s = Magnitude(hn::ShiftLeft<5>(a));
    const VU sh = hn::ShiftRight<32>(s);
    return hn::BitCast(D(), hn::Add(LowProducts(sh, sh), hn::ShiftRight<31>(LowProducts(sh, s))));
  }
  // Fx64Square(a) from m = |a|, exact while m < 2^58: then a << 5 is
  // +-(m << 5) with m << 5 below 2^63, whose high word is m >> 27 and whose
  // low word is 32 * (m mod 2^27).
  static HWY_INLINE V SquareOfMagnitude(VU m, const Consts &k)
  {
    const VU sh = hn::ShiftRight<27>(m);
    const VU t = hn::And(m, k.low27);
    return hn::BitCast(D(), hn::Add(LowProducts(sh, sh), hn::ShiftRight<26>(LowProducts(sh, t))));
  }

  static HWY_INLINE void Step(D, State &v, const Consts &k)
  {
    const V x = v.x, y = v.y;
    const VU mx = Magnitude(x), my = Magnitude(y);
    const V x2 = SquareOfMagnitude(mx, k);
    const V y2 = SquareOfMagnitude(my, k);
    v.seen = hn::Or(v.seen, hn::Or(hn::BitCast(DU(), hn::Add(x2, y2)), hn::Or(mx, my)));
    if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
      // x - 1 where x >= 0, x + 1 where x < 0
      const V xs = hn::IfNegativeThenElse(x, hn::Add(x, k.one), hn::Sub(x, k.one));
      const V nx = hn::Sub(Product<54>(xs, v.cx), Product<54>(y, v.cy));
      v.y = hn::Add(Product<54>(xs, v.cy), Product<54>(y, v.cx));
      v.x = nx;
    } else {
      const V xy = WithSign(ProductMagnitude<53>(mx, my), hn::Xor(x, y));
      const V d = hn::Sub(x2, y2);
      if constexpr (Type == Julia4) {
        v.y = hn::Add(v.cy, Product<53>(d, xy));
        v.x = hn::Add(hn::Sub(Square(d), Square(xy)), v.cx);
      } else if constexpr (Type == Manowar || Type == ManowarJ) {
        const V ny = hn::Add(hn::Add(v.z1y, xy), v.cy);
        const V nx = hn::Add(hn::Add(d, v.z1x), v.cx);
        v.z1x = x;
        v.z1y = y;
        v.x = nx;
        v.y = ny;
      } else {
        v.x = hn::Add(d, v.cx);
        v.y = hn::Add(v.cy, xy);
        if constexpr (Type == Spider) {
          v.cx = hn::Add(hn::ShiftRight<1>(v.cx), v.x);
          v.cy = hn::Add(hn::ShiftRight<1>(v.cy), v.y);
        }
      }
    }
  }

  static hn::Mask<D> Flagged(D d, const State &v)
  {
    const DU du;
    return hn::RebindMask(d, hn::Ne(hn::ShiftRight<56>(v.seen), hn::Zero(du)));
  }
  template <class Fields>
  static hn::Mask<D> Same(D d, const State &v, const Fields &s, size_t i)
  {
    return SameFields<Type>(d, v, s, i);
  }
};

// ---------------------------------------------------------------- entries

template <int Type, int Vectors>
bool FloatingRowOf(const double *xs, double y, double paramRe, double paramIm, uint32_t maxIter,
                   int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  // The scalar core tests z[0] .. z[maxIter]; the lanes make the tests up to
  // z[maxIter - 1], as z[maxIter] gets the count maxIter whether it escapes
  // or not.
  return CountRowInLanes<Vectors>(FloatingOps<Type>{xs, y, paramRe, paramIm, maxIter}, maxIter,
                                  count, counts, stop);
}

template <int Type, int Vectors>
bool Fixed64RowOf(const double *xs, double y, double paramRe, double paramIm, uint32_t maxIter,
                  int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  return CountRowInLanes<Vectors>(Fixed64Ops<Type>{xs, y, paramRe, paramIm, maxIter}, maxIter,
                                  count, counts, stop);
}

template <int Type, int Vectors>
bool Fixed32RowOf(const int32_t *xs, int32_t y, FixedParameter param, uint32_t maxIter, int count,
                  uint16_t *counts, const std::atomic<bool> *stop)
{
  // The scalar core tests z[0] .. z[maxIter - 1], and z[0] even when the
  // limit is 0.
  const uint32_t tests = maxIter == 0 ? 1 : maxIter;
  return CountRowInLanes<Vectors>(Fixed32Ops<Type>{xs, y, param}, tests, count, counts, stop);
}

typedef bool (*DoubleRowKernel)(const double *xs, double y, double paramRe, double paramIm,
                                uint32_t maxIter, int count, uint16_t *counts,
                                const std::atomic<bool> *stop);
typedef bool (*Fixed32RowKernel)(const int32_t *xs, int32_t y, FixedParameter param,
                                 uint32_t maxIter, int count, uint16_t *counts,
                                 const std::atomic<bool> *stop);

// Vectors side by side per type: enough to hide the latency of a step's
// chain, few enough to keep the state in registers (measured with AVX2).
const DoubleRowKernel floatingRows[FractalTypeCount] = {
  FloatingRowOf<BarnsleyJ1, 3>, FloatingRowOf<BarnsleyM1, 4>, FloatingRowOf<Julia, 4>,
  FloatingRowOf<Julia4, 5>,     FloatingRowOf<Mandelbrot, 5>, FloatingRowOf<Manowar, 4>,
  FloatingRowOf<ManowarJ, 4>,   FloatingRowOf<Spider, 4>,
};
const DoubleRowKernel fixed64Rows[FractalTypeCount] = {
  Fixed64RowOf<BarnsleyJ1, 3>, Fixed64RowOf<BarnsleyM1, 3>, Fixed64RowOf<Julia, 3>,
  Fixed64RowOf<Julia4, 3>,     Fixed64RowOf<Mandelbrot, 3>, Fixed64RowOf<Manowar, 3>,
  Fixed64RowOf<ManowarJ, 3>,   Fixed64RowOf<Spider, 3>,
};
const Fixed32RowKernel fixed32Rows[FractalTypeCount] = {
  Fixed32RowOf<BarnsleyJ1, 2>, Fixed32RowOf<BarnsleyM1, 3>, Fixed32RowOf<Julia, 3>,
  Fixed32RowOf<Julia4, 4>,     Fixed32RowOf<Mandelbrot, 4>, Fixed32RowOf<Manowar, 3>,
  Fixed32RowOf<ManowarJ, 3>,   Fixed32RowOf<Spider, 4>,
};

bool FloatingRows(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                  uint32_t maxIter, int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  return floatingRows[type](xs, y, paramRe, paramIm, maxIter, count, counts, stop);
}

bool Fixed64Rows(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                 uint32_t maxIter, int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  return fixed64Rows[type](xs, y, paramRe, paramIm, maxIter, count, counts, stop);
}

bool Fixed32Rows(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                 uint32_t maxIter, int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  return fixed32Rows[type](xs, y, param, maxIter, count, counts, stop);
}

void Fixed64Routines(const int64_t *a, const int64_t *b, int count, const Fx64LaneResults &out)
{
  using Ops = Fixed64Ops<Mandelbrot>;
  const Ops::D d;
  const Ops::Consts k = Ops::MakeConsts(d);
  const size_t lanes = hn::Lanes(d);
  for (size_t i = 0; i < static_cast<size_t>(count); i += lanes) {
    const size_t n = static_cast<size_t>(count) - i < lanes ? static_cast<size_t>(count) - i : lanes;
    HWY_ALIGN int64_t va[hn::MaxLanes(Ops::D())] = {}, vb[hn::MaxLanes(Ops::D())] = {};
    HWY_ALIGN int64_t r[5][hn::MaxLanes(Ops::D())];
    for (size_t l = 0; l < n; ++l) {
      va[l] = a[i + l];
      vb[l] = b[i + l];
    }
    const Ops::V x = hn::Load(d, va), y = hn::Load(d, vb);
    hn::Store(Ops::Product<54>(x, y), d, r[0]);
    hn::Store(Ops::Product<53>(x, y), d, r[1]);
    hn::Store(Ops::Square(x), d, r[2]);
    hn::Store(hn::ShiftRight<1>(x), d, r[3]);
    hn::Store(Ops::SquareOfMagnitude(Ops::Magnitude(x), k), d, r[4]);
    for (size_t l = 0; l < n; ++l) {
      out.mul[i + l] = r[0][l];
      out.mul2[i + l] = r[1][l];
      out.square[i + l] = r[2][l];
      out.half[i + l] = r[3][l];
      out.squareOfMagnitude[i + l] = r[4][l];
    }
  }
}

const VectorRowKernels rowKernels = {FloatingRows, Fixed64Rows, Fixed32Rows, Fixed64Routines};

}  // namespace HWY_NAMESPACE
}  // namespace kovra
HWY_AFTER_NAMESPACE();

#endif  // not a one-lane fallback

#if HWY_ONCE

namespace {

// The Highway target of a set; 0 for a set this build has no target for.
int64_t TargetOf(RowKernelSet set)
{
  switch (set) {
#if HWY_TARGETS & HWY_AVX3
  case RowKernelSet::Avx512:
    return HWY_AVX3;
#endif
#if HWY_TARGETS & HWY_AVX2
  case RowKernelSet::Avx2:
    return HWY_AVX2;
#endif
#if HWY_TARGETS & HWY_SSE4
  case RowKernelSet::Sse4:
    return HWY_SSE4;
#endif
#if HWY_TARGETS & HWY_NEON
  case RowKernelSet::Neon:
    return HWY_NEON;
#endif
  default:
    return 0;
  }
}

} // namespace

const VectorRowKernels *VectorRowKernelsOf(RowKernelSet set)
{
  switch (set) {
#if HWY_TARGETS & HWY_AVX3
  case RowKernelSet::Avx512:
    return &kovra::N_AVX3::rowKernels;
#endif
#if HWY_TARGETS & HWY_AVX2
  case RowKernelSet::Avx2:
    return &kovra::N_AVX2::rowKernels;
#endif
#if HWY_TARGETS & HWY_SSE4
  case RowKernelSet::Sse4:
    return &kovra::N_SSE4::rowKernels;
#endif
#if HWY_TARGETS & HWY_NEON
  case RowKernelSet::Neon:
    return &kovra::N_NEON::rowKernels;
#endif
  default:
    return nullptr;
  }
}

bool ProcessorRunsVectorSet(RowKernelSet set)
{
  const int64_t target = TargetOf(set);
  return target != 0 && (hwy::SupportedTargets() & target) != 0;
}

#endif  // HWY_ONCE
