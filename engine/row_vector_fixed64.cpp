// The vector row kernels of the Fixed64 format, written once over Google
// Highway and compiled for every instruction set the build targets (see
// engine/row_vector.cpp). Every lane follows one pixel's orbit with exactly
// the operations, grouping and order of the scalar core, so its counts are
// the per-pixel kernels'. Integer arithmetic only: sums wrap as the
// scalar core's do.
#include <atomic>
#include <cstdint>

#include "engine/fx64_orbit.h"
#include "engine/row_kernels_internal.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/row_vector_fixed64.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "engine/row_vector_fields-inl.h"
#include "engine/row_vector_lanes-inl.h"

// The one-lane fallback targets that Highway always builds are not used:
// the portable kernels stand in for them.
#if HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128

HWY_BEFORE_NAMESPACE();
namespace kovra {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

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
  double paramRe, paramIm;
  uint32_t maxIter;

  Orbit Start(const StreamRow &row, int k) const
  {
    return Fx64Start<Type>(xs[k], row.y, paramRe, paramIm);
  }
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

template <int Type, int Vectors>
bool Fixed64RowsOf(const double *xs, double paramRe, double paramIm, uint32_t maxIter,
                   const RowStream &stream, const std::atomic<bool> *stop)
{
  return CountRowsInLanes<Vectors>(Fixed64Ops<Type>{xs, paramRe, paramIm, maxIter}, maxIter,
                                   stream, stop);
}

typedef bool (*DoubleRowsKernel)(const double *xs, double paramRe, double paramIm,
                                 uint32_t maxIter, const RowStream &stream,
                                 const std::atomic<bool> *stop);
// Vectors side by side per type: enough to hide the latency of a step's
// chain, few enough to keep the state in registers (measured with AVX2).
const DoubleRowsKernel fixed64Rows[FractalTypeCount] = {
  Fixed64RowsOf<BarnsleyJ1, 3>, Fixed64RowsOf<BarnsleyM1, 3>, Fixed64RowsOf<Julia, 3>,
  Fixed64RowsOf<Julia4, 3>,     Fixed64RowsOf<Mandelbrot, 3>, Fixed64RowsOf<Manowar, 3>,
  Fixed64RowsOf<ManowarJ, 3>,   Fixed64RowsOf<Spider, 3>,
};

bool Fixed64Rows(int32_t type, const double *xs, double paramRe, double paramIm,
                 uint32_t maxIter, const RowStream &stream, const std::atomic<bool> *stop)
{
  return fixed64Rows[type](xs, paramRe, paramIm, maxIter, stream, stop);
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

}  // namespace HWY_NAMESPACE
}  // namespace kovra
HWY_AFTER_NAMESPACE();

#endif  // not a one-lane fallback
