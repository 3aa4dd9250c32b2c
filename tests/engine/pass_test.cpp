// The pure computation of a view's rows: on any number of worker threads it
// hands over the same rows as the one-row computation, strictly from the top,
// and stops at the first row whose beforeRow says no.
#include "engine/pass.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"

namespace {

struct Handed {
  int stopAt = -1; // beforeRow of this row returns false
  std::vector<std::string> calls;
  std::vector<std::vector<uint16_t>> rows;
  std::vector<bool> nextReady;
  int side = 0;
};

bool RecordBeforeRow(void *context, int j)
{
  Handed &handed = *static_cast<Handed *>(context);
  handed.calls.push_back("before " + std::to_string(j));
  return j != handed.stopAt;
}

void RecordRowDone(void *context, int j, const uint16_t *counts, bool nextReady)
{
  Handed &handed = *static_cast<Handed *>(context);
  handed.nextReady.push_back(nextReady);
  handed.calls.push_back("done " + std::to_string(j));
  handed.rows.emplace_back(counts, counts + handed.side);
}

// A side that is no multiple of anything the pool uses, and a limit that
// makes rows through the set far slower than rows outside it.
PassInput EdgeInput(uint8_t arithmetic)
{
  const FractalView view = {-2.1, -1.3, 2.6, 0.0, 0.0, Mandelbrot, 300, 0, arithmetic};
  return PassInputOf(view, 173);
}

TEST(ComputePassRows, AnyNumberOfWorkersHandsOverTheRowsOfTheOneRowComputationInOrder)
{
  for (uint8_t arithmetic : {Fixed32, Fixed64, Floating}) {
    const PassInput input = EdgeInput(arithmetic);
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
      EXPECT_EQ(handed.calls, calls) << threads << " threads, format " << int(arithmetic);
      EXPECT_TRUE(handed.rows == expected) << threads << " threads, format " << int(arithmetic);
      // A host may keep rows back while the next is ready: never after the last.
      ASSERT_FALSE(handed.nextReady.empty());
      EXPECT_FALSE(handed.nextReady.back()) << threads << " threads";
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

} // namespace
