/*
 * Runs the calculation pass against a recording host and checks the image, the log of host calls
 * and the stored time it leaves behind. The tests work on shared globals: they set the view, the
 * image side and the recording's settings, call RunPass, then read currentImage, currentView and
 * the recording's log. Because one test often runs many passes, SetUp is called again at the start
 * of each case, and a case's own settings have to come after it. A marker value in the image tells
 * pixels that the pass wrote from pixels it left alone. The power decision is also tested on its
 * own, without a pass.
 */
#include "engine/calculation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "engine/layout.h"
#include "engine/pass.h"
#include "tests/engine/kernel_call.h"
#include "tests/engine/recording_host.h"

namespace {

// Works as a marker because the iteration limits set in these tests stay at 200 or below, so no
// real count can reach 65535.
constexpr uint16_t Untouched = 0xFFFF; // never a count of these views
const uint8_t Formats[] = {Fixed32, Fixed64, Floating};
// Filled by the repaint callback while a pass runs and compared with an empty list afterwards, so
// one run can report several faults.
std::vector<std::string> rowOrderFaults;

class CalculationPass : public ::testing::Test {
protected:
  // The framework calls this once per test; the loops call it again so that no count, log entry or
  // setting of one case leaks into the next.
  void SetUp() override
  {
    recording = Recording{};
    rowOrderFaults.clear();
    // Tests that want a smaller image must change this after SetUp, which puts 240 back. The 7 in
    // the view below is a calcTime that no completed pass here produces, so finding it later shows
    // that the time was not recorded.
    ImageSide = 240;
    // The new Mandelbrot view: -2 .. 2 on both axes.
    currentView = FractalView{-2.0, -2.0, 4.0, 0.0, 0.0, Mandelbrot, 20, 7, Floating};
    // The whole array is marked, not just the visible square, so that a write past n * n pixels
    // shows up too.
    for (uint16_t &count : currentImage.counts)
      count = Untouched;
  }

  // Rows are packed without gaps, so n has to be the ImageSide the pass ran with; another value
  // would look at the wrong pixels.
  static bool RowUntouched(int j, int n)
  {
    for (int k = 0; k < n; ++k)
      if (currentImage.counts[j * n + k] != Untouched)
        return false;
    return true;
  }

