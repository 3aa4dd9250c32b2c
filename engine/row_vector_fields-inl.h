// What the vector row kernels of the three formats share: the loads and
// stores of a state's lane fields and the bit-for-bit comparison with the
// saved state. Included once per target, as engine/row_vector_lanes-inl.h.
#if defined(KOVRA_ENGINE_ROW_VECTOR_FIELDS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KOVRA_ENGINE_ROW_VECTOR_FIELDS_INL_H_
#undef KOVRA_ENGINE_ROW_VECTOR_FIELDS_INL_H_
#else
#define KOVRA_ENGINE_ROW_VECTOR_FIELDS_INL_H_
#endif

#include <hwy/highway.h>

#include "engine/fractal_view.h"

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

}  // namespace HWY_NAMESPACE
}  // namespace kovra
HWY_AFTER_NAMESPACE();

#endif
