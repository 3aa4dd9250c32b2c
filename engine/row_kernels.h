// Row kernels: the counts of a run of pixels that share one row, computed at
// once. Every count is bit for bit the one the per-pixel kernel of the same
// type and format gives; the per-pixel kernels stay the reference.
//
// They take the parameter as arguments and touch no program-wide state, so
// any number of threads may call them at the same time.
//
// An orbit whose whole state comes back bit for bit to a value it had before
// repeats for ever without escaping, so its count is the limit: the row
// kernels see such repeats and end those pixels at once (exact, no tolerance).
//
// stop, when not null, is looked at every few thousand steps: once it is set,
// the kernel returns false at once and the counts of the run are unfinished.
// Otherwise a kernel returns true with every count of the run stored.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/kernels.h"

// Floating and Fixed64: pixel i is (xs[i], y). type must be 0..7.
bool FloatingRow(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                 uint32_t maxIter, int count, uint16_t *counts,
                 const std::atomic<bool> *stop = nullptr);
bool Fixed64Row(int32_t type, const double *xs, double y, double paramRe, double paramIm,
                uint32_t maxIter, int count, uint16_t *counts,
                const std::atomic<bool> *stop = nullptr);
// Fixed32: pixel i is (xs[i], y) in the type's format (24 fraction bits, 22
// for Julia4); param is the parameter in that format. The low 16 bits of each
// count are stored.
bool Fixed32Row(int32_t type, const int32_t *xs, int32_t y, FixedParameter param,
                uint32_t maxIter, int count, uint16_t *counts,
                const std::atomic<bool> *stop = nullptr);

// Streams of rows: the kernels keep their lanes busy across the ends of rows,
// taking the next row when the pixels of the last one are all started. The
// rows of a stream share the pixel positions xs and each has its own y; a
// row of the stream may be a piece of an image's row.
struct StreamRow {
  double y;        // Floating and Fixed64
  int32_t fixedY;  // Fixed32: y in the type's format
  int first;       // pixels first .. first + count - 1: pixel k is xs[k],
  int count;       // its count goes to counts[k]
  uint16_t *counts;
  int tag;         // given back by done
};
// next(context, row) fills in the next row and returns true, or returns false
// when there is none: then the stream ends, next is not called again, and the
// kernel finishes the rows it holds. done(context, tag) is called once every
// count of that row is stored, possibly before rows taken earlier. When a
// stop request ends the kernel (false), the rows not reported done are
// unfinished.
struct RowStream {
  bool (*next)(void *context, StreamRow &row);
  void (*done)(void *context, int tag);
  void *context;
};
bool FloatingRowStream(int32_t type, const double *xs, double paramRe, double paramIm,
                       uint32_t maxIter, const RowStream &stream,
                       const std::atomic<bool> *stop = nullptr);
bool Fixed64RowStream(int32_t type, const double *xs, double paramRe, double paramIm,
                      uint32_t maxIter, const RowStream &stream,
                      const std::atomic<bool> *stop = nullptr);
bool Fixed32RowStream(int32_t type, const int32_t *xs, FixedParameter param, uint32_t maxIter,
                      const RowStream &stream, const std::atomic<bool> *stop = nullptr);

// Which implementation the row kernels use. Portable is the scalar core of
// the per-pixel kernels; the others are one vector source compiled for each
// instruction set and chosen at run time. Automatic picks the best one the
// processor runs, unless the environment variable KOVRA_SIMD names another
// (avx512, avx2, sse4, neon or portable) that it runs.
enum class RowKernelSet { Automatic, Portable, Sse4, Avx2, Avx512, Neon };
// Every set but Automatic, in order of preference (the best last).
constexpr RowKernelSet RowKernelSets[] = {RowKernelSet::Portable, RowKernelSet::Sse4,
                                          RowKernelSet::Neon, RowKernelSet::Avx2,
                                          RowKernelSet::Avx512};
// True when this build has the set and the processor runs it.
bool RowKernelsRun(RowKernelSet set);
// True when this build has the set, whether or not the processor runs it.
bool RowKernelsBuilt(RowKernelSet set);
// False, with nothing changed, when the processor lacks the forced set.
bool UseRowKernels(RowKernelSet set);
// The set in use now (never Automatic).
RowKernelSet ActiveRowKernels();
// The name of a set as KOVRA_SIMD spells it: "avx2", "portable", ...
const char *RowKernelsName(RowKernelSet set);
