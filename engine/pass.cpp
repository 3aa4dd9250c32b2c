// The pure computation of a view's counts.
#include "engine/pass.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/row_kernels.h"
#include "engine/truncate.h"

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
// How often the caller's thread asks whether to stop while it waits for a row.
constexpr std::chrono::milliseconds StopPollInterval{5};

int WorkerCount(int threads, int side)
{
  int workers = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  if (workers < 1)
    workers = 1;
  return workers < side ? workers : side;
}

// The rows in flight. Row j is computed into slot j % slots, and only once
// the caller has handed over row j - slots, the slot's previous row.
struct RowPool {
  const PassInput *input;
  int slots;
  std::vector<uint16_t> counts;  // slots rows of side counts
  std::vector<int> finishedRow;  // per slot: the row it holds finished, or -1
  std::vector<double> xs;        // the pixels' real parts, the same in every row
  std::vector<int32_t> fixedXs;  // the same in the Fixed32 format
  std::mutex mutex;
  std::condition_variable rowFinished; // the caller waits on it
  std::condition_variable slotFreed;   // the workers wait on it
  int nextRow = 0;      // the next row a worker takes
  int handedOver = 0;   // rows 0 .. handedOver - 1 are handed over
  bool stopping = false;
  std::atomic<bool> stop{false}; // the kernels drop the rows under way
};

uint16_t *SlotCounts(RowPool &pool, int slot)
{
  return pool.counts.data() + static_cast<size_t>(slot) * static_cast<size_t>(pool.input->side);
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

// Whether a worker may take the next row now. Needs the lock.
bool RowToTake(const RowPool &pool)
{
  return !pool.stopping && pool.nextRow < pool.input->side &&
         pool.nextRow < pool.handedOver + pool.slots;
}

// The rows one worker streams through its kernel: the row it waited for,
// then every row it can take without waiting, so that its lanes go on from
// one row into the next.
struct WorkerRows {
  RowPool *pool;
  int first;  // the row taken before the stream started, or -1 once given
};

bool NextWorkerRow(void *context, StreamRow &row)
{
  WorkerRows &rows = *static_cast<WorkerRows *>(context);
  RowPool &pool = *rows.pool;
  int j = rows.first;
  rows.first = -1;
  if (j < 0) {
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (!RowToTake(pool))
      return false;
    j = pool.nextRow++;
  }
  const PassInput &in = *pool.input;
  const double yd = Coordinate(j, in.side, in.size, in.y0);
  row.y = -yd;
  row.fixedY = in.arithmetic == Fixed32 ? TruncateToInt32(yd * -in.fixed.scale) : 0;
  row.count = in.side;
  row.counts = SlotCounts(pool, j % pool.slots);
  row.tag = j;
  return true;
}

void WorkerRowDone(void *context, int j)
{
  RowPool &pool = *static_cast<WorkerRows *>(context)->pool;
  std::lock_guard<std::mutex> lock(pool.mutex);
  pool.finishedRow[static_cast<size_t>(j % pool.slots)] = j;
  pool.rowFinished.notify_one();
}

bool StreamWorkerRows(RowPool &pool, int first)
{
  const PassInput &in = *pool.input;
  WorkerRows rows = {&pool, first};
  const RowStream stream = {NextWorkerRow, WorkerRowDone, &rows};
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
  const int side = pool.input->side;
  std::unique_lock<std::mutex> lock(pool.mutex);
  for (;;) {
    pool.slotFreed.wait(lock, [&] {
      return pool.stopping || pool.nextRow >= side || RowToTake(pool);
    });
    if (pool.stopping || pool.nextRow >= side)
      return;
    const int j = pool.nextRow++;
    lock.unlock();
    const bool finished = StreamWorkerRows(pool, j);
    lock.lock();
    if (!finished)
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
    for (int i = 0; i < count; ++i)
      pool.finishedRow[static_cast<size_t>(slot + i)] = -1;
    j += count;
    pool.handedOver = j;
    pool.slotFreed.notify_all();
  }
  return true;
}

bool RunRowPool(const PassInput &input, int threads, const PassBatchSink &sink, int maxBatch)
{
  const int workers = WorkerCount(threads, input.side);
  RowPool pool;
  pool.input = &input;
  pool.slots = workers * SlotsPerWorker < input.side ? workers * SlotsPerWorker : input.side;
  pool.counts.resize(static_cast<size_t>(pool.slots) * static_cast<size_t>(input.side));
  pool.finishedRow.assign(static_cast<size_t>(pool.slots), -1);
  SetPixelPositions(pool);

  std::vector<std::thread> running;
  running.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) {
    try {
      running.emplace_back(Worker, std::ref(pool));
    } catch (const std::system_error &) {
      break; // fewer workers, or none: then this thread computes the rows
    }
  }

  const bool completed = HandOverRows(pool, sink, running.empty(), maxBatch);
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.stopping = true;
  }
  pool.slotFreed.notify_all();
  for (std::thread &worker : running)
    worker.join();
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
