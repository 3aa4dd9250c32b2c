// The implementations behind the row kernels: the portable ones, and the
// vector ones of one source compiled for every instruction set the build
// targets (engine/row_vector.cpp).
#pragma once

#include "engine/row_kernels.h"

bool FloatingRowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                         uint32_t maxIter, int count, uint16_t *counts,
                         const std::atomic<bool> *stop);
bool Fixed64RowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                        uint32_t maxIter, int count, uint16_t *counts,
                        const std::atomic<bool> *stop);
bool Fixed32RowPortable(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                        uint32_t maxIter, int count, uint16_t *counts,
                        const std::atomic<bool> *stop);

// The Fixed64 routines as the vector kernels form them, lane by lane, so that
// they can be held against the scalar ones.
struct Fx64LaneResults {
  int64_t *mul;    // Fx64Mul(a, b)
  int64_t *mul2;   // Fx64Mul2(a, b)
  int64_t *square; // Fx64Square(a)
  int64_t *half;   // a >> 1, arithmetic
  // Fx64Square(a) as the steps form it from |a|; equal to square while
  // |a| < 2^58, which is when the kernels rely on it.
  int64_t *squareOfMagnitude;
};

// The vector row kernels of one instruction set, over streams of rows.
struct VectorRowKernels {
  bool (*floating)(int32_t type, const double *xs, double paramRe, double paramIm,
                   uint32_t maxIter, const RowStream &stream, const std::atomic<bool> *stop);
  bool (*fixed64)(int32_t type, const double *xs, double paramRe, double paramIm,
                  uint32_t maxIter, const RowStream &stream, const std::atomic<bool> *stop);
  bool (*fixed32)(int32_t type, const int32_t *xs, FixedParameter param, uint32_t maxIter,
                  const RowStream &stream, const std::atomic<bool> *stop);
  void (*fixed64Routines)(const int64_t *a, const int64_t *b, int count, const Fx64LaneResults &out);
};

// The kernels of a vector set, or null when this build does not have it.
const VectorRowKernels *VectorRowKernelsOf(RowKernelSet set);
// True when the processor runs the vector set (which this build has).
bool ProcessorRunsVectorSet(RowKernelSet set);
