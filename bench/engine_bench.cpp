// Speed of the pass computation (ComputePassRows, the rows of a 240 x 240
// view without any of the program around it) in each number format, on one
// worker and on one per processor, with the row kernels the processor gets
// and with every other set it runs forced; next to it a textbook loop over the
// same pixels, written here: plain doubles, one pixel after the other. Then
// the whole set at 2048 x 2048, where inside points dominate, one pass per
// processor at once (how far the machine scales), and the cost of a pass with
// nothing to compute.
//
// Counters: "x_textbook" is the textbook loop's time over the pass's time on
// the same view (higher is faster); "steps" is the sum of the counts of the
// image (the orbit steps taken), "iter/s" that sum per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/fractal_view.h"
#include "engine/pass.h"
#include "engine/row_kernels.h"

namespace {

constexpr int Side = 240;

struct BenchView {
  const char *name;
  double x0, y0, size;
  uint32_t maxIter;
};

// A square of side 0.01 on the set's edge, centred on -0.745 + 0.113i. Row 0
// has imaginary part -y0, so the top edge 0.113 + 0.005 gives y0 = -0.118.
constexpr BenchView Edge = {"edge", -0.745 - 0.005, -0.113 - 0.005, 0.01, 4096};
// The same square at the largest limit the program offers.
constexpr BenchView Deep = {"deep", -0.745 - 0.005, -0.113 - 0.005, 0.01, 32767};

double Coordinate(int index, double size, double origin)
{
  return ((static_cast<double>(index) * size) / static_cast<double>(Side)) + origin;
}

// The textbook loop: z := z^2 + c from 0 until |z|^2 > 4 or the limit.
uint64_t TextbookImage(const BenchView &view, uint16_t *counts)
{
  uint64_t steps = 0;
  for (int j = 0; j < Side; ++j) {
    const double ci = -Coordinate(j, view.size, view.y0);
    for (int k = 0; k < Side; ++k) {
      const double cr = Coordinate(k, view.size, view.x0);
      double zr = 0.0, zi = 0.0;
      uint32_t n = 0;
      while (n < view.maxIter) {
        const double zr2 = zr * zr, zi2 = zi * zi;
        if (zr2 + zi2 > 4.0)
          break;
        zi = 2.0 * zr * zi + ci;
        zr = zr2 - zi2 + cr;
        ++n;
      }
      counts[j * Side + k] = static_cast<uint16_t>(n);
      steps += n;
    }
  }
  return steps;
}

double SecondsOf(void (*run)(const BenchView &), const BenchView &view, int repetitions)
{
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repetitions; ++i)
    run(view);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / repetitions;
}

std::vector<uint16_t> textbookCounts(Side * Side);

void RunTextbook(const BenchView &view)
{
  benchmark::DoNotOptimize(TextbookImage(view, textbookCounts.data()));
  benchmark::ClobberMemory();
}

// The textbook loop's time per image of each view, measured once per run.
double TextbookSeconds(const BenchView &view)
{
  static double edge = 0.0, deep = 0.0;
  double &seconds = view.maxIter == Edge.maxIter ? edge : deep;
  if (seconds == 0.0)
    seconds = SecondsOf(RunTextbook, view, view.maxIter == Edge.maxIter ? 3 : 1);
  return seconds;
}

