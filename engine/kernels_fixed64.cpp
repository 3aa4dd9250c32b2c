// The kernels of the Fixed64 format: v = V / 2^54 (see fx64.h), the same
// scale for every type. Sums wrap modulo 2^64; nothing checks the range.
//
// Loop shape as in the Floating kernels: test z[0], then per step check the
// limit, update, count, test. The squares of a test are reused by the update.
#include "engine/fx64.h"
#include "engine/kernels.h"
#include "engine/wrap.h"

namespace {

// z[0] of the perturbation kind: the parameter scaled and added to the pixel
// as doubles, so z[0] carries at most 53 significant bits; with a zero
// parameter it equals the pixel exactly.
inline int64_t PerturbedStart(double param, int64_t pixel)
{
  return TruncateToInt64(param * Fx64Scale + static_cast<double>(pixel));
}

inline bool Escapes(int64_t x2, int64_t y2)
{
  return Add64(x2, y2) > fx64Bailout;
}

inline void BarnsleyStep(int64_t &x, int64_t &y, int64_t cx, int64_t cy)
{
  const int64_t xs = x >= 0 ? Sub64(x, Fx64One) : Add64(x, Fx64One);
  const int64_t nx = Sub64(Fx64Mul(xs, cx), Fx64Mul(y, cy));
  y = Add64(Fx64Mul(xs, cy), Fx64Mul(y, cx));
  x = nx;
}

uint16_t Fixed64BarnsleyJ1(double px, double py, uint32_t maxIter)
{
  const int64_t cx = ToFx64(currentView.paramRe), cy = ToFx64(currentView.paramIm);
  int64_t x = ToFx64(px), y = ToFx64(py);
  if (Escapes(Fx64Square(x), Fx64Square(y)))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    BarnsleyStep(x, y, cx, cy);
    ++n;
    if (Escapes(Fx64Square(x), Fx64Square(y)))
      return static_cast<uint16_t>(n);
  }
}

uint16_t Fixed64BarnsleyM1(double px, double py, uint32_t maxIter)
{
  const int64_t cx = ToFx64(px), cy = ToFx64(py);
  int64_t x = PerturbedStart(currentView.paramRe, cx);
  int64_t y = PerturbedStart(currentView.paramIm, cy);
  if (Escapes(Fx64Square(x), Fx64Square(y)))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    BarnsleyStep(x, y, cx, cy);
    ++n;
    if (Escapes(Fx64Square(x), Fx64Square(y)))
      return static_cast<uint16_t>(n);
  }
}

uint16_t Fixed64Julia(double px, double py, uint32_t maxIter)
{
  const int64_t cx = ToFx64(currentView.paramRe), cy = ToFx64(currentView.paramIm);
  int64_t x = ToFx64(px), y = ToFx64(py);
  int64_t x2 = Fx64Square(x), y2 = Fx64Square(y);
  if (Escapes(x2, y2))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    y = Add64(cy, Fx64Mul2(x, y));
    x = Add64(Sub64(x2, y2), cx);
    ++n;
    x2 = Fx64Square(x);
    y2 = Fx64Square(y);
    if (Escapes(x2, y2))
      return static_cast<uint16_t>(n);
  }
}

uint16_t Fixed64Julia4(double px, double py, uint32_t maxIter)
{
  const int64_t cx = ToFx64(currentView.paramRe), cy = ToFx64(currentView.paramIm);
  int64_t x = ToFx64(px), y = ToFx64(py);
  int64_t x2 = Fx64Square(x), y2 = Fx64Square(y);
  if (Escapes(x2, y2))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    const int64_t b = Fx64Mul2(x, y);
    const int64_t a = Sub64(x2, y2);
    y = Add64(cy, Fx64Mul2(a, b));
    x = Add64(Sub64(Fx64Square(a), Fx64Square(b)), cx);
    ++n;
    x2 = Fx64Square(x);
    y2 = Fx64Square(y);
    if (Escapes(x2, y2))
      return static_cast<uint16_t>(n);
  }
}

uint16_t Fixed64Mandelbrot(double px, double py, uint32_t maxIter)
{
  const int64_t cx = ToFx64(px), cy = ToFx64(py);
  int64_t x = PerturbedStart(currentView.paramRe, cx);
  int64_t y = PerturbedStart(currentView.paramIm, cy);
  int64_t x2 = Fx64Square(x), y2 = Fx64Square(y);
  if (Escapes(x2, y2))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    y = Add64(cy, Fx64Mul2(x, y));
    x = Add64(Sub64(x2, y2), cx);
    ++n;
    x2 = Fx64Square(x);
    y2 = Fx64Square(y);
    if (Escapes(x2, y2))
      return static_cast<uint16_t>(n);
  }
}

uint16_t Fixed64Manowar(double px, double py, uint32_t maxIter)
{
  const int64_t cx = ToFx64(px), cy = ToFx64(py);
  int64_t z1x = cx, z1y = cy;
  int64_t x = PerturbedStart(currentView.paramRe, cx);
  int64_t y = PerturbedStart(currentView.paramIm, cy);
  int64_t x2 = Fx64Square(x), y2 = Fx64Square(y);
  if (Escapes(x2, y2))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    const int64_t ny = Add64(Add64(z1y, Fx64Mul2(x, y)), cy);
    const int64_t nx = Add64(Add64(Sub64(x2, y2), z1x), cx);
    z1x = x;
    z1y = y;
    x = nx;
    y = ny;
    ++n;
    x2 = Fx64Square(x);
    y2 = Fx64Square(y);
    if (Escapes(x2, y2))
      return static_cast<uint16_t>(n);
  }
}

uint16_t Fixed64ManowarJ(double px, double py, uint32_t maxIter)
{
  const int64_t cx = ToFx64(currentView.paramRe), cy = ToFx64(currentView.paramIm);
  int64_t x = ToFx64(px), y = ToFx64(py);
  int64_t z1x = x, z1y = y;
  int64_t x2 = Fx64Square(x), y2 = Fx64Square(y);
  if (Escapes(x2, y2))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    const int64_t ny = Add64(Add64(z1y, Fx64Mul2(x, y)), cy);
    const int64_t nx = Add64(Add64(Sub64(x2, y2), z1x), cx);
    z1x = x;
    z1y = y;
    x = nx;
    y = ny;
    ++n;
    x2 = Fx64Square(x);
    y2 = Fx64Square(y);
    if (Escapes(x2, y2))
      return static_cast<uint16_t>(n);
  }
}

uint16_t Fixed64Spider(double px, double py, uint32_t maxIter)
{
  int64_t cx = ToFx64(px), cy = ToFx64(py);
  int64_t x = PerturbedStart(currentView.paramRe, cx);
  int64_t y = PerturbedStart(currentView.paramIm, cy);
  int64_t x2 = Fx64Square(x), y2 = Fx64Square(y);
  if (Escapes(x2, y2))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    y = Add64(cy, Fx64Mul2(x, y));
    x = Add64(Sub64(x2, y2), cx);
    cx = Add64(cx >> 1, x);
    cy = Add64(cy >> 1, y);
    ++n;
    x2 = Fx64Square(x);
    y2 = Fx64Square(y);
    if (Escapes(x2, y2))
      return static_cast<uint16_t>(n);
  }
}

} // namespace

const IterationKernel fixed64Kernels[FractalTypeCount] = {
  Fixed64BarnsleyJ1,  Fixed64BarnsleyM1, Fixed64Julia,    Fixed64Julia4,
  Fixed64Mandelbrot,  Fixed64Manowar,    Fixed64ManowarJ, Fixed64Spider,
};
