// The vector row kernels of the Fixed32 format, written once over Google
// Highway and compiled for every instruction set the build targets (see
// engine/row_vector.cpp). Every lane follows one pixel's orbit with exactly
// the operations, grouping and order of the scalar core, so its counts are
// the per-pixel kernels'. Integer arithmetic only: sums wrap as the
// scalar core's do.
#include <atomic>
#include <cstdint>

#include "engine/kernels_fixed32_core.h"
#include "engine/row_kernels_internal.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/row_vector_fixed32.cpp"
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
  FixedParameter param;

  Orbit Start(const StreamRow &row, int k) const
  {
    return Fixed32Start<Type>(xs[k], row.fixedY, param);
  }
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

template <int Type, int Vectors>
bool Fixed32RowsOf(const int32_t *xs, FixedParameter param, uint32_t maxIter,
                   const RowStream &stream, const std::atomic<bool> *stop)
{
  // The scalar core tests z[0] .. z[maxIter - 1], and z[0] even when the
  // limit is 0.
  const uint32_t tests = maxIter == 0 ? 1 : maxIter;
  return CountRowsInLanes<Vectors>(Fixed32Ops<Type>{xs, param}, tests, stream, stop);
}

typedef bool (*Fixed32RowsKernel)(const int32_t *xs, FixedParameter param, uint32_t maxIter,
                                  const RowStream &stream, const std::atomic<bool> *stop);

// Vectors side by side per type: enough to hide the latency of a step's
// chain, few enough to keep the state in registers (measured with AVX2).
const Fixed32RowsKernel fixed32Rows[FractalTypeCount] = {
  Fixed32RowsOf<BarnsleyJ1, 2>, Fixed32RowsOf<BarnsleyM1, 3>, Fixed32RowsOf<Julia, 3>,
  Fixed32RowsOf<Julia4, 4>,     Fixed32RowsOf<Mandelbrot, 4>, Fixed32RowsOf<Manowar, 3>,
  Fixed32RowsOf<ManowarJ, 3>,   Fixed32RowsOf<Spider, 4>,
};

bool Fixed32Rows(int32_t type, const int32_t *xs, FixedParameter param, uint32_t maxIter,
                 const RowStream &stream, const std::atomic<bool> *stop)
{
  return fixed32Rows[type](xs, param, maxIter, stream, stop);
}

}  // namespace HWY_NAMESPACE
}  // namespace kovra
HWY_AFTER_NAMESPACE();

#endif  // not a one-lane fallback
