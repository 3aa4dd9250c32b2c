// The portable row kernels of the Floating format: the scalar core of the
// per-pixel kernels, pixel by pixel, with the parameter as an argument.
#include "engine/kernels_floating_core.h"
#include "engine/row_kernels_internal.h"

namespace {

template <int Type>
void FloatingRowOf(const double *xs, double y, double paramRe, double paramIm, uint32_t maxIter,
                   int count, uint16_t *counts)
{
  for (int i = 0; i < count; ++i)
    counts[i] = FloatingCount<Type>(xs[i], y, paramRe, paramIm, maxIter);
}

typedef void (*FloatingRowKernel)(const double *xs, double y, double paramRe, double paramIm,
                                  uint32_t maxIter, int count, uint16_t *counts);

const FloatingRowKernel floatingRows[FractalTypeCount] = {
  FloatingRowOf<BarnsleyJ1>, FloatingRowOf<BarnsleyM1>, FloatingRowOf<Julia>,
  FloatingRowOf<Julia4>,     FloatingRowOf<Mandelbrot>, FloatingRowOf<Manowar>,
  FloatingRowOf<ManowarJ>,   FloatingRowOf<Spider>,
};

} // namespace

void FloatingRowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                         uint32_t maxIter, int count, uint16_t *counts)
{
  floatingRows[type](xs, y, paramRe, paramIm, maxIter, count, counts);
}

