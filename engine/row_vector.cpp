// The vector row kernels: one source per number format
// (engine/row_vector_floating.cpp, _fixed32.cpp, _fixed64.cpp) written over
// Google Highway and compiled for every instruction set the build targets
// (AVX-512, AVX2 and SSE4 on x86, NEON on ARM). Here the kernels of each set
// are gathered and the processor is asked which sets it runs;
// engine/row_kernels.cpp chooses among them.
#include <atomic>
#include <cstdint>

#include <hwy/targets.h>

#include "engine/row_kernels_internal.h"

// The entries of one target's kernels, defined in the format files.
#define KOVRA_ROW_VECTOR_TARGET(N)                                                                 \
  namespace kovra::N {                                                                             \
  bool FloatingRows(int32_t type, const double *xs, double paramRe, double paramIm,              \
                    uint32_t maxIter, const RowStream &stream, const std::atomic<bool> *stop);     \
  bool Fixed64Rows(int32_t type, const double *xs, double paramRe, double paramIm,               \
                   uint32_t maxIter, const RowStream &stream, const std::atomic<bool> *stop);      \
  bool Fixed32Rows(int32_t type, const int32_t *xs, FixedParameter param, uint32_t maxIter,        \
                   const RowStream &stream, const std::atomic<bool> *stop);                        \
  void Fixed64Routines(const int64_t *a, const int64_t *b, int count, const Fx64LaneResults &out); \
  const VectorRowKernels rowKernels = {FloatingRows, Fixed64Rows, Fixed32Rows, Fixed64Routines};   \
  }

#if HWY_TARGETS & HWY_AVX3
KOVRA_ROW_VECTOR_TARGET(N_AVX3)
#endif
#if HWY_TARGETS & HWY_AVX2
KOVRA_ROW_VECTOR_TARGET(N_AVX2)
#endif
#if HWY_TARGETS & HWY_SSE4
KOVRA_ROW_VECTOR_TARGET(N_SSE4)
#endif
#if HWY_TARGETS & HWY_NEON
KOVRA_ROW_VECTOR_TARGET(N_NEON)
#endif

namespace {

// The Highway target of a set; 0 for a set this build has no target for.
int64_t TargetOf(RowKernelSet set)
{
  switch (set) {
#if HWY_TARGETS & HWY_AVX3
  case RowKernelSet::Avx512:
    return HWY_AVX3;
#endif
#if HWY_TARGETS & HWY_AVX2
  case RowKernelSet::Avx2:
    return HWY_AVX2;
#endif
#if HWY_TARGETS & HWY_SSE4
  case RowKernelSet::Sse4:
    return HWY_SSE4;
#endif
#if HWY_TARGETS & HWY_NEON
  case RowKernelSet::Neon:
    return HWY_NEON;
#endif
  default:
    return 0;
  }
}

} // namespace

const VectorRowKernels *VectorRowKernelsOf(RowKernelSet set)
{
  switch (set) {
#if HWY_TARGETS & HWY_AVX3
  case RowKernelSet::Avx512:
    return &kovra::N_AVX3::rowKernels;
#endif
#if HWY_TARGETS & HWY_AVX2
  case RowKernelSet::Avx2:
    return &kovra::N_AVX2::rowKernels;
#endif
#if HWY_TARGETS & HWY_SSE4
  case RowKernelSet::Sse4:
    return &kovra::N_SSE4::rowKernels;
#endif
#if HWY_TARGETS & HWY_NEON
  case RowKernelSet::Neon:
    return &kovra::N_NEON::rowKernels;
#endif
  default:
    return nullptr;
  }
}

bool ProcessorRunsVectorSet(RowKernelSet set)
{
  const int64_t target = TargetOf(set);
  return target != 0 && (hwy::SupportedTargets() & target) != 0;
}