  // Not the opposite of RowUntouched: a half-written row fails both checks.
  static bool RowComputed(int j, int n)
  {
    for (int k = 0; k < n; ++k)
      if (currentImage.counts[j * n + k] == Untouched)
        return false;
    return true;
  }
};

// The numbers are the left, top, right and bottom edges of a strip one pixel high, with the right
// and bottom edges exclusive. Row 0 of an image 16 wide gives "repaint 0 28 16 29".
std::string RepaintOfRow(int j)
{
  return "repaint 0 " + std::to_string(ImageTop + j) + " " + std::to_string(ImageSide) + " " +
         std::to_string(ImageTop + j + 1);
}

// Runs at the repaint of the given row. By then that row must be complete and the next one must
// still hold only markers, so a worker that gets ahead may not let its row appear in currentImage
// early.
void CheckRowFinishedAndNextNotStarted(int row)
{
  if (!std::all_of(&currentImage.counts[row * ImageSide], &currentImage.counts[(row + 1) * ImageSide],
                   [](uint16_t c) { return c != Untouched; }))
    rowOrderFaults.push_back("row " + std::to_string(row) + " unfinished at its repaint");
  // The last row has no successor, and without this test the check would read beyond the image.
  if (row + 1 < ImageSide &&
      !std::all_of(&currentImage.counts[(row + 1) * ImageSide],
                   &currentImage.counts[(row + 2) * ImageSide], [](uint16_t c) { return c == Untouched; }))
    rowOrderFaults.push_back("row " + std::to_string(row + 1) + " started before the repaint of " +
                             std::to_string(row));
}

// One worker, two, more than the processor has, and one per processor: the
// same image and the same steps in the same order.
const int ThreadCounts[] = {1, 2, 16, 0};

TEST_F(CalculationPass, CompletedPassRepaintsEachRowAndReportsProgressOnEvenRows)
{
  // Holds the image of the first thread count, a single worker, as the reference for the others.
  std::vector<uint16_t> firstImage;
  for (int threads : ThreadCounts) {
    SetUp();
    currentView.maxIter = 200; // rows of uneven cost, so the workers finish out of order
    recording.threads = threads;
    recording.onRepaint = CheckRowFinishedAndNextNotStarted;
    EXPECT_EQ(RunPass(1), 0u);

    std::vector<std::string> expected;
    for (int j = 0; j < 240; ++j) {
      // The status comes before the repaint of the same row, and the percentage is an integer
      // division: row 2 gives 200 / 240 = 0, row 4 gives 400 / 240 = 1 and row 238 gives 23800 /
      // 240 = 99.
      if (j % 2 == 0)
        expected.push_back("status Drawing: " + std::to_string(j * 100 / 240) + "%");
      expected.push_back(RepaintOfRow(j));
    }
    expected.insert(expected.end(), {"push", "show", "done"});
    EXPECT_EQ(recording.log, expected) << threads << " threads";
    EXPECT_EQ(rowOrderFaults, std::vector<std::string>{}) << threads << " threads";
    // At the start of every row, and while the task waits for a row.
    EXPECT_GE(recording.stopChecks, 240);
    EXPECT_EQ(currentView.calcTime, 250u);

    // The progress of a few rows, as the status line shows it.
    const std::vector<std::string> progress = LogEntries("status Drawing");
    // One entry for each even row, 240 / 2. It is an ASSERT because the entries are indexed by j /
    // 2 below, and a short list would be read out of bounds.
    ASSERT_EQ(progress.size(), 120u);
    struct Row {
      int j;
      const char *text;
    };
    const Row rows[] = {{0, "Drawing: 0%"}, {2, "Drawing: 0%"}, {4, "Drawing: 1%"}, {238, "Drawing: 99%"}};
    for (const Row &r : rows)
      EXPECT_EQ(progress[r.j / 2], std::string("status ") + r.text) << "row " << r.j;

    // Copied because the next round marks and recomputes currentImage.
    const std::vector<uint16_t> image(currentImage.counts, currentImage.counts + 240 * 240);
    if (firstImage.empty())
      firstImage = image;
    EXPECT_TRUE(image == firstImage) << threads << " threads";
  }
}

TEST_F(CalculationPass, CornerAndCentrePixelsOfTheNewViewInEveryFormat)
{
  struct Pixel {
    const char *what;
    int j, k;
    uint16_t count;
  };
  // A column k stands for k * 4 / 240 - 2 and a row j for the negated value, so row 0 is the top
  // at +2i. Row 60, column 60 is therefore -1 + i. A point exactly on the circle of radius 2 has
  // not escaped yet, which is why the top centre counts 1 and the corner 0.
  const Pixel pixels[] = {
    {"top left -2 + 2i is outside", 0, 0, 0},
    {"top centre 2i lies on the circle, then -4 + 2i", 0, 120, 1},
    {"-2 + 0i stays at 2", 120, 0, 20},
    {"centre 0", 120, 120, 20},
    {"-1 + i: -1 - i, then -1 + 3i", 60, 60, 2},
    {"bottom right 1.98 - 1.98i is outside", 239, 239, 0},
  };
  for (uint8_t format : Formats) {
    // Marks the image again, so a count left by the previous format cannot pass for this one's.
    SetUp();
    currentView.arithmetic = format;
    RunPass(1);
    for (const Pixel &p : pixels)
      EXPECT_EQ(currentImage.counts[p.j * 240 + p.k], p.count) << p.what << " in " << ArithmeticName(format);
  }
}

// Every pixel of a small, lopsided view holds its own kernel's count at
// j * n + k, for the complex number x0 + k*size/n - i*(y0 + j*size/n).
TEST_F(CalculationPass, EveryPixelHoldsTheCountOfItsOwnComplexNumber)
{
  // A parameter off both axes and an off-centre view make swapped rows and columns, a lost sign or
  // a mixed-up parameter change the counts.
  struct View {
    int type;
    double paramRe, paramIm;
  };
  const View views[] = {{BarnsleyJ1, 0.6, 1.1}, {Julia4, 0.6, 0.55}, {Manowar, 0.01, -0.02}};
  for (const View &v : views) {
    for (uint8_t format : Formats) {
      SetUp();
      ImageSide = 16;
      currentView = FractalView{-1.3, -0.9, 2.2, v.paramRe, v.paramIm, v.type, 60, 0, format};
      RunPass(0);
      const int n = 16;
      for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
          // Multiply, divide, then shift, in this order: another grouping may round differently
          // and change the count of a pixel near the boundary.
          const double re = ((double(k) * 2.2) / n) + -1.3;
          const double im = -(((double(j) * 2.2) / n) + -0.9);
          // KernelCount overwrites the kernels' global parameters, so it is called only once
          // RunPass has returned.
          const uint32_t expected = KernelCount(format, v.type, re, im, v.paramRe, v.paramIm, 60);
          ASSERT_EQ(currentImage.counts[j * n + k], uint16_t(expected))
            << fractalTypeTable[v.type].name << " " << ArithmeticName(format) << " row " << j << " column " << k;
        }
      }
      // Only the n x n square is written.
      EXPECT_EQ(currentImage.counts[n * n], Untouched);
      // Entry 0 is the progress line of row 0, and its repaint follows.
      EXPECT_EQ(recording.log[1], "repaint 0 28 16 29");
    }
  }
}

