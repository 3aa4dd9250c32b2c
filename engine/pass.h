// The computation of a view's counts, apart from everything the program does
// around it: it takes what it reads as arguments and writes only the rows it
// is given, so the calculation pass, kovra-render and the benchmarks share it.
//
// Pixel (row j, column k) of a side x side image stands for
//   ((k * size) / side) + x0  -  i * (((j * size) / side) + y0)
// each coordinate evaluated in double precision in exactly this order.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/fractal_view.h"

struct PassInput {
  double x0, y0, size;
  double paramRe, paramIm;
  int32_t type;       // 0..7 for a computable view
  uint32_t maxIter;
  uint8_t arithmetic; // an Arithmetic for a computable view
  int side;           // pixels per row and rows, at least 1
};

PassInput PassInputOf(const FractalView &view, int side);

// True when the type and the number format are ones the kernels know.
bool PassComputes(const PassInput &input);

// The counts of row j (0 <= j < side) into row[0 .. side). Needs PassComputes.
// False, with the row unfinished, when stop (if not null) was set meanwhile:
// the kernels look at it every few thousand steps.
bool ComputePassRow(const PassInput &input, int j, uint16_t *row,
                    const std::atomic<bool> *stop = nullptr);

// Computes every row on `threads` worker threads (0: one per processor) and
// hands them to the caller's thread strictly in order from the top. The
// workers run a few rows ahead of the hand-over, in buffers of the call's own
// (a few rows per worker, whatever the side).
// Before row j is handed over, beforeRow(context, j) is called; if it returns
// false the computation stops (the rows under way are dropped within
// milliseconds, whatever the limit), no later row is handed over and the call
// returns false once every worker has stopped. While the caller's thread
// waits for a row, it calls stopWanted(context) every few milliseconds (when
// not null): true stops the computation the same way. rowDone(context, j, counts, nextReady) receives row j's side
// counts; nextReady says that row j + 1 is computed already, so that its
// hand-over follows at once. Neither callback is called with a lock held.
// Returns true when every row was handed over. Needs PassComputes.
struct PassRowSink {
  bool (*beforeRow)(void *context, int j);
  void (*rowDone)(void *context, int j, const uint16_t *counts, bool nextReady);
  void *context;
  bool (*stopWanted)(void *context);
};
bool ComputePassRows(const PassInput &input, int threads, const PassRowSink &sink);
