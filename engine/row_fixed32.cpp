// The portable row kernels of the Fixed32 format: the scalar core of the
// per-pixel kernels, pixel by pixel, with the parameter as an argument. An
// orbit that comes back exactly to the state it had at the last power-of-two
// step (Brent's method) ends at the limit.
#include "engine/kernels_fixed32_core.h"
#include "engine/orbit_repeat.h"
#include "engine/row_kernels_internal.h"

namespace {

// The count of one pixel, or false when a stop was requested first. The
// loop tests z[0] .. z[tests - 1]; with a limit of 0 it still tests z[0].
template <int Type>
bool Fixed32Pixel(int32_t px, int32_t py, FixedParameter param, uint32_t maxIter,
                  const std::atomic<bool> *stop, uint16_t &count)
{
  Fixed32Orbit o = Fixed32Start<Type>(px, py, param);
  const uint32_t tests = maxIter == 0 ? 1 : maxIter;
  Fixed32Orbit saved = o;
  uint32_t nextSave = 1;
  for (uint32_t n = 0; n < tests;) {
    if (Fixed32Escapes<Type>(o)) {
      count = static_cast<uint16_t>(n);
      return true;
    }
    if (++n >= tests)
      break;
    Fixed32Advance<Type>(o);
    // z[n] is not tested yet; z[saved] .. z[n - 1] are, and none escaped.
    if (SameState<Type>(o, saved))
      break;
    if (n == nextSave) {
      saved = o;
      nextSave = nextSave > UINT32_MAX / 2 ? UINT32_MAX : 2 * nextSave;
    }
    if (n % StopCheckSteps == 0 && StopRequested(stop))
      return false;
  }
  count = static_cast<uint16_t>(tests);
  return true;
}

template <int Type>
bool Fixed32RowOf(const int32_t *xs, int32_t y, FixedParameter param, uint32_t maxIter, int count,
                  uint16_t *counts, const std::atomic<bool> *stop)
{
  for (int i = 0; i < count; ++i)
    if (!Fixed32Pixel<Type>(xs[i], y, param, maxIter, stop, counts[i]))
      return false;
  return true;
}

typedef bool (*Fixed32RowKernel)(const int32_t *xs, int32_t y, FixedParameter param,
                                 uint32_t maxIter, int count, uint16_t *counts,
                                 const std::atomic<bool> *stop);

const Fixed32RowKernel fixed32Rows[FractalTypeCount] = {
  Fixed32RowOf<BarnsleyJ1>, Fixed32RowOf<BarnsleyM1>, Fixed32RowOf<Julia>,
  Fixed32RowOf<Julia4>,     Fixed32RowOf<Mandelbrot>, Fixed32RowOf<Manowar>,
  Fixed32RowOf<ManowarJ>,   Fixed32RowOf<Spider>,
};

} // namespace

bool Fixed32RowPortable(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                        uint32_t maxIter, int count, uint16_t *counts,
                        const std::atomic<bool> *stop)
{
  return fixed32Rows[type](xs, y, param, maxIter, count, counts, stop);
}
