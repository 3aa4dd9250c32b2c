// The portable row kernels of the Fixed64 format: the orbit of the per-pixel
// kernels, pixel after pixel, with the parameter as an argument. An orbit
// that comes back exactly to the state it had at the last power-of-two step
// (Brent's method) ends at the limit.
#include "engine/fx64_orbit.h"
#include "engine/orbit_repeat.h"
#include "engine/row_kernels_internal.h"

namespace {

// The count of one pixel, or false when a stop was requested first.
template <int Type>
bool Fixed64Pixel(double px, double py, double paramRe, double paramIm, uint32_t maxIter,
                  const std::atomic<bool> *stop, uint16_t &count)
{
  Fx64Orbit o = Fx64Start<Type>(px, py, paramRe, paramIm);
  int64_t x2 = Fx64Square(o.x), y2 = Fx64Square(o.y);
  if (Fx64Escapes(x2, y2)) {
    count = 0;
    return true;
  }
  Fx64Orbit saved = o;
  uint32_t nextSave = 1;
  for (uint32_t n = 0; n < maxIter;) {
    Fx64Step<Type>(o, x2, y2);
    ++n;
    if (Fx64Escapes(x2, y2)) {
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
bool Fixed64RowOf(const double *xs, double y, double paramRe, double paramIm, uint32_t maxIter,
                  int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  for (int i = 0; i < count; ++i)
    if (!Fixed64Pixel<Type>(xs[i], y, paramRe, paramIm, maxIter, stop, counts[i]))
      return false;
  return true;
}

typedef bool (*Fixed64RowKernel)(const double *xs, double y, double paramRe, double paramIm,
                                 uint32_t maxIter, int count, uint16_t *counts,
                                 const std::atomic<bool> *stop);

const Fixed64RowKernel fixed64Rows[FractalTypeCount] = {
  Fixed64RowOf<BarnsleyJ1>, Fixed64RowOf<BarnsleyM1>, Fixed64RowOf<Julia>,
  Fixed64RowOf<Julia4>,     Fixed64RowOf<Mandelbrot>, Fixed64RowOf<Manowar>,
  Fixed64RowOf<ManowarJ>,   Fixed64RowOf<Spider>,
};

} // namespace

bool Fixed64RowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                        uint32_t maxIter, int count, uint16_t *counts,
                        const std::atomic<bool> *stop)
{
  return fixed64Rows[type](xs, y, paramRe, paramIm, maxIter, count, counts, stop);
}
