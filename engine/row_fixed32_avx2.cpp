// The AVX2 row kernels of the Fixed32 format.
// Stand-in: the portable kernels until the vector version exists.
#include "engine/row_kernels_internal.h"

void Fixed32RowAvx2(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                    uint32_t maxIter, int count, uint16_t *counts)
{
  Fixed32RowPortable(type, xs, y, param, maxIter, count, counts);
}
