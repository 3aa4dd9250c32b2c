// The portable row kernels of the Fixed32 format: the scalar core of the
// per-pixel kernels, pixel by pixel, with the parameter as an argument.
#include "engine/kernels_fixed32_core.h"
#include "engine/row_kernels_internal.h"

namespace {

template <int Type>
void Fixed32RowOf(const int32_t *xs, int32_t y, FixedParameter param, uint32_t maxIter, int count,
                  uint16_t *counts)
{
  for (int i = 0; i < count; ++i)
    counts[i] = static_cast<uint16_t>(Fixed32Count<Type>(xs[i], y, param, maxIter));
}

typedef void (*Fixed32RowKernel)(const int32_t *xs, int32_t y, FixedParameter param,
                                 uint32_t maxIter, int count, uint16_t *counts);

const Fixed32RowKernel fixed32Rows[FractalTypeCount] = {
  Fixed32RowOf<BarnsleyJ1>, Fixed32RowOf<BarnsleyM1>, Fixed32RowOf<Julia>,
  Fixed32RowOf<Julia4>,     Fixed32RowOf<Mandelbrot>, Fixed32RowOf<Manowar>,
  Fixed32RowOf<ManowarJ>,   Fixed32RowOf<Spider>,
};

} // namespace

void Fixed32RowPortable(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                        uint32_t maxIter, int count, uint16_t *counts)
{
  fixed32Rows[type](xs, y, param, maxIter, count, counts);
}