// ((200 * 4.2) / 240) - 1.5 is exactly 2, so the pixel lies on the circle and
// passes the first test; 200 * (4.2 / 240) - 1.5, or a running sum, lands one
// unit beyond 2 and escapes at once.
TEST_F(CalculationPass, CoordinatesAreMultipliedThenDividedThenShifted)
{
  struct Case {
    const char *what;
    double x0, y0;
    int j, k;
  };
  // With a limit of 1 the count is simply the result of the first test: 1 when the point lies on
  // the circle, 0 when it is beyond. The second case checks the row axis, where the same sum is
  // negated to -2i.
  const Case cases[] = {
    {"column 200 is 2 + 0i", -1.5, 0.0, 0, 200},
    {"row 200 is 0 - 2i", 0.0, -1.5, 200, 0},
  };
  for (const Case &c : cases) {
    // Fixed32 is left out because it keeps only 24 fraction bits here: a coordinate one double
    // unit beyond 2 would be truncated back to 2, and the wrong order would go unnoticed.
    for (uint8_t format : {Fixed64, Floating}) {
      SetUp();
      currentView = FractalView{c.x0, c.y0, 4.2, 0.0, 0.0, Julia, 1, 0, format};
      RunPass(1);
      EXPECT_EQ(currentImage.counts[c.j * 240 + c.k], 1) << c.what << " in " << ArithmeticName(format);
    }
  }
}

TEST_F(CalculationPass, StopIsSeenAtTheStartOfTheNextRowOnly)
{
  struct Case {
    const char *what;
    bool waitingAtStart;
    int postedAtRepaintOf;
    // Also the number of rows computed and repainted, since rows count from 0.
    int firstRowNotComputed; // 240: the pass completes
  };
  const Case cases[] = {
    {"stop before the first row", true, -1, 0},
    {"stop during row 100", false, 100, 101},
    {"stop during row 238", false, 238, 239},
    {"stop during the last row is not seen", false, 239, 240},
  };
  for (const Case &c : cases) {
    for (int threads : ThreadCounts) {
      SetUp();
      recording.threads = threads;
      recording.stopWaiting = c.waitingAtStart;
      // Posted while the row was computed: the next row's start finds it.
      if (c.postedAtRepaintOf >= 0)
        recording.stopWaitingAtRow = c.postedAtRepaintOf + 1;
      EXPECT_EQ(RunPass(1), 0u);
      const bool stopped = c.firstRowNotComputed < 240;
      for (int j = 0; j < 240; ++j) {
        if (j < c.firstRowNotComputed) {
          ASSERT_TRUE(RowComputed(j, 240)) << c.what << ", " << threads << " threads: row " << j;
        } else {
          // Holds with 16 workers too: rows that a worker may have calculated ahead of the stop
          // must not reach the image.
          ASSERT_TRUE(RowUntouched(j, 240)) << c.what << ", " << threads << " threads: row " << j;
        }
      }
      EXPECT_EQ(LogEntries("repaint").size(), size_t(c.firstRowNotComputed)) << c.what;
      // Even the shortest run, stopped before row 0, logs four entries, so stepping back three
      // stays inside the log.
      std::vector<std::string> tail(recording.log.end() - 3, recording.log.end());
      if (stopped) {
        EXPECT_EQ(tail, (std::vector<std::string>{"status Calculation aborted...", "restore", "done"})) << c.what;
        // An aborted pass keeps the old time and leaves the history alone; it restores instead of
        // pushing and showing.
        EXPECT_EQ(currentView.calcTime, 7u) << c.what;
        EXPECT_TRUE(LogEntries("push").empty()) << c.what;
        EXPECT_TRUE(LogEntries("show").empty()) << c.what;
      } else {
        EXPECT_EQ(tail, (std::vector<std::string>{"push", "show", "done"})) << c.what;
        EXPECT_EQ(currentView.calcTime, 250u) << c.what;
      }
    }
  }
}

