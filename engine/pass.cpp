// The pure computation of a view's counts.
#include "engine/pass.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/row_kernels.h"
#include "engine/truncate.h"
#include "engine/worker_threads.h"

namespace {

constexpr int MaxRowKernelRun = 256;

inline double Coordinate(int index, int side, double size, double origin)
{
  return ((static_cast<double>(index) * size) / static_cast<double>(side)) + origin;
}

} // namespace

FixedPointSetup FixedPointSetupOf(int32_t type, double paramRe, double paramIm)
{
  FixedPointSetup setup;
  setup.shift = type == Julia4 ? 22 : 24;
  setup.scale = type == Julia4 ? 4194304.0 : 16777216.0;
  setup.paramRe = TruncateToInt32(setup.scale * paramRe);
  setup.paramIm = TruncateToInt32(setup.scale * paramIm);
  return setup;
}

PassInput PassInputOf(const FractalView &view, int side)
{
  PassInput input;
  input.x0 = view.x0;
  input.y0 = view.y0;
  input.size = view.size;
  input.paramRe = view.paramRe;
  input.paramIm = view.paramIm;
  input.type = view.type;
  input.maxIter = view.maxIter;
  input.arithmetic = view.arithmetic;
  input.side = side;
  input.fixed = FixedPointSetupOf(view.type, view.paramRe, view.paramIm);
  return input;
}

bool PassComputes(const PassInput &input)
{
  return input.type >= 0 && input.type < FractalTypeCount && input.arithmetic <= Floating &&
         input.side >= 1;
}

bool ComputePassRow(const PassInput &in, int j, uint16_t *row, const std::atomic<bool> *stop)
{
  const int n = in.side;
  const double yd = Coordinate(j, n, in.size, in.y0);
  for (int k0 = 0; k0 < n; k0 += MaxRowKernelRun) {
    const int count = n - k0 < MaxRowKernelRun ? n - k0 : MaxRowKernelRun;
    if (in.arithmetic == Fixed32) {
      const double scale = in.fixed.scale;
      const FixedParameter param = {in.fixed.paramRe, in.fixed.paramIm};
      const int32_t yi = TruncateToInt32(yd * -scale);
      int32_t xs[MaxRowKernelRun];
      for (int i = 0; i < count; ++i)
        xs[i] = TruncateToInt32(Coordinate(k0 + i, n, in.size, in.x0) * scale);
      if (!Fixed32Row(in.type, xs, yi, param, in.maxIter, count, row + k0, stop))
        return false;
    } else {
      double xs[MaxRowKernelRun];
      for (int i = 0; i < count; ++i)
        xs[i] = Coordinate(k0 + i, n, in.size, in.x0);
      const bool done =
        in.arithmetic == Fixed64
          ? Fixed64Row(in.type, xs, -yd, in.paramRe, in.paramIm, in.maxIter, count, row + k0, stop)
          : FloatingRow(in.type, xs, -yd, in.paramRe, in.paramIm, in.maxIter, count, row + k0, stop);
      if (!done)
        return false;
    }
  }
  return true;
}

