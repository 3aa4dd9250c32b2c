// The portable row kernels of the Fixed64 format: the orbit of the per-pixel
// kernels, pixel after pixel, with the parameter as an argument.
#include "engine/fx64_orbit.h"
#include "engine/row_kernels_internal.h"

namespace {

template <int Type>
void Fixed64RunPortable(const double *xs, double y, double paramRe, double paramIm,
                        uint32_t maxIter, int count, uint16_t *counts)
{
  for (int i = 0; i < count; ++i)
    counts[i] = Fx64Count<Type>(xs[i], y, paramRe, paramIm, maxIter);
}

typedef void (*Fixed64Run)(const double *xs, double y, double paramRe, double paramIm,
                           uint32_t maxIter, int count, uint16_t *counts);

const Fixed64Run portableRuns[FractalTypeCount] = {
  Fixed64RunPortable<BarnsleyJ1>, Fixed64RunPortable<BarnsleyM1>, Fixed64RunPortable<Julia>,
  Fixed64RunPortable<Julia4>,     Fixed64RunPortable<Mandelbrot>, Fixed64RunPortable<Manowar>,
  Fixed64RunPortable<ManowarJ>,   Fixed64RunPortable<Spider>,
};

} // namespace

void Fixed64RowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                        uint32_t maxIter, int count, uint16_t *counts)
{
  portableRuns[type](xs, y, paramRe, paramIm, maxIter, count, counts);
}
