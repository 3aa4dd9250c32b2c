// Calls one kernel of any number format with the pixel and the parameter given
// as doubles, preparing the arguments the way the calculation pass does.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "engine/truncate.h"

inline double Fixed32Scale(int type)
{
  return type == Julia4 ? 4194304.0 : 16777216.0;
}

inline uint32_t KernelCount(uint8_t arithmetic, int type, double re, double im, double paramRe,
                            double paramIm, uint32_t maxIter)
{
  doubleParameter = {paramRe, paramIm};
  switch (arithmetic) {
  case Fixed32: {
    const double scale = Fixed32Scale(type);
    fixedParameter.re = TruncateToInt32(scale * paramRe);
    fixedParameter.im = TruncateToInt32(scale * paramIm);
    return fixed32Kernels[type](TruncateToInt32(re * scale), TruncateToInt32(im * scale), maxIter);
  }
  case Fixed64:
    return fixed64Kernels[type](re, im, maxIter);
  default:
    return floatingKernels[type](re, im, maxIter);
  }
}

inline const char *ArithmeticName(uint8_t arithmetic)
{
  switch (arithmetic) {
  case Fixed32: return "Fixed32";
  case Fixed64: return "Fixed64";
  case Floating: return "Floating";
  default: return "other";
  }
}
