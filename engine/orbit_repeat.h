// Whether an orbit's whole state has come back to an earlier one, bit for
// bit. Each step is a function of that state alone, so such an orbit repeats
// for ever: if no value of the cycle escaped, none ever will. The state is z,
// and c or the previous z where the type changes them; the squares follow
// from z. Doubles are compared as bit patterns, so NaN states compare too.
#pragma once

#include <cstdint>
#include <cstring>
#include <atomic>

#include "engine/fractal_view.h"

inline bool SameBits(double a, double b)
{
  uint64_t ua, ub;
  std::memcpy(&ua, &a, sizeof ua);
  std::memcpy(&ub, &b, sizeof ub);
  return ua == ub;
}

inline bool SameBits(int32_t a, int32_t b)
{
  return a == b;
}

inline bool SameBits(int64_t a, int64_t b)
{
  return a == b;
}

// Orbit is any of the formats' orbit records (fields x, y, cx, cy, z1x, z1y).
template <int Type, typename Orbit>
inline bool SameState(const Orbit &a, const Orbit &b)
{
  bool same = SameBits(a.x, b.x) && SameBits(a.y, b.y);
  if constexpr (Type == Spider)
    same = same && SameBits(a.cx, b.cx) && SameBits(a.cy, b.cy);
  if constexpr (Type == Manowar || Type == ManowarJ)
    same = same && SameBits(a.z1x, b.z1x) && SameBits(a.z1y, b.z1y);
  return same;
}

// Steps between two looks at a stop request in the scalar loops.
constexpr uint32_t StopCheckSteps = 4096;

inline bool StopRequested(const std::atomic<bool> *stop)
{
  return stop != nullptr && stop->load(std::memory_order_relaxed);
}
