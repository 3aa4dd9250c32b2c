// Chooses the row kernels' implementation: the best vector set the processor
// runs, unless KOVRA_SIMD names another; a test or a benchmark may force one.
#include "engine/row_kernels.h"

#include <cstdlib>
#include <cstring>

#include "engine/row_kernels_internal.h"

namespace {

RowKernelSet BestSet()
{
  // Portable is the fallback. The loop doesn't stop at the first match, because RowKernelSets runs
  // from least to most preferred and the last set that runs must win: with Sse4 and Avx2 runnable
  // but not Avx512, best goes Portable, Sse4, Avx2.
  RowKernelSet best = RowKernelSet::Portable;
  for (RowKernelSet set : RowKernelSets)
    if (RowKernelsRun(set))
      best = set;
  return best;
}

// The set KOVRA_SIMD names when the processor runs it, else the best one.
RowKernelSet AutomaticSet()
{
  const char *wanted = std::getenv("KOVRA_SIMD");
  if (wanted != nullptr)
    for (RowKernelSet set : RowKernelSets)
      if (std::strcmp(wanted, RowKernelsName(set)) == 0 && RowKernelsRun(set))
        return set;
  // Reached when the variable is unset, when its text matches no name exactly (case counts), or
  // when the named set can't run here. "automatic" also ends here, as RowKernelSets has no such
  // entry.
  return BestSet();
}

// The one chosen-set cache of the engine: read by every worker, written only
// between passes.
std::atomic<RowKernelSet> activeSet{AutomaticSet()};

const VectorRowKernels *ActiveVectorKernels()
{
  // Relaxed order is enough because the value only selects a table and publishes no other data. It
  // is read once per stream call, so a stream keeps one set from start to end.
  const RowKernelSet set = activeSet.load(std::memory_order_relaxed);
  return set == RowKernelSet::Portable ? nullptr : VectorRowKernelsOf(set);
}

// The portable kernels take a stream one row after the other.
template <typename CountRow>
bool PortableStream(const RowStream &stream, CountRow countRow)
{
  StreamRow row;
  while (stream.next(stream.context, row)) {
    if (!countRow(row))
      return false;
    // Reported only after countRow has stored the whole row. A stop returns before this, so the
    // interrupted row is never reported done and no further row is taken.
    stream.done(stream.context, row.tag);
  }
  return true;
}

// A stream of the one row of a call.
struct OneRow {
  StreamRow row;
  bool taken;
};

// Hands out the row on the first call and false on the next, which ends the stream.
bool NextOfOneRow(void *context, StreamRow &row)
{
  OneRow &one = *static_cast<OneRow *>(context);
  if (one.taken)
    return false;
  one.taken = true;
  row = one.row;
  return true;
}

// Nothing to report: the caller of a one-row stream learns of completion from the returned bool.
void DoneOfOneRow(void *, int) {}

} // namespace

bool FloatingRowStream(int32_t type, const double *xs, double paramRe, double paramIm,
                       uint32_t maxIter, const RowStream &stream, const std::atomic<bool> *stop)
{
  if (const VectorRowKernels *vector = ActiveVectorKernels())
    return vector->floating(type, xs, paramRe, paramIm, maxIter, stream, stop);
  return PortableStream(stream, [&](const StreamRow &row) {
    // The portable kernel counts pixels from 0, so xs and counts are both shifted by first: with
    // first 100 and count 50, its pixel 0 reads xs[100] and writes counts[100].
    return FloatingRowPortable(type, xs + row.first, row.y, paramRe, paramIm, maxIter, row.count,
                               row.counts + row.first, stop);
  });
}

bool Fixed64RowStream(int32_t type, const double *xs, double paramRe, double paramIm,
                      uint32_t maxIter, const RowStream &stream, const std::atomic<bool> *stop)
{
  if (const VectorRowKernels *vector = ActiveVectorKernels())
    return vector->fixed64(type, xs, paramRe, paramIm, maxIter, stream, stop);
  return PortableStream(stream, [&](const StreamRow &row) {
    return Fixed64RowPortable(type, xs + row.first, row.y, paramRe, paramIm, maxIter, row.count,
                              row.counts + row.first, stop);
  });
}

bool Fixed32RowStream(int32_t type, const int32_t *xs, FixedParameter param, uint32_t maxIter,
                      const RowStream &stream, const std::atomic<bool> *stop)
{
  if (const VectorRowKernels *vector = ActiveVectorKernels())
    return vector->fixed32(type, xs, param, maxIter, stream, stop);
  return PortableStream(stream, [&](const StreamRow &row) {
    // Takes row.fixedY, where the other two formats take row.y.
    return Fixed32RowPortable(type, xs + row.first, row.fixedY, param, maxIter, row.count,
                              row.counts + row.first, stop);
  });
}

bool FloatingRow(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                 uint32_t maxIter, int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  // Fields in order: y, fixedY, first, count, counts, tag. First is 0, so xs and counts are used
  // unshifted.
  OneRow one = {{y, 0, 0, count, counts, 0}, false};
  return FloatingRowStream(type, xs, paramRe, paramIm, maxIter,
                           {NextOfOneRow, DoneOfOneRow, &one}, stop);
}

bool Fixed64Row(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                uint32_t maxIter, int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  OneRow one = {{y, 0, 0, count, counts, 0}, false};
  return Fixed64RowStream(type, xs, paramRe, paramIm, maxIter,
                          {NextOfOneRow, DoneOfOneRow, &one}, stop);
}

bool Fixed32Row(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                uint32_t maxIter, int count, uint16_t *counts, const std::atomic<bool> *stop)
{
  // Here y goes into fixedY, and the double y is a filler that the Fixed32 path doesn't read.
  OneRow one = {{0.0, y, 0, count, counts, 0}, false};
  return Fixed32RowStream(type, xs, param, maxIter, {NextOfOneRow, DoneOfOneRow, &one}, stop);
}

bool RowKernelsBuilt(RowKernelSet set)
{
  if (set == RowKernelSet::Portable)
    return true;
  // Automatic is a request to choose, not an implementation, so it is ruled out before the table
  // lookup.
  return set != RowKernelSet::Automatic && VectorRowKernelsOf(set) != nullptr;
}

bool RowKernelsRun(RowKernelSet set)
{
  if (set == RowKernelSet::Portable)
    return true;
  // The built test must come first, since ProcessorRunsVectorSet expects a set that this build
  // has.
  return RowKernelsBuilt(set) && ProcessorRunsVectorSet(set);
}

bool UseRowKernels(RowKernelSet set)
{
  // Resolved to a concrete set before storing, so activeSet never holds Automatic. The environment
  // variable is read again on each such call.
  if (set == RowKernelSet::Automatic)
    set = AutomaticSet();
  if (!RowKernelsRun(set))
    return false;
  activeSet.store(set);
  return true;
}

RowKernelSet ActiveRowKernels()
{
  return activeSet.load();
}

const char *RowKernelsName(RowKernelSet set)
{
  switch (set) {
  case RowKernelSet::Automatic:
    return "automatic";
  case RowKernelSet::Portable:
    return "portable";
  case RowKernelSet::Sse4:
    return "sse4";
  case RowKernelSet::Avx2:
    return "avx2";
  case RowKernelSet::Avx512:
    return "avx512";
  case RowKernelSet::Neon:
    return "neon";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}
