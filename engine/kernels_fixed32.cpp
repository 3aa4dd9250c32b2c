// The kernels of the Fixed32 format. The arithmetic lives in
// kernels_fixed32_core.h, shared with the row kernels; these read the
// parameter from fixedParameter, which the calculation pass fills once per
// pass.
#include "engine/kernels.h"
#include "engine/kernels_fixed32_core.h"

FixedParameter fixedParameter;
int32_t fx32Shift;

namespace {

template <int Type>
uint32_t Fixed32PixelKernel(int32_t px, int32_t py, uint32_t maxIter)
{
  return Fixed32Count<Type>(px, py, fixedParameter, maxIter);
}

} // namespace

const Fixed32Kernel fixed32Kernels[FractalTypeCount] = {
  Fixed32PixelKernel<BarnsleyJ1>, Fixed32PixelKernel<BarnsleyM1>, Fixed32PixelKernel<Julia>,
  Fixed32PixelKernel<Julia4>,     Fixed32PixelKernel<Mandelbrot>, Fixed32PixelKernel<Manowar>,
  Fixed32PixelKernel<ManowarJ>,   Fixed32PixelKernel<Spider>,
};
