// The vector row kernels of the Floating format, written once over Google
// Highway and compiled for every instruction set the build targets (see
// engine/row_vector.cpp). Every lane follows one pixel's orbit with exactly
// the operations, grouping and order of the scalar core, so its counts are
// the per-pixel kernels'. Built with -ffp-contract=off: the targets'
// pragmas allow FMA, and a fused multiply-add rounds differently.
#include <atomic>
#include <cstdint>

#include "engine/kernels_floating_core.h"
#include "engine/row_kernels_internal.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/row_vector_floating.cpp"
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
  double paramRe, paramIm;
  uint32_t maxIter;

  Orbit Start(const StreamRow &row, int k) const
  {
    return FloatingStart<Type>(xs[k], row.y, paramRe, paramIm);
  }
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

template <int Type, int Vectors>
bool FloatingRowsOf(const double *xs, double paramRe, double paramIm, uint32_t maxIter,
                    const RowStream &stream, const std::atomic<bool> *stop)
{
  // The scalar core tests z[0] .. z[maxIter]; the lanes make the tests up to
  // z[maxIter - 1], as z[maxIter] gets the count maxIter whether it escapes
  // or not.
  return CountRowsInLanes<Vectors>(FloatingOps<Type>{xs, paramRe, paramIm, maxIter}, maxIter,
                                   stream, stop);
}

typedef bool (*DoubleRowsKernel)(const double *xs, double paramRe, double paramIm,
                                 uint32_t maxIter, const RowStream &stream,
                                 const std::atomic<bool> *stop);
// Vectors side by side per type: enough to hide the latency of a step's
// chain, few enough to keep the state in registers (measured with AVX2).
const DoubleRowsKernel floatingRows[FractalTypeCount] = {
  FloatingRowsOf<BarnsleyJ1, 3>, FloatingRowsOf<BarnsleyM1, 4>, FloatingRowsOf<Julia, 4>,
  FloatingRowsOf<Julia4, 5>,     FloatingRowsOf<Mandelbrot, 5>, FloatingRowsOf<Manowar, 4>,
  FloatingRowsOf<ManowarJ, 4>,   FloatingRowsOf<Spider, 4>,
};

bool FloatingRows(int32_t type, const double *xs, double paramRe, double paramIm,
                  uint32_t maxIter, const RowStream &stream, const std::atomic<bool> *stop)
{
  return floatingRows[type](xs, paramRe, paramIm, maxIter, stream, stop);
}

}  // namespace HWY_NAMESPACE
}  // namespace kovra
HWY_AFTER_NAMESPACE();

#endif  // not a one-lane fallback
