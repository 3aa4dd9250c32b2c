// The iteration kernels: one per fractal type in each of the three number
// formats, reached through tables indexed by FractalType.
//
// Every kernel returns the count of its pixel: the smallest k below the limit
// for which z[k] lies outside radius 2, else the limit. The parameter is not an
// argument: the double kernels read doubleParameter on every call, the 32-bit
// fixed-point kernels read fixedParameter, which their caller fills (the pass
// uses the row kernels, which take the parameter as an argument).
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"

// Pixel as two doubles (Floating and Fixed64).
typedef uint16_t (*IterationKernel)(double re, double im, uint32_t maxIter);
// Pixel as two 32-bit fixed-point values (Fixed32); the caller keeps the low 16 bits.
typedef uint32_t (*Fixed32Kernel)(int32_t re, int32_t im, uint32_t maxIter);

extern const IterationKernel floatingKernels[FractalTypeCount];
extern const IterationKernel fixed64Kernels[FractalTypeCount];
extern const Fixed32Kernel fixed32Kernels[FractalTypeCount];

// The squared escape radius, shared by all formats (the fixed-point ones use
// its images in their own scales).
extern const double escapeBound;

// The view parameter as the double kernels read it.
struct DoubleParameter {
  double re;
  double im;
};
extern DoubleParameter doubleParameter;

// The view parameter in the 32-bit format of the type being computed.
struct FixedParameter {
  int32_t re;
  int32_t im;
};
extern FixedParameter fixedParameter;
// Fraction bits of the 32-bit format of the current pass: 24, or 22 for Julia4.
extern int32_t fx32Shift;
