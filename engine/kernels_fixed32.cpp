// The kernels of the Fixed32 format: v = V / 2^s with s = 24 (22 for Julia4).
//
// Sums wrap modulo 2^32. Products are exact 64-bit values of two 32-bit
// factors; a product is brought back to the format by an arithmetic right
// shift (rounding toward minus infinity) and cut to 32 bits. Nothing checks
// the range: orbits that leave it wrap.
//
// Loop shape: test z, count, check the limit, update. With a limit of 0 the
// count is raised before the limit is seen, so a pixel whose z[0] stays inside
// gets 1.
#include "engine/kernels.h"
#include "engine/wrap.h"

FixedParameter fixedParameter;
int32_t fx32Shift;

namespace {

constexpr int32_t One24 = int32_t(1) << 24;
constexpr int32_t Bound24 = int32_t(4) << 24;  // 4.0, 0x4000000
constexpr int32_t Bound22 = int32_t(4) << 22;  // 4.0 in the Julia4 scale
// Upper word of the exact 48-fraction-bit sum of squares: escapes from
// (4 + 2^-16) * 2^48 upward.
constexpr int32_t BarnsleyBound = 0x40000;

inline int64_t Product(int32_t a, int32_t b)
{
  return int64_t(a) * int64_t(b);
}

// floor(w / 2^k), reduced to 32 bits.
inline int32_t Shifted(int64_t w, int k)
{
  return static_cast<int32_t>(w >> k);
}

inline int32_t Square24(int32_t a)
{
  return Shifted(Product(a, a), 24);
}

inline bool BarnsleyEscapes(int32_t x, int32_t y)
{
  const int64_t s = Add64(Product(x, x), Product(y, y));
  return static_cast<int32_t>(s >> 32) > BarnsleyBound;
}

// One Barnsley step: (z - 1) * c if Re z >= 0, else (z + 1) * c, each new
// coordinate a single shift of an exact sum of two products.
inline void BarnsleyStep(int32_t &x, int32_t &y, int32_t cx, int32_t cy)
{
  const int32_t xs = x >= 0 ? Sub32(x, One24) : Add32(x, One24);
  const int32_t ny = Shifted(Add64(Product(y, cx), Product(xs, cy)), 24);
  x = Shifted(Add64(Product(xs, cx), Product(Neg32(y), cy)), 24);
  y = ny;
}

uint32_t Fixed32BarnsleyJ1(int32_t px, int32_t py, uint32_t maxIter)
{
  const int32_t cx = fixedParameter.re, cy = fixedParameter.im;
  int32_t x = px, y = py;
  uint32_t n = 0;
  for (;;) {
    if (BarnsleyEscapes(x, y))
      return n;
    if (++n >= maxIter)
      return n;
    BarnsleyStep(x, y, cx, cy);
  }
}

uint32_t Fixed32BarnsleyM1(int32_t px, int32_t py, uint32_t maxIter)
{
  const int32_t cx = px, cy = py;
  int32_t x = Add32(fixedParameter.re, px), y = Add32(fixedParameter.im, py);
  uint32_t n = 0;
  for (;;) {
    if (BarnsleyEscapes(x, y))
      return n;
    if (++n >= maxIter)
      return n;
    BarnsleyStep(x, y, cx, cy);
  }
}

uint32_t Fixed32Julia(int32_t px, int32_t py, uint32_t maxIter)
{
  const int32_t cx = fixedParameter.re, cy = fixedParameter.im;
  int32_t x = px, y = py;
  uint32_t n = 0;
  for (;;) {
    const int32_t x2 = Square24(x), y2 = Square24(y);
    if (Add32(x2, y2) > Bound24)
      return n;
    if (++n >= maxIter)
      return n;
    y = Add32(Shifted(Product(x, y), 23), cy);
    x = Add32(Sub32(x2, y2), cx);
  }
}

uint32_t Fixed32Julia4(int32_t px, int32_t py, uint32_t maxIter)
{
  const int32_t cx = fixedParameter.re, cy = fixedParameter.im;
  int32_t x = px, y = py;
  uint32_t n = 0;
  for (;;) {
    const int32_t x2 = Shifted(Product(x, x), 22), y2 = Shifted(Product(y, y), 22);
    if (Add32(x2, y2) > Bound22)
      return n;
    if (++n >= maxIter)
      return n;
    const int32_t a = Sub32(x2, y2);
    const int32_t b = Shifted(Product(x, y), 21);
    // a*a - b*b is summed exactly before its one shift.
    x = Add32(Shifted(Add64(Product(a, a), Product(b, Neg32(b))), 22), cx);
    y = Add32(Shifted(Product(a, b), 21), cy);
  }
}

uint32_t Fixed32Mandelbrot(int32_t px, int32_t py, uint32_t maxIter)
{
  const int32_t cx = px, cy = py;
  int32_t x = Add32(fixedParameter.re, px), y = Add32(fixedParameter.im, py);
  uint32_t n = 0;
  for (;;) {
    const int32_t x2 = Square24(x), y2 = Square24(y);
    if (Add32(x2, y2) > Bound24)
      return n;
    if (++n >= maxIter)
      return n;
    y = Add32(Shifted(Product(x, y), 23), cy);
    x = Add32(Sub32(x2, y2), cx);
  }
}

uint32_t Fixed32Manowar(int32_t px, int32_t py, uint32_t maxIter)
{
  const int32_t cx = px, cy = py;
  int32_t z1x = px, z1y = py;
  int32_t x = Add32(fixedParameter.re, px), y = Add32(fixedParameter.im, py);
  uint32_t n = 0;
  for (;;) {
    const int32_t x2 = Square24(x), y2 = Square24(y);
    if (Add32(x2, y2) > Bound24)
      return n;
    if (++n >= maxIter)
      return n;
    const int32_t nx = Add32(Add32(Sub32(x2, y2), z1x), cx);
    const int32_t ny = Add32(Add32(Shifted(Product(x, y), 23), z1y), cy);
    z1x = x;
    z1y = y;
    x = nx;
    y = ny;
  }
}

uint32_t Fixed32ManowarJ(int32_t px, int32_t py, uint32_t maxIter)
{
  const int32_t cx = fixedParameter.re, cy = fixedParameter.im;
  int32_t z1x = px, z1y = py;
  int32_t x = px, y = py;
  uint32_t n = 0;
  for (;;) {
    const int32_t x2 = Square24(x), y2 = Square24(y);
    if (Add32(x2, y2) > Bound24)
      return n;
    if (++n >= maxIter)
      return n;
    const int32_t nx = Add32(Add32(Sub32(x2, y2), z1x), cx);
    const int32_t ny = Add32(Add32(Shifted(Product(x, y), 23), z1y), cy);
    z1x = x;
    z1y = y;
    x = nx;
    y = ny;
  }
}

uint32_t Fixed32Spider(int32_t px, int32_t py, uint32_t maxIter)
{
  int32_t cx = px, cy = py;
  int32_t x = Add32(fixedParameter.re, px), y = Add32(fixedParameter.im, py);
  uint32_t n = 0;
  for (;;) {
    const int32_t x2 = Square24(x), y2 = Square24(y);
    if (Add32(x2, y2) > Bound24)
      return n;
    if (++n >= maxIter)
      return n;
    const int32_t nx = Add32(Sub32(x2, y2), cx);
    const int32_t ny = Add32(Shifted(Product(x, y), 23), cy);
    x = nx;
    y = ny;
    // The halving is an arithmetic shift: it rounds toward minus infinity.
    cx = Add32(nx, cx >> 1);
    cy = Add32(ny, cy >> 1);
  }
}

} // namespace

const Fixed32Kernel fixed32Kernels[FractalTypeCount] = {
  Fixed32BarnsleyJ1,  Fixed32BarnsleyM1, Fixed32Julia,    Fixed32Julia4,
  Fixed32Mandelbrot,  Fixed32Manowar,    Fixed32ManowarJ, Fixed32Spider,
};
