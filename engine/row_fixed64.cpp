// The portable row kernels of the Fixed64 format.
// Stand-in: the per-pixel kernels, with the parameter placed where they read
// it (one thread only) until a version taking it as an argument exists.
#include "engine/fractal_view.h"
#include "engine/row_kernels_internal.h"

void Fixed64RowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                        uint32_t maxIter, int count, uint16_t *counts)
{
  currentView.paramRe = paramRe; currentView.paramIm = paramIm;
  for (int i = 0; i < count; ++i)
    counts[i] = static_cast<uint16_t>(fixed64Kernels[type](xs[i], y, maxIter));
}
