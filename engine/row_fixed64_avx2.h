// The four-lane forms of the Fixed64 routines that the AVX2 row kernels use,
// applied to arrays so that they can be held against the scalar routines.
// Call only when the processor has AVX2.
#pragma once

#include <cstdint>

struct Fx64LaneResults {
  int64_t mul[4];    // Fx64Mul(a, b)
  int64_t mul2[4];   // Fx64Mul2(a, b)
  int64_t square[4]; // Fx64Square(a)
  int64_t half[4];   // a >> 1, arithmetic
  // Fx64Square(a) as the quadratic steps form it from |a|; equal to square
  // when bit 58 of |a| is clear, which is when those steps rely on it.
  int64_t squareOfMagnitude[4];
};

void Fx64LanesAvx2(const int64_t a[4], const int64_t b[4], Fx64LaneResults *results);
