/*
 * Converts escapeBound to the 64-bit fixed-point format as the escape threshold.
 */
#include "engine/fx64.h"

#include "engine/kernels.h"

const int64_t fx64Bailout = ToFx64(escapeBound);
