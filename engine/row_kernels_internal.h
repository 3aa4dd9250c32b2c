// The implementations behind the row kernels, one pair per number format:
// Portable builds everywhere, Avx2 is compiled for AVX2 (without FMA) in a
// translation unit of its own and is called only when the processor has it.
#pragma once

#include "engine/row_kernels.h"

void FloatingRowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                         uint32_t maxIter, int count, uint16_t *counts);
void FloatingRowAvx2(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                     uint32_t maxIter, int count, uint16_t *counts);
void Fixed64RowPortable(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                        uint32_t maxIter, int count, uint16_t *counts);
void Fixed64RowAvx2(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                    uint32_t maxIter, int count, uint16_t *counts);
void Fixed32RowPortable(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                        uint32_t maxIter, int count, uint16_t *counts);
void Fixed32RowAvx2(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                    uint32_t maxIter, int count, uint16_t *counts);