TEST_F(CalculationPass, StopBeforeTheFirstRowStillShowsItsProgressFirst)
{
  recording.stopWaiting = true;
  // The beep belongs to completion, so it must not appear in the log of this stopped pass although
  // it is enabled.
  recording.beep = true;
  RunPass(1);
  EXPECT_EQ(recording.log, (std::vector<std::string>{"status Drawing: 0%", "status Calculation aborted...",
                                                      "restore", "done"}));
}

TEST_F(CalculationPass, CompletionPushesOrReplacesRecordsTheTimeAndBeeps)
{
  struct Case {
    // Any nonzero value means push. The case with only bit 31 set would fail if the value were
    // compared with 1 or cut to a narrower type.
    uintptr_t pushToHistory;
    bool beep;
    // The time is the unsigned 32-bit difference end - start, which stays right when the clock
    // wraps: 0x100 - 0xFFFFFF00 is 0x200 modulo 2^32.
    uint32_t start, end, calcTime;
    std::vector<std::string> tail;
  };
  const Case cases[] = {
    {1, false, 1000, 1250, 250, {"push", "show", "done"}},
    {0, false, 1000, 1250, 250, {"replace", "show", "done"}},
    {uintptr_t(1) << 31, true, 5, 5, 0, {"push", "show", "beep", "done"}},
    {0, true, 0xFFFFFF00u, 0x100, 0x200, {"replace", "show", "beep", "done"}}, // clock wrapped
  };
  for (const Case &c : cases) {
    SetUp();
    ImageSide = 4;
    recording.beep = c.beep;
    recording.ticks = {c.start, c.end};
    EXPECT_EQ(RunPass(c.pushToHistory), 0u);
    const std::vector<std::string> tail(recording.log.end() - c.tail.size(), recording.log.end());
    EXPECT_EQ(tail, c.tail) << c.pushToHistory;
    // Exactly one of the two history actions happens, wherever it stands in the log.
    EXPECT_EQ(LogEntries("push").size() + LogEntries("replace").size(), 1u);
    EXPECT_EQ(currentView.calcTime, c.calcTime) << c.pushToHistory;
  }
}

TEST_F(CalculationPass, UnknownTypeIsRefusedInEveryFormat)
{
  // The type serves as a table index, so the negative value matters as much as the ones above the
  // range.
  const int32_t types[] = {8, -1, 1000};
  for (int32_t type : types) {
    for (uint8_t format : Formats) {
      for (bool displayOff : {false, true}) {
        SetUp();
        currentView.type = type;
        currentView.arithmetic = format;
        recording.beep = true;
        recording.screenOffSupported = displayOff;
        // On battery with setting 1 the display may go off, so here only the driver support
        // decides whether the display entries appear.
        recording.power = {0, 0};
        recording.powerSave = 1;
        EXPECT_EQ(RunPass(1), 0u);
        // The box comes while the display is still off.
        const std::vector<std::string> expected =
          displayOff ? std::vector<std::string>{"display 4", "box Unknown fractal type!", "restore", "display 1", "done"}
                     : std::vector<std::string>{"box Unknown fractal type!", "restore", "done"};
        EXPECT_EQ(recording.log, expected) << type << " " << ArithmeticName(format);
        EXPECT_TRUE(RowUntouched(0, 240));
        // A refused pass records no time and, though enabled, no beep is logged.
        EXPECT_EQ(currentView.calcTime, 7u);
      }
    }
  }
}

