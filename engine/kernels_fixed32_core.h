// The scalar core of the Fixed32 kernels, shared by the per-pixel kernels
// (which pass fixedParameter) and the row kernels (which take the parameter as
// an argument). v = V / 2^s with s = 24 (22 for Julia4).
//
// Sums wrap modulo 2^32. Products are exact 64-bit values of two 32-bit
// factors; a product is brought back to the format by an arithmetic right
// shift (rounding toward minus infinity) and cut to 32 bits. Nothing checks
// the range: orbits that leave it wrap.
//
// Loop shape: test z, count, check the limit, update. With a limit of 0 the
// count is raised before the limit is seen, so a pixel whose z[0] stays inside
// gets 1.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "engine/wrap.h"

constexpr int32_t Fx32One24 = int32_t(1) << 24;
constexpr int32_t Fx32Bound24 = int32_t(4) << 24;  // 4.0, 0x4000000
constexpr int32_t Fx32Bound22 = int32_t(4) << 22;  // 4.0 in the Julia4 scale
// Upper word of the exact 48-fraction-bit sum of squares: escapes from
// (4 + 2^-16) * 2^48 upward.
constexpr int32_t Fx32BarnsleyBound = 0x40000;

inline int64_t Fx32Product(int32_t a, int32_t b)
{
  return int64_t(a) * int64_t(b);
}

// floor(w / 2^k), reduced to 32 bits.
inline int32_t Fx32Shifted(int64_t w, int k)
{
  return static_cast<int32_t>(w >> k);
}

// The types whose pixel is c (Spider: c[0]) and whose parameter is added to
// the pixel to form z[0].
constexpr bool Fixed32Perturbs(int type)
{
  return type == BarnsleyM1 || type == Mandelbrot || type == Manowar || type == Spider;
}

// The state of one orbit: z = (x, y), the truncated squares of its last test
// (quadratic types), c and the previous z (Manowar types).
struct Fixed32Orbit {
  int32_t x, y;
  int32_t x2, y2;
  int32_t cx, cy;
  int32_t z1x, z1y;
};

template <int Type>
inline Fixed32Orbit Fixed32Start(int32_t px, int32_t py, FixedParameter param)
{
  Fixed32Orbit o{};
  if constexpr (Fixed32Perturbs(Type)) {
    o.cx = px;
    o.cy = py;
    o.x = Add32(param.re, px);
    o.y = Add32(param.im, py);
  } else {
    o.cx = param.re;
    o.cy = param.im;
    o.x = px;
    o.y = py;
  }
  o.z1x = px;
  o.z1y = py;
  return o;
}

// The escape test of z. The quadratic types keep the truncated squares for
// the update; the Barnsley types test the exact 64-bit sum of squares.
template <int Type>
inline bool Fixed32Escapes(Fixed32Orbit &o)
{
  if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
    const int64_t s = Add64(Fx32Product(o.x, o.x), Fx32Product(o.y, o.y));
    return static_cast<int32_t>(s >> 32) > Fx32BarnsleyBound;
  } else if constexpr (Type == Julia4) {
    o.x2 = Fx32Shifted(Fx32Product(o.x, o.x), 22);
    o.y2 = Fx32Shifted(Fx32Product(o.y, o.y), 22);
    return Add32(o.x2, o.y2) > Fx32Bound22;
  } else {
    o.x2 = Fx32Shifted(Fx32Product(o.x, o.x), 24);
    o.y2 = Fx32Shifted(Fx32Product(o.y, o.y), 24);
    return Add32(o.x2, o.y2) > Fx32Bound24;
  }
}

// One update, after a test that did not escape.
template <int Type>
inline void Fixed32Advance(Fixed32Orbit &o)
{
  const int32_t x = o.x, y = o.y;
  if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
    // (z - 1) * c if Re z >= 0, else (z + 1) * c, each new coordinate a
    // single shift of an exact sum of two products.
    const int32_t xs = x >= 0 ? Sub32(x, Fx32One24) : Add32(x, Fx32One24);
    o.y = Fx32Shifted(Add64(Fx32Product(y, o.cx), Fx32Product(xs, o.cy)), 24);
    o.x = Fx32Shifted(Add64(Fx32Product(xs, o.cx), Fx32Product(Neg32(y), o.cy)), 24);
  } else if constexpr (Type == Julia4) {
    const int32_t a = Sub32(o.x2, o.y2);
    const int32_t b = Fx32Shifted(Fx32Product(x, y), 21);
    // a*a - b*b is summed exactly before its one shift.
    o.x = Add32(Fx32Shifted(Add64(Fx32Product(a, a), Fx32Product(b, Neg32(b))), 22), o.cx);
    o.y = Add32(Fx32Shifted(Fx32Product(a, b), 21), o.cy);
  } else if constexpr (Type == Manowar || Type == ManowarJ) {
    o.x = Add32(Add32(Sub32(o.x2, o.y2), o.z1x), o.cx);
    o.y = Add32(Add32(Fx32Shifted(Fx32Product(x, y), 23), o.z1y), o.cy);
    o.z1x = x;
    o.z1y = y;
  } else {
    // Julia, Mandelbrot and Spider; Spider then moves c.
    o.y = Add32(Fx32Shifted(Fx32Product(x, y), 23), o.cy);
    o.x = Add32(Sub32(o.x2, o.y2), o.cx);
    if constexpr (Type == Spider) {
      // The halving is an arithmetic shift: it rounds toward minus infinity.
      o.cx = Add32(o.x, o.cx >> 1);
      o.cy = Add32(o.y, o.cy >> 1);
    }
  }
}

template <int Type>
inline uint32_t Fixed32Count(int32_t px, int32_t py, FixedParameter param, uint32_t maxIter)
{
  Fixed32Orbit o = Fixed32Start<Type>(px, py, param);
  uint32_t n = 0;
  for (;;) {
    if (Fixed32Escapes<Type>(o))
      return n;
    if (++n >= maxIter)
      return n;
    Fixed32Advance<Type>(o);
  }
}
