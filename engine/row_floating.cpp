// The portable row kernels of the Floating format: the scalar core of the
// per-pixel kernels, pixel by pixel, with the parameter as an argument. An
// orbit that comes back exactly to the state it had at the last power-of-two
// step (Brent's method) ends at the limit.
#include "engine/kernels_floating_core.h"
#include "engine/orbit_repeat.h"
#include "engine/row_kernels_internal.h"

namespace {

// The count of one pixel, or false when a stop was requested first.
template <int Type>
bool FloatingPixel(double px, double py, double paramRe, double paramIm, uint32_t maxIter,
                   const std::atomic<bool> *stop, uint16_t &count)
{
  FloatingOrbit o = FloatingStart<Type>(px, py, paramRe, paramIm);
  if (FloatingStartEscapes(o)) {
    count = 0;
    return true;
  }
  FloatingOrbit saved = o;
  uint32_t nextSave = 1;
  for (uint32_t n = 0; n < maxIter;) {
    FloatingAdvance<Type>(o);
    ++n;
    if (FloatingEscapes(o)) {
      count = static_cast<uint16_t>(n);
      return true;
    }
    if (SameState<Type>(o, saved))
      break;
    if (n == nextSave) {
      saved = o;
      nextSave = nextSave > UINT32_MAX / 2 ? UINT32_MAX : 2 * nextSave;
    }
    if (n % StopCheckSteps == 0 && StopRequested(stop))
      return false;
  }
  count = static_cast<uint16_t>(maxIter);
  return true;
}

template <int Type>
bool FloatingRowOf(const double *xs, double y, double paramRe, double paramIm, uint32_t maxIter,
                   int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  for (int i = 0; i < count; ++i)
    if (!FloatingPixel<Type>(xs[i], y, paramRe, paramIm, maxIter, stop, counts[i]))
      return false;
  return true;
}

typedef bool (*FloatingRowKernel)(const double *xs, double y, double paramRe, double paramIm,
                                  uint32_t maxIter, int count, uint16_t *counts,
                                  const std::atomic<bool> *stop);

const FloatingRowKernel floatingRows[FractalTypeCount] = {
  FloatingRowOf<BarnsleyJ1>, FloatingRowOf<BarnsleyM1>, FloatingRowOf<Julia>,
  FloatingRowOf<Julia4>,     FloatingRowOf<Mandelbrot>, FloatingRowOf<Manowar>,
  FloatingRowOf<ManowarJ>,   FloatingRowOf<Spider>,
};

} // namespace

bool FloatingRowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                         uint32_t maxIter, int count, uint16_t *counts,
                         const std::atomic<bool> *stop)
{
  return floatingRows[type](xs, y, paramRe, paramIm, maxIter, count, counts, stop);
}
