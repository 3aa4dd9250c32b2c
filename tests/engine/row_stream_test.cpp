// Streams of rows through the row kernels of every set: the lanes go on from
// one row into the next, so rows of different lengths and difficulty share
// the lanes. Every count must still be the per-pixel kernel's, every row must
// be reported done exactly once and only when all its counts are stored, and
// a stop request must end the stream with no unfinished row reported.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "engine/row_kernels.h"
#include "engine/truncate.h"
#include "tests/engine/kernel_call.h"
#include "tests/engine/kernel_sets.h"

namespace {

struct StreamCase {
  uint8_t format;
  int type;
  uint32_t maxIter;
};

// The rows of one stream and what the kernel did with them.
struct Recorder {
  int type = Mandelbrot;
  std::vector<double> xs;                    // shared by every row
  std::vector<double> ys;                    // per row
  std::vector<int> firsts, lengths;          // per row: pixels first .. first + length - 1
  std::vector<std::vector<uint16_t>> counts; // per row, xs.size() + 1 entries
  std::vector<std::vector<uint16_t>> expected;
  size_t given = 0;
  bool askedAfterEnd = false;
  bool ended = false;
  std::vector<int> done;       // tags in the order reported
  std::vector<std::string> faults;
  std::atomic<bool> *stopOnFirstDone = nullptr;
};

constexpr uint16_t Untouched = 0xBEEF;

bool NextRecorded(void *context, StreamRow &row)
{
  Recorder &r = *static_cast<Recorder *>(context);
  if (r.ended)
    r.askedAfterEnd = true;
  if (r.given == r.ys.size()) {
    r.ended = true;
    return false;
  }
  const size_t j = r.given++;
  const double y = r.ys[j];
  row.y = y;
  row.fixedY = TruncateToInt32(y * Fixed32Scale(r.type));
  row.first = r.firsts[j];
  row.count = r.lengths[j];
  row.counts = r.counts[j].data();
  row.tag = 1000 + static_cast<int>(j);
  return true;
}

void DoneRecorded(void *context, int tag)
{
  Recorder &r = *static_cast<Recorder *>(context);
  const int j = tag - 1000;
  if (j < 0 || static_cast<size_t>(j) >= r.given) {
    r.faults.push_back("done for a row not given: " + std::to_string(tag));
    return;
  }
  for (int done : r.done)
    if (done == j)
      r.faults.push_back("row " + std::to_string(j) + " done twice");
  r.done.push_back(j);
  // Reported only once every count of the row is stored, and nothing beside it.
  for (size_t k = 0; k < r.counts[j].size(); ++k) {
    const uint16_t want = r.expected[j][k];
    if (r.counts[j][k] != want) {
      r.faults.push_back("row " + std::to_string(j) + " column " + std::to_string(k) + ": " +
                         std::to_string(r.counts[j][k]) + " when reported, expected " +
                         std::to_string(want));
      break;
    }
  }
  if (r.stopOnFirstDone != nullptr)
    r.stopOnFirstDone->store(true);
}

// Gives the recorder's rows to the kernel of the case's format.
bool RunStream(const StreamCase &c, Recorder &r, const std::atomic<bool> *stop)
{
  const RowStream stream = {NextRecorded, DoneRecorded, &r};
  const double paramRe = fractalTypeTable[c.type].defaultRe;
  const double paramIm = fractalTypeTable[c.type].defaultIm;
  if (c.format == Fixed32) {
    const double scale = Fixed32Scale(c.type);
    std::vector<int32_t> xs;
    for (double x : r.xs)
      xs.push_back(TruncateToInt32(x * scale));
    const FixedParameter param = {TruncateToInt32(scale * paramRe), TruncateToInt32(scale * paramIm)};
    return Fixed32RowStream(c.type, xs.data(), param, c.maxIter, stream, stop);
  }
  if (c.format == Fixed64)
    return Fixed64RowStream(c.type, r.xs.data(), paramRe, paramIm, c.maxIter, stream, stop);
  return FloatingRowStream(c.type, r.xs.data(), paramRe, paramIm, c.maxIter, stream, stop);
}

void Prepare(const StreamCase &c, Recorder &r)
{
  r.type = c.type;
  const double paramRe = fractalTypeTable[c.type].defaultRe;
  const double paramIm = fractalTypeTable[c.type].defaultIm;
  for (size_t j = 0; j < r.ys.size(); ++j) {
    const double y = r.ys[j];
    r.counts.emplace_back(r.xs.size() + 1, Untouched);
    std::vector<uint16_t> want(r.xs.size() + 1, Untouched);
    for (int k = r.firsts[j]; k < r.firsts[j] + r.lengths[j]; ++k)
      want[static_cast<size_t>(k)] = static_cast<uint16_t>(
        KernelCount(c.format, c.type, r.xs[static_cast<size_t>(k)], y, paramRe, paramIm, c.maxIter));
    r.expected.push_back(want);
  }
}

class RowStreams : public EveryRowKernelSet {};

// Rows of every length from none to the whole run, some starting inside the
// run (the pieces of rows a pass streams), mixing rows through the set (long
// orbits, repeats ended early) with rows far outside (every pixel settled at
// its start) and rows of one or two pixels, so that rows end while lanes of
// earlier ones still run.
TEST_P(RowStreams, RowsOfAnyLengthCountAsThePerPixelKernelsAndAreReportedOnceWhenComplete)
{
  std::vector<StreamCase> cases;
  for (uint8_t format : {Fixed32, Fixed64, Floating})
    for (int type : {Mandelbrot, Manowar, Spider, BarnsleyM1, Julia4})
      for (uint32_t maxIter : {0u, 1u, 2u, 37u, 3000u})
        cases.push_back({format, type, maxIter});
  for (const StreamCase &c : cases) {
    Recorder r;
    for (int k = 0; k < 70; ++k)
      r.xs.push_back(-2.1 + k * 0.039);
    r.ys = {0.0, 0.31, 40.0, 0.64, 0.05, 1.7, 0.0, 40.0, 0.12, -0.27, 0.9, 0.44, 0.0};
    r.firsts = {0, 69, 0, 10, 0, 30, 0, 3, 60, 0, 70, 1, 35};
    r.lengths = {70, 1, 70, 0, 33, 2, 70, 5, 7, 70, 0, 69, 20};
    Prepare(c, r);
    const std::string what = std::string(RowKernelsName(GetParam())) + " " +
                             ArithmeticName(c.format) + " " + fractalTypeTable[c.type].name +
                             ", limit " + std::to_string(c.maxIter);
    EXPECT_TRUE(RunStream(c, r, nullptr)) << what;
    EXPECT_EQ(r.faults, std::vector<std::string>{}) << what;
    EXPECT_EQ(r.done.size(), r.ys.size()) << what;
    EXPECT_FALSE(r.askedAfterEnd) << what;
  }
}

// A quick row, then a row of orbits that wander for millions of steps
// before they repeat, at the greatest limit: the stop request made when the
// quick row is reported must end the stream, with the long row unreported.
TEST_P(RowStreams, AStopMidStreamEndsItWithNoUnfinishedRowReported)
{
  for (uint8_t format : {Fixed64, Floating}) {
    Recorder r;
    for (int k = 0; k < 24; ++k)
      r.xs.push_back(-1.9 + k * 1e-3);
    r.ys = {3.0, 0.0, 3.0};
    r.firsts = {0, 0, 0};
    r.lengths = {24, 24, 24};
    const StreamCase c = {format, Mandelbrot, 200};
    Prepare(c, r);  // the expected counts of the quick rows
    std::atomic<bool> stop{false};
    r.stopOnFirstDone = &stop;
    const StreamCase endless = {format, Mandelbrot, UINT32_MAX};
    EXPECT_FALSE(RunStream(endless, r, &stop)) << RowKernelsName(GetParam()) << " " << ArithmeticName(format);
    EXPECT_EQ(r.faults, std::vector<std::string>{}) << RowKernelsName(GetParam());
    for (int j : r.done)
      EXPECT_NE(j, 1) << RowKernelsName(GetParam()) << " " << ArithmeticName(format);
  }
}

INSTANTIATE_FOR_EVERY_ROW_KERNEL_SET(RowStreams);

} // namespace
