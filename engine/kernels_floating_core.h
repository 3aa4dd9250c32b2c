// The scalar core of the Floating kernels, shared by the per-pixel kernels
// (which pass doubleParameter) and the row kernels (which take it
// as an argument). Every operation is one IEEE double operation in the
// grouping written; the build uses -ffp-contract=off, so nothing is fused.
//
// Loop shape: test z[0] (a NaN start counts as escaped), then per step check
// the limit, update, count, test. The squares of a test are reused by the
// update that follows it.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"
#include "engine/kernels.h"

// The state of one orbit: z = (x, y), its squares, c and the previous z
// (Manowar types). Types that do not use a field leave it alone.
struct FloatingOrbit {
  double x, y;
  double x2, y2;
  double cx, cy;
  double z1x, z1y;
};

// The types whose pixel is c and whose parameter perturbs z[0].
constexpr bool FloatingPerturbs(int type)
{
  return type == BarnsleyM1 || type == Mandelbrot || type == Manowar || type == Spider;
}

inline void FloatingSquares(FloatingOrbit &o)
{
  o.x2 = o.x * o.x;
  o.y2 = o.y * o.y;
}

// z[0] and the other start values of the type, with the squares of z[0].
template <int Type>
inline FloatingOrbit FloatingStart(double px, double py, double paramRe, double paramIm)
{
  FloatingOrbit o{};
  if constexpr (FloatingPerturbs(Type)) {
    o.cx = px;
    o.cy = py;
    o.x = paramRe + px;
    o.y = paramIm + py;
  } else {
    o.cx = paramRe;
    o.cy = paramIm;
    o.x = px;
    o.y = py;
  }
  o.z1x = px;
  o.z1y = py;
  FloatingSquares(o);
  return o;
}

// The test of z[0]: asks whether the sum fails to be at most 4, so a NaN
// escapes at once.
inline bool FloatingStartEscapes(const FloatingOrbit &o)
{
  return !(o.x2 + o.y2 <= escapeBound);
}

// The test of every later z.
inline bool FloatingEscapes(const FloatingOrbit &o)
{
  return o.x2 + o.y2 > escapeBound;
}

// One step: the next orbit values from the current ones and the squares of
// the last test, then the squares of the new z.
template <int Type>
inline void FloatingAdvance(FloatingOrbit &o)
{
  const double x = o.x, y = o.y;
  if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
    const double xs = x >= 0.0 ? x - 1.0 : x + 1.0;
    if constexpr (Type == BarnsleyJ1)
      o.y = (xs * o.cy) + (y * o.cx);
    else
      o.y = (y * o.cx) + (xs * o.cy);
    o.x = (xs * o.cx) - (y * o.cy);
  } else if constexpr (Type == Julia4) {
    const double b = (y * x) * 2.0;
    const double a = o.x2 - o.y2;
    o.y = ((b * a) * 2.0) + o.cy;
    o.x = ((a * a) - (b * b)) + o.cx;
  } else if constexpr (Type == Manowar || Type == ManowarJ) {
    o.y = (((y * x) * 2.0) + o.z1y) + o.cy;
    o.x = ((o.x2 - o.y2) + o.z1x) + o.cx;
    o.z1x = x;
    o.z1y = y;
  } else {
    // Julia, Mandelbrot and Spider; Spider then moves c.
    o.y = ((y * x) * 2.0) + o.cy;
    o.x = (o.x2 - o.y2) + o.cx;
    if constexpr (Type == Spider) {
      o.cx = (o.cx * 0.5) + o.x;
      o.cy = (o.cy * 0.5) + o.y;
    }
  }
  FloatingSquares(o);
}

template <int Type>
inline uint16_t FloatingCount(double px, double py, double paramRe, double paramIm,
                              uint32_t maxIter)
{
  FloatingOrbit o = FloatingStart<Type>(px, py, paramRe, paramIm);
  if (FloatingStartEscapes(o))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    FloatingAdvance<Type>(o);
    ++n;
    if (FloatingEscapes(o))
      return static_cast<uint16_t>(n);
  }
}
