// The Fixed64 orbit of one pixel, shared by the per-pixel kernels and the row
// kernels so that both count with the very same operations. Everything it
// reads is an argument: the parameter comes in as doubles and is converted
// here, as the per-pixel kernels do on every call.
//
// Loop shape as in the Floating kernels: test z[0], then per step check the
// limit, update, count, test. The squares of a test are reused by the update.
// Sums wrap modulo 2^64; nothing checks the range.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"
#include "engine/fx64.h"
#include "engine/wrap.h"

// The orbit values of one pixel: z, c and, for the Manowar types, the
// previous z (z1). c changes from step to step only for Spider.
struct Fx64Orbit {
  int64_t x, y;
  int64_t cx, cy;
  int64_t z1x, z1y;
};

// z[0] of the perturbation kind: the parameter scaled and added to the pixel
// as doubles, so z[0] carries at most 53 significant bits; with a zero
// parameter it equals the pixel exactly.
inline int64_t Fx64PerturbedStart(double param, int64_t pixel)
{
  return TruncateToInt64(param * Fx64Scale + static_cast<double>(pixel));
}

template <int Type>
inline Fx64Orbit Fx64Start(double px, double py, double paramRe, double paramIm)
{
  Fx64Orbit o;
  const int64_t pixelX = ToFx64(px), pixelY = ToFx64(py);
  o.z1x = pixelX;
  o.z1y = pixelY;
  if constexpr (Type == BarnsleyM1 || Type == Mandelbrot || Type == Manowar || Type == Spider) {
    o.cx = pixelX;
    o.cy = pixelY;
    o.x = Fx64PerturbedStart(paramRe, pixelX);
    o.y = Fx64PerturbedStart(paramIm, pixelY);
  } else {
    o.cx = ToFx64(paramRe);
    o.cy = ToFx64(paramIm);
    o.x = pixelX;
    o.y = pixelY;
  }
  return o;
}

inline bool Fx64Escapes(int64_t x2, int64_t y2)
{
  return Add64(x2, y2) > fx64Bailout;
}

// One step: the next orbit values from the current ones and the squares x2,
// y2 of the current z; then x2 and y2 become the squares of the new z.
template <int Type>
inline void Fx64Step(Fx64Orbit &o, int64_t &x2, int64_t &y2)
{
  if constexpr (Type == BarnsleyJ1 || Type == BarnsleyM1) {
    const int64_t xs = o.x >= 0 ? Sub64(o.x, Fx64One) : Add64(o.x, Fx64One);
    const int64_t nx = Sub64(Fx64Mul(xs, o.cx), Fx64Mul(o.y, o.cy));
    o.y = Add64(Fx64Mul(xs, o.cy), Fx64Mul(o.y, o.cx));
    o.x = nx;
  } else if constexpr (Type == Julia || Type == Mandelbrot) {
    o.y = Add64(o.cy, Fx64Mul2(o.x, o.y));
    o.x = Add64(Sub64(x2, y2), o.cx);
  } else if constexpr (Type == Julia4) {
    const int64_t b = Fx64Mul2(o.x, o.y);
    const int64_t a = Sub64(x2, y2);
    o.y = Add64(o.cy, Fx64Mul2(a, b));
    o.x = Add64(Sub64(Fx64Square(a), Fx64Square(b)), o.cx);
  } else if constexpr (Type == Manowar || Type == ManowarJ) {
    const int64_t ny = Add64(Add64(o.z1y, Fx64Mul2(o.x, o.y)), o.cy);
    const int64_t nx = Add64(Add64(Sub64(x2, y2), o.z1x), o.cx);
    o.z1x = o.x;
    o.z1y = o.y;
    o.x = nx;
    o.y = ny;
  } else {
    static_assert(Type == Spider);
    o.y = Add64(o.cy, Fx64Mul2(o.x, o.y));
    o.x = Add64(Sub64(x2, y2), o.cx);
    o.cx = Add64(o.cx >> 1, o.x);
    o.cy = Add64(o.cy >> 1, o.y);
  }
  x2 = Fx64Square(o.x);
  y2 = Fx64Square(o.y);
}

// The count of one pixel (px, py) for the parameter (paramRe, paramIm).
template <int Type>
inline uint16_t Fx64Count(double px, double py, double paramRe, double paramIm, uint32_t maxIter)
{
  Fx64Orbit o = Fx64Start<Type>(px, py, paramRe, paramIm);
  int64_t x2 = Fx64Square(o.x), y2 = Fx64Square(o.y);
  if (Fx64Escapes(x2, y2))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    Fx64Step<Type>(o, x2, y2);
    ++n;
    if (Fx64Escapes(x2, y2))
      return static_cast<uint16_t>(n);
  }
}