TEST_F(CalculationPass, UnknownArithmeticComputesNothingButCompletes)
{
  struct Case {
    uint8_t arithmetic;
    int32_t type;
  };
  const Case cases[] = {{3, Mandelbrot}, {255, Julia}, {3, 8}}; // the format is looked at before the type
  for (const Case &c : cases) {
    SetUp();
    currentView.arithmetic = c.arithmetic;
    currentView.type = c.type;
    recording.beep = true;
    EXPECT_EQ(RunPass(1), 0u);
    EXPECT_EQ(recording.log, (std::vector<std::string>{"push", "show", "beep", "done"})) << int(c.arithmetic);
    // No stop check and no status line: the rows are never entered, yet the completion steps run
    // as after a normal pass.
    EXPECT_EQ(recording.stopChecks, 0);
    EXPECT_EQ(currentView.calcTime, 250u);
    for (int j = 0; j < 240; ++j)
      ASSERT_TRUE(RowUntouched(j, 240)) << j;
  }
}

TEST_F(CalculationPass, DisplayIsSwitchedOffForThePassAndOnBeforeDone)
{
  // Two rows give two repaints but a single progress line, as only row 0 is even.
  ImageSide = 2;
  recording.screenOffSupported = true;
  recording.powerSave = 3;
  recording.power = {0, PassBatteryCritical};
  recording.beep = true;
  RunPass(1);
  EXPECT_EQ(recording.log, (std::vector<std::string>{"display 4", "status Drawing: 0%", "repaint 0 28 2 29",
                                                      "repaint 0 29 2 30", "push", "show", "beep", "display 1",
                                                      "done"}));
  // The two requests are read by index below, so the test has to end here if one is missing. The
  // first switches the display off and the second on, in step with "display 4" and "display 1" in
  // the log.
  ASSERT_EQ(recording.escapes.size(), 2u);
  EXPECT_EQ(recording.escapes[0].Length, 12u);
  EXPECT_EQ(recording.escapes[0].DPMSVersion, 1u);
  EXPECT_EQ(recording.escapes[0].PowerState, PassDisplayOff);
  EXPECT_EQ(recording.escapes[1].Length, 12u);
  EXPECT_EQ(recording.escapes[1].DPMSVersion, 1u);
  EXPECT_EQ(recording.escapes[1].PowerState, PassDisplayOn);
}

// The early way out must undo the switch as well, or the display would stay dark after a stop.
TEST_F(CalculationPass, StoppedPassSwitchesTheDisplayBackOn)
{
  recording.screenOffSupported = true;
  recording.powerSave = 1;
  recording.power = {0, 0};
  recording.stopWaiting = true;
  RunPass(1);
  EXPECT_EQ(recording.log, (std::vector<std::string>{"display 4", "status Drawing: 0%",
                                                      "status Calculation aborted...", "restore", "display 1",
                                                      "done"}));
}

