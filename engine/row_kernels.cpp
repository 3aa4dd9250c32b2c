// Chooses the row kernels' implementation.
#include "engine/row_kernels.h"

#include "engine/fractal_view.h"

namespace {

// Stand-in until the dedicated implementations exist: the per-pixel kernels,
// with the parameter placed where they read it. Single-threaded use only.
RowKernelSet activeSet = RowKernelSet::Portable;

} // namespace

void FloatingRow(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                 uint32_t maxIter, int count, uint16_t *counts)
{
  currentView.paramRe = paramRe;
  currentView.paramIm = paramIm;
  for (int i = 0; i < count; ++i)
    counts[i] = floatingKernels[type](xs[i], y, maxIter);
}

void Fixed64Row(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                uint32_t maxIter, int count, uint16_t *counts)
{
  currentView.paramRe = paramRe;
  currentView.paramIm = paramIm;
  for (int i = 0; i < count; ++i)
    counts[i] = fixed64Kernels[type](xs[i], y, maxIter);
}

void Fixed32Row(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                uint32_t maxIter, int count, uint16_t *counts)
{
  fixedParameter = param;
  for (int i = 0; i < count; ++i)
    counts[i] = static_cast<uint16_t>(fixed32Kernels[type](xs[i], y, maxIter));
}

bool UseRowKernels(RowKernelSet set)
{
  if (set == RowKernelSet::Avx2)
    return false;
  activeSet = RowKernelSet::Portable;
  return true;
}

RowKernelSet ActiveRowKernels()
{
  return activeSet;
}
