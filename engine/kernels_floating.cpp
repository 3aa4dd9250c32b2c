// The kernels of the Floating format: IEEE double precision, every operation
// rounded on its own, in the grouping written (no contraction: the build uses
// -ffp-contract=off).
//
// Loop shape: test z[0] (a NaN start counts as escaped), then per step check
// the limit, update, count, test. The squares of a test are reused by the
// update that follows it.
#include "engine/kernels.h"

const double escapeBound = 4.0;

namespace {

uint16_t FloatingBarnsleyJ1(double px, double py, uint32_t maxIter)
{
  const double cx = currentView.paramRe, cy = currentView.paramIm;
  double x = px, y = py;
  double x2 = x * x, y2 = y * y;
  if (!(x2 + y2 <= escapeBound))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    const double xs = x >= 0.0 ? x - 1.0 : x + 1.0;
    const double ny = (xs * cy) + (y * cx);
    x = (xs * cx) - (y * cy);
    y = ny;
    ++n;
    x2 = x * x;
    y2 = y * y;
    if (x2 + y2 > escapeBound)
      return static_cast<uint16_t>(n);
  }
}

uint16_t FloatingBarnsleyM1(double px, double py, uint32_t maxIter)
{
  const double cx = px, cy = py;
  double x = currentView.paramRe + px, y = currentView.paramIm + py;
  double x2 = x * x, y2 = y * y;
  if (!(x2 + y2 <= escapeBound))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    const double xs = x >= 0.0 ? x - 1.0 : x + 1.0;
    const double ny = (y * cx) + (xs * cy);
    x = (xs * cx) - (y * cy);
    y = ny;
    ++n;
    x2 = x * x;
    y2 = y * y;
    if (x2 + y2 > escapeBound)
      return static_cast<uint16_t>(n);
  }
}

uint16_t FloatingJulia(double px, double py, uint32_t maxIter)
{
  const double cx = currentView.paramRe, cy = currentView.paramIm;
  double x = px, y = py;
  double x2 = x * x, y2 = y * y;
  if (!(x2 + y2 <= escapeBound))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    y = ((y * x) * 2.0) + cy;
    x = (x2 - y2) + cx;
    ++n;
    x2 = x * x;
    y2 = y * y;
    if (x2 + y2 > escapeBound)
      return static_cast<uint16_t>(n);
  }
}

uint16_t FloatingJulia4(double px, double py, uint32_t maxIter)
{
  const double cx = currentView.paramRe, cy = currentView.paramIm;
  double x = px, y = py;
  double x2 = x * x, y2 = y * y;
  if (!(x2 + y2 <= escapeBound))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    const double b = (y * x) * 2.0;
    const double a = x2 - y2;
    y = ((b * a) * 2.0) + cy;
    x = ((a * a) - (b * b)) + cx;
    ++n;
    x2 = x * x;
    y2 = y * y;
    if (x2 + y2 > escapeBound)
      return static_cast<uint16_t>(n);
  }
}

uint16_t FloatingMandelbrot(double px, double py, uint32_t maxIter)
{
  const double cx = px, cy = py;
  double x = currentView.paramRe + px, y = currentView.paramIm + py;
  double x2 = x * x, y2 = y * y;
  if (!(x2 + y2 <= escapeBound))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    y = ((y * x) * 2.0) + cy;
    x = (x2 - y2) + cx;
    ++n;
    x2 = x * x;
    y2 = y * y;
    if (x2 + y2 > escapeBound)
      return static_cast<uint16_t>(n);
  }
}

uint16_t FloatingManowar(double px, double py, uint32_t maxIter)
{
  const double cx = px, cy = py;
  double z1x = px, z1y = py;
  double x = currentView.paramRe + px, y = currentView.paramIm + py;
  double x2 = x * x, y2 = y * y;
  if (!(x2 + y2 <= escapeBound))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    const double ny = (((y * x) * 2.0) + z1y) + cy;
    const double nx = ((x2 - y2) + z1x) + cx;
    z1x = x;
    z1y = y;
    x = nx;
    y = ny;
    ++n;
    x2 = x * x;
    y2 = y * y;
    if (x2 + y2 > escapeBound)
      return static_cast<uint16_t>(n);
  }
}

uint16_t FloatingManowarJ(double px, double py, uint32_t maxIter)
{
  const double cx = currentView.paramRe, cy = currentView.paramIm;
  double z1x = px, z1y = py;
  double x = px, y = py;
  double x2 = x * x, y2 = y * y;
  if (!(x2 + y2 <= escapeBound))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    const double ny = (((y * x) * 2.0) + z1y) + cy;
    const double nx = ((x2 - y2) + z1x) + cx;
    z1x = x;
    z1y = y;
    x = nx;
    y = ny;
    ++n;
    x2 = x * x;
    y2 = y * y;
    if (x2 + y2 > escapeBound)
      return static_cast<uint16_t>(n);
  }
}

uint16_t FloatingSpider(double px, double py, uint32_t maxIter)
{
  double cx = px, cy = py;
  double x = currentView.paramRe + px, y = currentView.paramIm + py;
  double x2 = x * x, y2 = y * y;
  if (!(x2 + y2 <= escapeBound))
    return 0;
  uint32_t n = 0;
  for (;;) {
    if (n >= maxIter)
      return static_cast<uint16_t>(n);
    y = ((y * x) * 2.0) + cy;
    x = (x2 - y2) + cx;
    cx = (cx * 0.5) + x;
    cy = (cy * 0.5) + y;
    ++n;
    x2 = x * x;
    y2 = y * y;
    if (x2 + y2 > escapeBound)
      return static_cast<uint16_t>(n);
  }
}

} // namespace

const IterationKernel floatingKernels[FractalTypeCount] = {
  FloatingBarnsleyJ1, FloatingBarnsleyM1, FloatingJulia,   FloatingJulia4,
  FloatingMandelbrot, FloatingManowar,    FloatingManowarJ, FloatingSpider,
};
