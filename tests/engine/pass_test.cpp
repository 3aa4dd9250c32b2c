// The pure computation of a view's rows: on any number of worker threads it
// hands over the same rows as the one-row computation, strictly from the top,
// and stops at the first row whose beforeRow says no.
#include "engine/pass.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"

namespace {

struct Handed {
  int stopAt = -1; // beforeRow of this row returns false
  std::vector<std::string> calls;
  std::vector<std::vector<uint16_t>> rows;
  int side = 0;
};

bool RecordBeforeRow(void *context, int j)
{
  Handed &handed = *static_cast<Handed *>(context);
  handed.calls.push_back("before " + std::to_string(j));
  return j != handed.stopAt;
}

void RecordRowDone(void *context, int j, const uint16_t *counts)
{
  Handed &handed = *static_cast<Handed *>(context);
  handed.calls.push_back("done " + std::to_string(j));
  handed.rows.emplace_back(counts, counts + handed.side);
}

// A side that is no multiple of anything the pool uses, and a limit that
// makes rows through the set far slower than rows outside it. On a side
// above 256 the rows are cut into wider pieces than on a small one.
PassInput EdgeInput(uint8_t arithmetic, int side = 173)
{
  const FractalView view = {-2.1, -1.3, 2.6, 0.0, 0.0, Mandelbrot, 300, 0, arithmetic};
  return PassInputOf(view, side);
}

TEST(ComputePassRows, AnyNumberOfWorkersHandsOverTheRowsOfTheOneRowComputationInOrder)
{
  for (const auto &[arithmetic, side] : {std::pair{Fixed32, 173}, {Fixed64, 173}, {Floating, 173}, {Fixed32, 517}}) {
    const PassInput input = EdgeInput(arithmetic, side);
    std::vector<std::vector<uint16_t>> expected(input.side, std::vector<uint16_t>(input.side));
    for (int j = 0; j < input.side; ++j)
      ComputePassRow(input, j, expected[j].data());
    std::vector<std::string> calls;
    for (int j = 0; j < input.side; ++j)
      calls.insert(calls.end(), {"before " + std::to_string(j), "done " + std::to_string(j)});

    for (int threads : {1, 2, 5, 64, 0}) {
      Handed handed;
      handed.side = input.side;
      const PassRowSink sink = {RecordBeforeRow, RecordRowDone, &handed, nullptr};
      EXPECT_TRUE(ComputePassRows(input, threads, sink));
      EXPECT_EQ(handed.calls, calls) << threads << " threads, format " << int(arithmetic) << ", side " << side;
      EXPECT_TRUE(handed.rows == expected) << threads << " threads, format " << int(arithmetic) << ", side " << side;
    }
  }
}

TEST(ComputePassRows, ARefusedRowEndsTheHandOverBeforeIt)
{
  const PassInput input = EdgeInput(Floating);
  for (int stopAt : {0, 1, 90, 172}) {
    for (int threads : {1, 3, 0}) {
      Handed handed;
      handed.side = input.side;
      handed.stopAt = stopAt;
      const PassRowSink sink = {RecordBeforeRow, RecordRowDone, &handed, nullptr};
      EXPECT_FALSE(ComputePassRows(input, threads, sink));
      ASSERT_EQ(handed.rows.size(), size_t(stopAt)) << stopAt << ", " << threads << " threads";
      ASSERT_FALSE(handed.calls.empty());
      EXPECT_EQ(handed.calls.back(), "before " + std::to_string(stopAt));
      EXPECT_EQ(handed.calls.size(), size_t(2 * stopAt + 1));
    }
  }
}

// Batches: every row once, in order, each checked before the batch that
// carries it; a refused row ends the hand-over before it, the rows checked
// before it still arrive.
struct Batches {
  int side = 0;
  int stopAt = -1;
  int checkedUpTo = -1; // the last row beforeRow was called for
  std::vector<std::string> faults;
  std::vector<std::vector<uint16_t>> rows;
  int batches = 0;
};

bool BatchBeforeRow(void *context, int j)
{
  Batches &b = *static_cast<Batches *>(context);
  if (j != b.checkedUpTo + 1)
    b.faults.push_back("row " + std::to_string(j) + " checked out of order");
  b.checkedUpTo = j;
  return j != b.stopAt;
}

void BatchRowsDone(void *context, int first, int count, const uint16_t *counts)
{
  Batches &b = *static_cast<Batches *>(context);
  ++b.batches;
  if (first != static_cast<int>(b.rows.size()) || count < 1)
    b.faults.push_back("batch " + std::to_string(first) + "+" + std::to_string(count) + " out of order");
  if (b.checkedUpTo != first + count - 1 && b.checkedUpTo != first + count)
    b.faults.push_back("batch " + std::to_string(first) + " handed over before its rows were checked");
  for (int i = 0; i < count; ++i)
    b.rows.emplace_back(counts + static_cast<size_t>(i) * b.side, counts + static_cast<size_t>(i + 1) * b.side);
}

TEST(ComputePassRowBatches, HandOverEveryRowOnceInOrderAfterItsCheck)
{
  const PassInput input = EdgeInput(Fixed64);
  std::vector<std::vector<uint16_t>> expected(input.side, std::vector<uint16_t>(input.side));
  for (int j = 0; j < input.side; ++j)
    ComputePassRow(input, j, expected[j].data());
  for (int stopAt : {-1, 0, 1, 90, 172}) {
    for (int threads : {1, 2, 5, 64, 0}) {
      Batches b;
      b.side = input.side;
      b.stopAt = stopAt;
      const PassBatchSink sink = {BatchBeforeRow, BatchRowsDone, &b, nullptr};
      const bool completed = ComputePassRowBatches(input, threads, sink);
      const int rows = stopAt < 0 ? input.side : stopAt;
      EXPECT_EQ(completed, stopAt < 0) << stopAt << ", " << threads << " threads";
      EXPECT_EQ(b.faults, std::vector<std::string>{}) << stopAt << ", " << threads << " threads";
      EXPECT_EQ(b.checkedUpTo, stopAt < 0 ? input.side - 1 : stopAt);
      ASSERT_EQ(b.rows.size(), size_t(rows)) << stopAt << ", " << threads << " threads";
      EXPECT_TRUE(std::equal(b.rows.begin(), b.rows.end(), expected.begin()))
          << stopAt << ", " << threads << " threads";
    }
  }
}

TEST(ComputePassRows, OneRowImage)
{
  const FractalView view = {-0.5, 0.0, 1.0, 0.0, 0.0, Mandelbrot, 50, 0, Floating};
  const PassInput input = PassInputOf(view, 1);
  Handed handed;
  handed.side = 1;
  const PassRowSink sink = {RecordBeforeRow, RecordRowDone, &handed, nullptr};
  EXPECT_TRUE(ComputePassRows(input, 0, sink));
  ASSERT_EQ(handed.rows.size(), 1u);
  EXPECT_EQ(handed.rows[0][0], 50); // -0.5 + 0i is inside the set
}

// Row 0 runs along the real axis, where orbits stay bounded and wander for
// millions of steps, at the greatest limit a file can ask for: only a stop
// ends it. The request comes while the caller's thread waits for row 0; the
// row under way is dropped and nothing is handed over.
TEST(ComputePassRows, AStopWantedWhileARowIsUnderWayDropsItAtOnce)
{
  for (uint8_t arithmetic : {Fixed64, Floating}) {
    for (int threads : {1, 3}) {
      const FractalView view = {-1.95, 0.0, 0.2, 0.0, 0.0, Mandelbrot, UINT32_MAX, 0, arithmetic};
      const PassInput input = PassInputOf(view, 8);
      Handed handed;
      handed.side = 8;
      PassRowSink sink = {RecordBeforeRow, RecordRowDone, &handed, nullptr};
      sink.stopWanted = [](void *context) {
        static_cast<Handed *>(context)->calls.push_back("stop wanted");
        return true;
      };
      const auto start = std::chrono::steady_clock::now();
      EXPECT_FALSE(ComputePassRows(input, threads, sink));
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      EXPECT_EQ(handed.calls, (std::vector<std::string>{"before 0", "stop wanted"}));
      // Generous for loaded and sanitized builds: row 0 alone takes hours.
      EXPECT_LT(took.count(), 10.0);
    }
  }
}

// Passes on several threads at once share the worker threads the engine
// keeps: each gets threads of its own, so a pass that runs until it is
// stopped holds none of the others up, and each hands over its own rows.
struct Endless {
  std::atomic<bool> release{false};
  int handed = 0;
};

TEST(ComputePassRows, PassesAtTheSameTimeEachHandOverTheirOwnRows)
{
  const PassInput input = EdgeInput(Fixed64);
  std::vector<std::vector<uint16_t>> expected(input.side, std::vector<uint16_t>(input.side));
  for (int j = 0; j < input.side; ++j)
    ComputePassRow(input, j, expected[j].data());

  // Row 0 on the real axis at the greatest limit: only the stop ends it.
  const FractalView longView = {-1.95, 0.0, 0.2, 0.0, 0.0, Mandelbrot, UINT32_MAX, 0, Floating};
  const PassInput endlessInput = PassInputOf(longView, 8);
  Endless endless;
  PassRowSink endlessSink = {[](void *, int) { return true; },
                             [](void *context, int, const uint16_t *) { ++static_cast<Endless *>(context)->handed; },
                             &endless,
                             [](void *context) { return static_cast<Endless *>(context)->release.load(); }};
  bool endlessCompleted = true;
  std::thread endlessCaller([&] { endlessCompleted = ComputePassRows(endlessInput, 4, endlessSink); });

  for (int round = 0; round < 3; ++round) {
    std::vector<Handed> handed(3);
    std::vector<std::thread> callers;
    for (int c = 0; c < 3; ++c) {
      handed[c].side = input.side;
      callers.emplace_back([&, c] {
        const PassRowSink sink = {RecordBeforeRow, RecordRowDone, &handed[c], nullptr};
        EXPECT_TRUE(ComputePassRows(input, 2 + c, sink));
      });
    }
    for (std::thread &caller : callers)
      caller.join();
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(handed[c].rows == expected) << "round " << round << ", caller " << c;
  }
  endless.release.store(true);
  endlessCaller.join();
  EXPECT_FALSE(endlessCompleted);
  EXPECT_EQ(endless.handed, 0);
}

} // namespace
