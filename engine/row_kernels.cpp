// Chooses the row kernels' implementation: AVX2 when the processor has it,
// else the portable one; a test or a benchmark may force either.
#include "engine/row_kernels.h"

#include <atomic>

#include "engine/row_kernels_internal.h"

namespace {

bool ProcessorHasAvx2()
{
#if defined(__x86_64__) || defined(__i386__)
  // Asked at run time, because the AVX2 kernels are compiled in whatever the machine, and running
  // one without the instruction set would stop the program with an illegal instruction.
  return __builtin_cpu_supports("avx2");
#else
  // On any other processor AVX2 is reported as absent, so Automatic resolves to Portable and a
  // forced Avx2 is refused.
  return false;
#endif
}

RowKernelSet AutomaticSet()
{
  return ProcessorHasAvx2() ? RowKernelSet::Avx2 : RowKernelSet::Portable;
}

// Read by every worker, written only between passes.
std::atomic<RowKernelSet> activeSet{AutomaticSet()};

inline bool Avx2Active()
{
  // Relaxed order is enough: the value only picks a branch, and no other data is published through
  // it.
  return activeSet.load(std::memory_order_relaxed) == RowKernelSet::Avx2;
}

} // namespace

void FloatingRow(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                 uint32_t maxIter, int count, uint16_t *counts)
{
  if (Avx2Active())
    FloatingRowAvx2(type, xs, y, paramRe, paramIm, maxIter, count, counts);
  else
    FloatingRowPortable(type, xs, y, paramRe, paramIm, maxIter, count, counts);
}

void Fixed64Row(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                uint32_t maxIter, int count, uint16_t *counts)
{
  if (Avx2Active())
    Fixed64RowAvx2(type, xs, y, paramRe, paramIm, maxIter, count, counts);
  else
    Fixed64RowPortable(type, xs, y, paramRe, paramIm, maxIter, count, counts);
}

void Fixed32Row(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                uint32_t maxIter, int count, uint16_t *counts)
{
  if (Avx2Active())
    Fixed32RowAvx2(type, xs, y, param, maxIter, count, counts);
  else
    Fixed32RowPortable(type, xs, y, param, maxIter, count, counts);
}

bool UseRowKernels(RowKernelSet set)
{
  // Resolved before the store, so activeSet holds only Portable or Avx2. A stored Automatic would
  // fail the comparison in Avx2Active and run the portable kernels even where AVX2 exists.
  if (set == RowKernelSet::Automatic)
    set = AutomaticSet();
  // Must precede the store, so that a refused request leaves the earlier choice in force.
  if (set == RowKernelSet::Avx2 && !ProcessorHasAvx2())
    return false;
  activeSet.store(set);
  return true;
}

RowKernelSet ActiveRowKernels()
{
  return activeSet.load();
}
