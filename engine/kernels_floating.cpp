// The kernels of the Floating format: IEEE double precision, every operation
// rounded on its own, in the grouping written (no contraction: the build uses
// -ffp-contract=off). The arithmetic lives in kernels_floating_core.h, shared
// with the row kernels; these read the parameter from doubleParameter on every call.
#include "engine/kernels.h"
#include "engine/kernels_floating_core.h"

const double escapeBound = 4.0;
DoubleParameter doubleParameter;

namespace {

template <int Type>
uint16_t FloatingPixelKernel(double px, double py, uint32_t maxIter)
{
  return FloatingCount<Type>(px, py, doubleParameter.re, doubleParameter.im, maxIter);
}

} // namespace

const IterationKernel floatingKernels[FractalTypeCount] = {
  FloatingPixelKernel<BarnsleyJ1>, FloatingPixelKernel<BarnsleyM1>, FloatingPixelKernel<Julia>,
  FloatingPixelKernel<Julia4>,     FloatingPixelKernel<Mandelbrot>, FloatingPixelKernel<Manowar>,
  FloatingPixelKernel<ManowarJ>,   FloatingPixelKernel<Spider>,
};