TEST_F(CalculationPass, PowerTable)
{
  struct Case {
    const char *what;
    bool supported;
    uint32_t size;
    uint8_t setting, acLine, batteryFlag;
    bool off;
    int queries;
  };
  // Setting 1 asks only whether external power is online, so an unknown line status counts as not
  // docked. Setting 2 accepts a low or a critical battery, setting 3 only a critical one, and both
  // refuse while the charging bit 8 is set. A status whose size is not 56 is never used, whatever
  // it holds.
  const Case cases[] = {
    {"no driver support: not even queried", false, 56, 1, 0, PassBatteryCritical, false, 0},
    {"never", true, 56, 0, 0, PassBatteryCritical, false, 1},
    {"not docked, on battery", true, 56, 1, 0, 0, true, 1},
    {"not docked, line status unknown", true, 56, 1, 255, 0, true, 1},
    {"not docked, on external power", true, 56, 1, PassAcLineOnline, 0, false, 1},
    {"battery low, low", true, 56, 2, 0, PassBatteryLow, true, 1},
    {"battery low, critical", true, 56, 2, 0, PassBatteryCritical, true, 1},
    {"battery low, low and charging", true, 56, 2, 0, PassBatteryLow | 8, false, 1},
    {"battery low, high", true, 56, 2, 0, 1, false, 1},
    {"battery critical, critical", true, 56, 3, 0, PassBatteryCritical, true, 1},
    {"battery critical, low", true, 56, 3, 0, PassBatteryLow, false, 1},
    {"battery critical, critical and charging", true, 56, 3, 0, PassBatteryCritical | 8, false, 1},
    {"setting beyond the list", true, 56, 4, 0, PassBatteryCritical, false, 1},
    {"query failed", true, 0, 1, 0, 0, false, 1},
    {"query of another size", true, 48, 1, 0, 0, false, 1},
  };
  for (const Case &c : cases) {
    // The decision function is called directly and needs neither view nor image, so resetting the
    // recording is enough.
    recording = Recording{};
    recording.screenOffSupported = c.supported;
    recording.powerStatusSize = c.size;
    recording.powerSave = c.setting;
    recording.power = {c.acLine, c.batteryFlag};
    RecordingHost host;
    EXPECT_EQ(ShouldTurnOffScreen(host, RecordedInput()), c.off) << c.what;
    EXPECT_EQ(recording.powerQueries, c.queries) << c.what;
  }
}

TEST_F(CalculationPass, Fixed32ParameterIsConvertedOncePerPassByTruncation)
{
  struct Case {
    int32_t type;
    double paramRe, paramIm;
    int32_t fixedRe, fixedIm;
    int32_t shift;
  };
  // The scale is 2^shift: 0.6 * 2^22 = 2516582.4 becomes 2516582, and -0.7 * 2^24 = -11744051.2
  // becomes -11744051, where rounding down would give -11744052. The value just below 128 becomes
  // 2^31 - 1, the largest that fits; 1000 and NaN do not fit and give the lowest value.
  const Case cases[] = {
    {Julia4, 0.6, 0.55, 2516582, 2306867, 22},
    {Julia, 0.6, -0.7, 10066329, -11744051, 24}, // toward zero, not down
    {Julia, -0.7, -0.3, -11744051, -5033164, 24},
    {Mandelbrot, -0.0, 127.99999994039536, 0, 2147483647, 24},
    {ManowarJ, 1000.0, std::nan(""), INT32_MIN, INT32_MIN, 24}, // beyond the format
  };
  for (const Case &c : cases) {
    SetUp();
    ImageSide = 4;
    currentView.arithmetic = Fixed32;
    currentView.type = c.type;
    currentView.paramRe = c.paramRe;
    currentView.paramIm = c.paramIm;
    RunPass(1);
    // The set-up the pass computes its rows with, made once with its input.
    const FixedPointSetup fixed = PassInputOf(currentView, ImageSide).fixed;
    EXPECT_EQ(fixed.paramRe, c.fixedRe) << c.paramRe;
    EXPECT_EQ(fixed.paramIm, c.fixedIm) << c.paramIm;
    EXPECT_EQ(fixed.shift, c.shift);
  }
}

TEST_F(CalculationPass, ViewsFarBeyondTheFixedFormatsAreComputedWithoutError)
{
  // Out-of-range conversions are well defined; the counts are just not meaningful.
  const double views[][3] = {{20.0, -2.0, 4.0}, {1e12, -1e15, 1e10}, {-1e300, 1e300, 1e300}};
  for (const auto &v : views) {
    for (uint8_t format : Formats) {
      SetUp();
      ImageSide = 8;
      currentView.x0 = v[0];
      currentView.y0 = v[1];
      currentView.size = v[2];
      currentView.arithmetic = format;
      RunPass(1);
      EXPECT_EQ(LogEntries("box").size(), 0u);
      // The last of the eight rows being written shows that the pass ran to its end instead of
      // giving up on the strange coordinates.
      EXPECT_TRUE(RowComputed(7, 8));
    }
  }
}

} // namespace
