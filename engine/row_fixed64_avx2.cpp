// The AVX2 row kernels of the Fixed64 format.
// Stand-in: the portable kernels until the vector version exists.
#include "engine/row_kernels_internal.h"

void Fixed64RowAvx2(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                    uint32_t maxIter, int count, uint16_t *counts)
{
  Fixed64RowPortable(type, xs, y, paramRe, paramIm, maxIter, count, counts);
}