namespace {

// Rows in flight per worker: enough that a slow row does not hold the
// others up, few enough that the memory stays small whatever the side.
constexpr int SlotsPerWorker = 16;
// A row of k times WideRow pixels or more (k at least 2) has k times
// SlotsPerWorker slots per worker: a wide row takes the workers little time
// next to the few milliseconds that the caller's thread, busy with each row
// it takes, may wait for a processor, and when the slots run out every
// worker waits for it. The extra slots hold at most SlotBytes of counts.
constexpr int WideRow = 4096;
constexpr size_t SlotBytes = size_t{32} << 20;
// How often the caller's thread asks whether to stop while it waits for a row.
constexpr std::chrono::milliseconds StopPollInterval{5};

// The rows in flight (see SlotsPerWorker and WideRow), never more than the
// side.
int SlotCount(int workers, int side)
{
  const size_t perWorker = static_cast<size_t>(SlotsPerWorker) *
                           static_cast<size_t>(side >= 2 * WideRow ? side / WideRow : 1);
  const size_t least = static_cast<size_t>(workers) * SlotsPerWorker;
  const size_t bySize = SlotBytes / (sizeof(uint16_t) * static_cast<size_t>(side));
  size_t slots = static_cast<size_t>(workers) * perWorker;
  if (slots > least && slots > bySize)
    slots = bySize > least ? bySize : least;
  return slots < static_cast<size_t>(side) ? static_cast<int>(slots) : side;
}

int WorkerCount(int threads, int side)
{
  int workers = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  if (workers < 1)
    workers = 1;
  return workers < side ? workers : side;
}

// Pixels per piece of a row: the pieces are what the workers take, so that
// at the end of a pass the last pixels spread over every worker instead of
// waiting for the one that took the last row to start them. A row holds at
// most PiecesPerRow of them: on a large side a piece of 64 pixels would cost
// more in the shared counter's traffic than its pixels take to compute.
constexpr int MinPieceWidth = 64;
constexpr int PiecesPerRow = 4;

int PieceWidthOf(int side)
{
  const int width = (side + PiecesPerRow - 1) / PiecesPerRow;
  return width > MinPieceWidth ? width : MinPieceWidth;
}

// The rows in flight. Row j is computed into slot j % slots, and only once
// the caller has handed over row j - slots, the slot's previous row. The
// workers take the rows piece by piece, in order: piece u is piece
// u % piecesPerRow of row u / piecesPerRow.
struct RowPool {
  const PassInput *input;
  int slots;
  int pieceWidth;
  int piecesPerRow;
  int pieces;  // of the whole image
  // Slots rows of side counts, left unset: a row is written whole before it
  // is handed over, and so the workers that write the rows are the first to
  // touch their memory, not this thread all of it before the pass begins.
  std::unique_ptr<uint16_t[]> counts;
  std::vector<int> finishedRow;  // per slot: the row it holds finished, or -1
  // Per slot: the pieces of its row done; set back to 0 when the row is
  // handed over, before handedOver moves on.
  std::unique_ptr<std::atomic<int>[]> piecesDone;
  std::vector<double> xs;        // the pixels' real parts, the same in every row
  std::vector<int32_t> fixedXs;  // the same in the Fixed32 format
  std::mutex mutex;
  std::condition_variable rowFinished; // the caller waits on it
  std::condition_variable slotFreed;   // the workers wait on it
  // The next piece a worker takes, and the rows handed over (0 ..
  // handedOver - 1): atomic, so that taking a piece needs no lock. handedOver
  // moves on under the lock as well, for the workers waiting for a slot.
  std::atomic<int> nextPiece{0};
  std::atomic<int> handedOver{0};
  bool stopping = false;
  std::atomic<bool> stop{false}; // the kernels drop the rows under way
};

uint16_t *SlotCounts(RowPool &pool, int slot)
{
  return pool.counts.get() + static_cast<size_t>(slot) * static_cast<size_t>(pool.input->side);
}

void SetPixelPositions(RowPool &pool)
{
  const PassInput &in = *pool.input;
  for (int k = 0; k < in.side; ++k) {
    const double x = Coordinate(k, in.side, in.size, in.x0);
    if (in.arithmetic == Fixed32)
      pool.fixedXs.push_back(TruncateToInt32(x * in.fixed.scale));
    else
      pool.xs.push_back(x);
  }
}

// Takes the next piece into u, unless none is left, its row's slot is not
// free yet or a stop was requested.
bool TakePiece(RowPool &pool, int &u)
{
  int next = pool.nextPiece.load(std::memory_order_relaxed);
  for (;;) {
    if (next >= pool.pieces || pool.stop.load(std::memory_order_relaxed) ||
        next / pool.piecesPerRow >= pool.handedOver.load(std::memory_order_acquire) + pool.slots)
      return false;
    if (pool.nextPiece.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) {
      u = next;
      return true;
    }
  }
}

// The pieces one worker streams through its kernel: the piece it waited for,
// then every piece it can take without waiting, so that its lanes go on from
// one piece into the next.
struct WorkerPieces {
  RowPool *pool;
  int first;  // the piece taken before the stream started, or -1 once given
};

bool NextWorkerPiece(void *context, StreamRow &row)
{
  WorkerPieces &pieces = *static_cast<WorkerPieces *>(context);
  RowPool &pool = *pieces.pool;
  int u = pieces.first;
  pieces.first = -1;
  if (u < 0 && !TakePiece(pool, u))
    return false;
  const PassInput &in = *pool.input;
  const int j = u / pool.piecesPerRow;
  const int k0 = (u % pool.piecesPerRow) * pool.pieceWidth;
  const double yd = Coordinate(j, in.side, in.size, in.y0);
  row.y = -yd;
  row.fixedY = in.arithmetic == Fixed32 ? TruncateToInt32(yd * -in.fixed.scale) : 0;
  row.first = k0;
  row.count = in.side - k0 < pool.pieceWidth ? in.side - k0 : pool.pieceWidth;
  row.counts = SlotCounts(pool, j % pool.slots);
  row.tag = u;
  return true;
}

void WorkerPieceDone(void *context, int u)
{
  RowPool &pool = *static_cast<WorkerPieces *>(context)->pool;
  const int j = u / pool.piecesPerRow;
  const size_t slot = static_cast<size_t>(j % pool.slots);
  // The last piece done takes the counts of the others with it.
  if (pool.piecesDone[slot].fetch_add(1, std::memory_order_acq_rel) + 1 < pool.piecesPerRow)
    return;
  std::lock_guard<std::mutex> lock(pool.mutex);
  pool.finishedRow[slot] = j;
  pool.rowFinished.notify_one();
}

bool StreamWorkerPieces(RowPool &pool, int first)
{
  const PassInput &in = *pool.input;
  WorkerPieces pieces = {&pool, first};
  const RowStream stream = {NextWorkerPiece, WorkerPieceDone, &pieces};
  if (in.arithmetic == Fixed32) {
    const FixedParameter param = {in.fixed.paramRe, in.fixed.paramIm};
    return Fixed32RowStream(in.type, pool.fixedXs.data(), param, in.maxIter, stream, &pool.stop);
  }
  if (in.arithmetic == Fixed64)
    return Fixed64RowStream(in.type, pool.xs.data(), in.paramRe, in.paramIm, in.maxIter, stream,
                            &pool.stop);
  return FloatingRowStream(in.type, pool.xs.data(), in.paramRe, in.paramIm, in.maxIter, stream,
                           &pool.stop);
}

void Worker(RowPool &pool)
{
  for (;;) {
    int u = -1;
    {
      std::unique_lock<std::mutex> lock(pool.mutex);
      pool.slotFreed.wait(lock, [&] {
        return pool.stopping || pool.nextPiece.load() >= pool.pieces || TakePiece(pool, u);
      });
    }
    if (u < 0 || !StreamWorkerPieces(pool, u))
      return;
  }
}

// The caller's side: rows handed over in order, each after beforeRow. Row j
// is waited for; the rows after it that are finished already go with it, as
// far as the slots run on without wrapping (the counts stay one block).
bool HandOverRows(RowPool &pool, const PassBatchSink &sink, bool computeHere, int maxBatch)
{
  const int side = pool.input->side;
  int j = 0;
  while (j < side) {
    if (!sink.beforeRow(sink.context, j)) {
      pool.stop.store(true);
      return false;
    }
    const int slot = j % pool.slots;
    int count = 1;
    bool refused = false;
    if (computeHere) {
      ComputePassRow(*pool.input, j, SlotCounts(pool, slot));
    } else {
      std::unique_lock<std::mutex> lock(pool.mutex);
      while (pool.finishedRow[static_cast<size_t>(slot)] != j) {
        pool.rowFinished.wait_for(lock, StopPollInterval);
        if (pool.finishedRow[static_cast<size_t>(slot)] == j || sink.stopWanted == nullptr)
          continue;
        lock.unlock();
        const bool stop = sink.stopWanted(sink.context);
        lock.lock();
        if (stop) {
          pool.stop.store(true);
          return false;
        }
      }
      int ready = 1;
      while (ready < maxBatch && j + ready < side && slot + ready < pool.slots &&
             pool.finishedRow[static_cast<size_t>(slot + ready)] == j + ready)
        ++ready;
      lock.unlock();
      while (count < ready) {
        if (!sink.beforeRow(sink.context, j + count)) {
          pool.stop.store(true); // the rows after the batch are dropped
          refused = true;
          break;
        }
        ++count;
      }
    }
    sink.rowsDone(sink.context, j, count, SlotCounts(pool, slot));
    if (refused)
      return false;
    std::lock_guard<std::mutex> lock(pool.mutex);
    for (int i = 0; i < count; ++i) {
      pool.finishedRow[static_cast<size_t>(slot + i)] = -1;
      pool.piecesDone[static_cast<size_t>(slot + i)].store(0, std::memory_order_relaxed);
    }
    j += count;
    pool.handedOver.store(j, std::memory_order_release);
    pool.slotFreed.notify_all();
  }
  return true;
}

bool RunRowPool(const PassInput &input, int threads, const PassBatchSink &sink, int maxBatch)
{
  const int workers = WorkerCount(threads, input.side);
  RowPool pool;
  pool.input = &input;
  pool.slots = SlotCount(workers, input.side);
  pool.counts.reset(new uint16_t[static_cast<size_t>(pool.slots) * static_cast<size_t>(input.side)]);
  pool.pieceWidth = PieceWidthOf(input.side);
  pool.piecesPerRow = (input.side + pool.pieceWidth - 1) / pool.pieceWidth;
  pool.pieces = input.side * pool.piecesPerRow;
  pool.finishedRow.assign(static_cast<size_t>(pool.slots), -1);
  pool.piecesDone.reset(new std::atomic<int>[static_cast<size_t>(pool.slots)]);
  for (int slot = 0; slot < pool.slots; ++slot)
    pool.piecesDone[static_cast<size_t>(slot)].store(0, std::memory_order_relaxed);
  SetPixelPositions(pool);

  ThreadWork work;
  work.run = [](void *context) { Worker(*static_cast<RowPool *>(context)); };
  work.context = &pool;
  // No thread to be had: then this thread computes the rows.
  const bool computeHere = StartWork(work, workers) == 0;

  const bool completed = HandOverRows(pool, sink, computeHere, maxBatch);
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.stopping = true;
  }
  pool.slotFreed.notify_all();
  WaitForWork(work);
  return completed;
}

// One row a batch, for the callers that take the rows one by one.
struct SingleRows {
  const PassRowSink *sink;
};

bool SingleBeforeRow(void *context, int j)
{
  const PassRowSink &sink = *static_cast<SingleRows *>(context)->sink;
  return sink.beforeRow(sink.context, j);
}

void SingleRowDone(void *context, int first, int, const uint16_t *counts)
{
  const PassRowSink &sink = *static_cast<SingleRows *>(context)->sink;
  sink.rowDone(sink.context, first, counts);
}

bool SingleStopWanted(void *context)
{
  const PassRowSink &sink = *static_cast<SingleRows *>(context)->sink;
  return sink.stopWanted(sink.context);
}

} // namespace

bool ComputePassRows(const PassInput &input, int threads, const PassRowSink &sink)
{
  SingleRows single = {&sink};
  const PassBatchSink batches = {SingleBeforeRow, SingleRowDone, &single,
                                 sink.stopWanted ? SingleStopWanted : nullptr};
  return RunRowPool(input, threads, batches, 1);
}

bool ComputePassRowBatches(const PassInput &input, int threads, const PassBatchSink &sink)
{
  return RunRowPool(input, threads, sink, input.side);
}