void Textbook(benchmark::State &state, const BenchView &view)
{
  uint64_t steps = 0;
  for (auto _ : state) {
    steps = TextbookImage(view, textbookCounts.data());
    benchmark::ClobberMemory();
  }
  state.counters["steps"] = double(steps);
  state.counters["iter/s"] = benchmark::Counter(double(steps) * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

struct NoSink {
  uint64_t steps = 0;
};

bool AlwaysGoOn(void *, int) { return true; }
void SumRow(void *context, int, const uint16_t *counts)
{
  NoSink &sink = *static_cast<NoSink *>(context);
  for (int k = 0; k < Side; ++k)
    sink.steps += counts[k];
}

void Pass(benchmark::State &state, const BenchView &view, uint8_t arithmetic, int threads, RowKernelSet kernels)
{
  if (!UseRowKernels(kernels)) {
    state.SkipWithError("the processor lacks these kernels");
    return;
  }
  const FractalView fractal = {view.x0, view.y0, view.size, 0.0, 0.0, Mandelbrot, view.maxIter, 0, arithmetic};
  const PassInput input = PassInputOf(fractal, Side);
  const double textbook = TextbookSeconds(view);
  NoSink sink;
  const PassRowSink rows = {AlwaysGoOn, SumRow, &sink, nullptr};
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    sink.steps = 0;
    ComputePassRows(input, threads, rows);
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  UseRowKernels(RowKernelSet::Automatic);
  const double perPass = elapsed.count() / double(state.iterations());
  state.counters["x_textbook"] = textbook / perPass;
  state.counters["steps"] = double(sink.steps);
  state.counters["iter/s"] = benchmark::Counter(double(sink.steps) * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
  state.counters["threads"] = threads > 0 ? threads : double(std::thread::hardware_concurrency());
}

const char *FormatName(uint8_t arithmetic)
{
  return arithmetic == Fixed32 ? "Fixed32" : arithmetic == Fixed64 ? "Fixed64" : "Floating";
}

// A sink for pictures of any side: the sum of their counts.
struct SidedSink {
  int side;
  uint64_t steps;
};

void SumSidedRow(void *context, int, const uint16_t *counts)
{
  SidedSink &sink = *static_cast<SidedSink *>(context);
  for (int k = 0; k < sink.side; ++k)
    sink.steps += counts[k];
}

// The whole Mandelbrot set of examples/mandelbrot.kvf in a square of side
// pixels at limit, on threads workers (0: one per processor).
void WholeSetPasses(benchmark::State &state, uint8_t arithmetic, int side, uint32_t limit, int threads)
{
  const FractalView fractal = {-2.25, -1.5, 3.0, 0.0, 0.0, Mandelbrot, limit, 0, arithmetic};
  const PassInput input = PassInputOf(fractal, side);
  SidedSink sink = {side, 0};
  const PassRowSink rows = {AlwaysGoOn, SumSidedRow, &sink, nullptr};
  for (auto _ : state) {
    sink.steps = 0;
    ComputePassRows(input, threads, rows);
    benchmark::ClobberMemory();
  }
  state.counters["steps"] = double(sink.steps);
}

// At a limit of 10 000, 2048 x 2048 pixels on one worker: most of its time
// goes to points inside the set, which the row kernels end once their orbits
// repeat.
void WholeSet(benchmark::State &state, uint8_t arithmetic, RowKernelSet kernels)
{
  if (!UseRowKernels(kernels)) {
    state.SkipWithError("the processor lacks these kernels");
    return;
  }
  WholeSetPasses(state, arithmetic, 2048, 10000, 1);
  UseRowKernels(RowKernelSet::Automatic);
}

// A wide picture of cheap pixels on every worker, as a poster of
// kovra-render asks for: 8192 x 8192 at limit 255. What the workers share
// per piece of a row (the counter they take pieces from, the count of a
// row's pieces done) costs here more than anywhere else.
void WidePicture(benchmark::State &state, uint8_t arithmetic)
{
  WholeSetPasses(state, arithmetic, 8192, 255, 0);
}

// One pass per processor at once, each on one worker of its own, sharing
// nothing: how far the machine itself scales this work when every core is
// busy (clock speed, shared caches, the host), which bounds what the workers
// of one pass can reach. The time is that of the whole set of passes.
void PassesAtOnce(benchmark::State &state, const BenchView &view, uint8_t arithmetic)
{
  const FractalView fractal = {view.x0, view.y0, view.size, 0.0, 0.0, Mandelbrot, view.maxIter, 0, arithmetic};
  const PassInput input = PassInputOf(fractal, Side);
  const int passes = static_cast<int>(std::thread::hardware_concurrency());
  std::vector<NoSink> sinks(static_cast<size_t>(passes > 0 ? passes : 1));
  for (auto _ : state) {
    std::vector<std::thread> callers;
    for (NoSink &sink : sinks)
      callers.emplace_back([&input, &sink] {
        const PassRowSink rows = {AlwaysGoOn, SumRow, &sink, nullptr};
        ComputePassRows(input, 1, rows);
      });
    for (std::thread &caller : callers)
      caller.join();
    benchmark::ClobberMemory();
  }
  state.counters["passes"] = double(sinks.size());
}

// A pass whose every pixel is settled at its start (limit 0): what is left is
// the pass's own cost, the start of its workers and the hand-over of its rows.
void PassOverhead(benchmark::State &state, int threads)
{
  const FractalView fractal = {Edge.x0, Edge.y0, Edge.size, 0.0, 0.0, Mandelbrot, 0, 0, Floating};
  const PassInput input = PassInputOf(fractal, Side);
  NoSink sink;
  const PassRowSink rows = {AlwaysGoOn, SumRow, &sink, nullptr};
  for (auto _ : state) {
    ComputePassRows(input, threads, rows);
    benchmark::ClobberMemory();
  }
  state.counters["threads"] = threads > 0 ? threads : double(std::thread::hardware_concurrency());
}

// On a machine shared with other work the fastest repetition is the one the
// others disturbed least.
double Fastest(const std::vector<double> &values)
{
  return *std::min_element(values.begin(), values.end());
}

const char *KernelsName(RowKernelSet kernels)
{
  return kernels == RowKernelSet::Automatic ? "chosen" : RowKernelsName(kernels);
}

// Registered in the order the table in docs/performance.md lists them: the
// kernels chosen, then every other set the processor runs.
bool Register()
{
  // The best set that runs is the one chosen (unless KOVRA_SIMD says otherwise).
  std::vector<RowKernelSet> sets;
  for (RowKernelSet set : RowKernelSets)
    if (RowKernelsRun(set))
      sets.push_back(set);
  sets.back() = RowKernelSet::Automatic;
  std::rotate(sets.begin(), sets.end() - 1, sets.end());
  for (const BenchView *view : {&Edge, &Deep}) {
    benchmark::RegisterBenchmark((std::string("Textbook/") + view->name).c_str(), Textbook, *view)
      ->Unit(benchmark::kMillisecond);
    for (RowKernelSet kernels : sets) {
      // The kernels chosen also on a few workers: how the pass scales when
      // not every processor is free.
      const std::vector<int> workers = kernels == RowKernelSet::Automatic ? std::vector<int>{1, 4, 8, 0}
                                                                          : std::vector<int>{1, 0};
      for (int threads : workers) {
        for (uint8_t arithmetic : {Fixed32, Fixed64, Floating}) {
          const std::string name = std::string("Pass/") + view->name + "/" + FormatName(arithmetic) + "/" +
                                   KernelsName(kernels) + "/" +
                                   (threads == 1   ? "one_thread"
                                    : threads == 0 ? "all_threads"
                                                   : std::to_string(threads) + "_threads");
          benchmark::RegisterBenchmark(name.c_str(), Pass, *view, arithmetic, threads, kernels)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->ComputeStatistics("min", Fastest);
        }
      }
    }
  }
  for (const BenchView *view : {&Edge, &Deep})
    for (uint8_t arithmetic : {Fixed32, Fixed64, Floating})
      benchmark::RegisterBenchmark((std::string("PassesAtOnce/") + view->name + "/" + FormatName(arithmetic) +
                                    "/chosen/one_per_processor")
                                     .c_str(),
                                   PassesAtOnce, *view, arithmetic)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", Fastest);
  for (int threads : {1, 0})
    benchmark::RegisterBenchmark(threads == 1 ? "PassOverhead/limit_0/one_thread" : "PassOverhead/limit_0/all_threads",
                                 PassOverhead, threads)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime()
      ->ComputeStatistics("min", Fastest);
  for (uint8_t arithmetic : {Fixed32, Fixed64, Floating}) {
    const std::string name = std::string("WholeSet/2048/limit_10000/") + FormatName(arithmetic) + "/chosen/one_thread";
    benchmark::RegisterBenchmark(name.c_str(), WholeSet, arithmetic, RowKernelSet::Automatic)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->ComputeStatistics("min", Fastest);
  }
  for (uint8_t arithmetic : {Fixed32, Floating}) {
    const std::string name = std::string("WidePicture/8192/limit_255/") + FormatName(arithmetic) + "/chosen/all_threads";
    benchmark::RegisterBenchmark(name.c_str(), WidePicture, arithmetic)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->ComputeStatistics("min", Fastest);
  }
  return true;
}

const bool registered = Register();

} // namespace
