// Row kernels: the counts of a run of pixels that share one row, computed at
// once. Every count is bit for bit the one the per-pixel kernel of the same
// type and format gives; the per-pixel kernels stay the reference.
//
// They take the parameter as arguments and touch no program-wide state, so
// any number of threads may call them at the same time.
#pragma once

#include <cstdint>

#include "engine/kernels.h"

// Floating and Fixed64: pixel i is (xs[i], y). type must be 0..7.
void FloatingRow(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                 uint32_t maxIter, int count, uint16_t *counts);
void Fixed64Row(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                uint32_t maxIter, int count, uint16_t *counts);
// Fixed32: pixel i is (xs[i], y) in the type's format (24 fraction bits, 22
// for Julia4); param is the parameter in that format. The low 16 bits of each
// count are stored.
void Fixed32Row(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                uint32_t maxIter, int count, uint16_t *counts);

// Which implementation the row kernels use. Automatic picks AVX2 when the
// processor has it; the others force one (tests and benchmarks).
enum class RowKernelSet { Automatic, Portable, Avx2 };
// False, with nothing changed, when the processor lacks the forced set.
bool UseRowKernels(RowKernelSet set);
// The set in use now: Portable or Avx2.
RowKernelSet ActiveRowKernels();
