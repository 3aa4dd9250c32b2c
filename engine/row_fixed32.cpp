// The portable row kernels of the Fixed32 format.
// Stand-in: the per-pixel kernels, with the parameter placed where they read
// it (one thread only) until a version taking it as an argument exists.
#include "engine/fractal_view.h"
#include "engine/row_kernels_internal.h"

void Fixed32RowPortable(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                        uint32_t maxIter, int count, uint16_t *counts)
{
  fixedParameter = param;
  for (int i = 0; i < count; ++i)
    counts[i] = static_cast<uint16_t>(fixed32Kernels[type](xs[i], y, maxIter));
}
