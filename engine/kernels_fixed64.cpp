// The kernels of the Fixed64 format: v = V / 2^54 (see fx64.h), the same
// scale for every type. Each reads the parameter from doubleParameter on every
// call and counts with the orbit of fx64_orbit.h, which the row kernels share.
#include "engine/fx64_orbit.h"
#include "engine/kernels.h"

namespace {

template <int Type>
uint16_t Fixed64Kernel(double px, double py, uint32_t maxIter)
{
  return Fx64Count<Type>(px, py, doubleParameter.re, doubleParameter.im, maxIter);
}

} // namespace

const IterationKernel fixed64Kernels[FractalTypeCount] = {
  Fixed64Kernel<BarnsleyJ1>, Fixed64Kernel<BarnsleyM1>, Fixed64Kernel<Julia>,
  Fixed64Kernel<Julia4>,     Fixed64Kernel<Mandelbrot>, Fixed64Kernel<Manowar>,
  Fixed64Kernel<ManowarJ>,   Fixed64Kernel<Spider>,
};
