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

// The 32-bit fixed-point set-up of a view, made once per pass: the fraction
// bits (24, or 22 for Julia4), their scale, and the parameter truncated
// (toward zero) into that format.
struct FixedPointSetup {
  int32_t shift;
  double scale;
  int32_t paramRe, paramIm;
};

FixedPointSetup FixedPointSetupOf(int32_t type, double paramRe, double paramIm);

struct PassInput {
  double x0, y0, size;
  double paramRe, paramIm;
  int32_t type;       // 0..7 for a computable view
  uint32_t maxIter;
  uint8_t arithmetic; // an Arithmetic for a computable view
  int side;           // pixels per row and rows, at least 1
  FixedPointSetup fixed;
};

// The view's input, with its fixed-point set-up.
PassInput PassInputOf(const FractalView &view, int side);

// True when the type and the number format are ones the kernels know.
bool PassComputes(const PassInput &input);

// The counts of row j (0 <= j < side) into row[0 .. side). Needs PassComputes.
// False, with the row unfinished, when stop (if not null) was set meanwhile:
// the kernels look at it every few thousand steps.
bool ComputePassRow(const PassInput &input, int j, uint16_t *row,
                    const std::atomic<bool> *stop = nullptr);

// Computes every row on `threads` worker threads (0: one per processor; the
// threads are kept for later passes, see engine/worker_threads.h) and
// hands them to the caller's thread strictly in order from the top. The
// workers run a few rows ahead of the hand-over, in buffers of the call's own
// (a few rows per worker, whatever the side).
// Before row j is handed over, beforeRow(context, j) is called; if it returns
// false the computation stops (the rows under way are dropped within
// milliseconds, whatever the limit), no later row is handed over and the call
// returns false once every worker has stopped. While the caller's thread
// waits for a row, it calls stopWanted(context) every few milliseconds (when
// not null): true stops the computation the same way. rowDone(context, j,
// counts) receives row j's side counts, valid during the call only. Neither
// callback is called with a lock held. Returns true when every row was handed
// over. Needs PassComputes.
struct PassRowSink {
  bool (*beforeRow)(void *context, int j);
  void (*rowDone)(void *context, int j, const uint16_t *counts);
  void *context;
  bool (*stopWanted)(void *context);
};
bool ComputePassRows(const PassInput &input, int threads, const PassRowSink &sink);

// The same, with the rows handed over in batches: row j is waited for, and
// the rows after it that are finished already when its turn comes go with it
// (beforeRow called for each, in order, before the batch), so fast rows reach
// the caller together and a slow row alone, never held back. rowsDone(context,
// first, count, counts) receives rows first .. first + count - 1, side counts
// each, one row after the other, valid during the call only. A row refused by
// beforeRow ends the batch before it; the rows before it are still handed over.
struct PassBatchSink {
  bool (*beforeRow)(void *context, int j);
  void (*rowsDone)(void *context, int first, int count, const uint16_t *counts);
  void *context;
  bool (*stopWanted)(void *context);
};
bool ComputePassRowBatches(const PassInput &input, int threads, const PassBatchSink &sink);
