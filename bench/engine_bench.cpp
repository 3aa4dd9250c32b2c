// Speed of the calculation pass: the Mandelbrot set in each number format,
// computed by CalculationThread exactly as the program runs it, with a host
// that does nothing. The counter "iter/s" is the sum of all counts of the
// image (the orbit steps taken) per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/calculation.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"

namespace {

void SetStatusText(const char *) {}
bool TakeStopRequest() { return false; }
void Repaint(int, int, int, int) {}
void ErrorBox(const char *) {}
void Nothing() {}
uint32_t TickCount() { return 0; }
uint32_t QueryPowerStatus(PowerStatus *) { return 0; }
void DisplayEscape(const VideoPowerManagement *) {}
uint8_t PowerSaveSetting() { return 0; }
bool No() { return false; }

const CalculationHost quietHost = {
  .setStatusText = SetStatusText,
  .takeStopRequest = TakeStopRequest,
  .repaint = Repaint,
  .errorBox = ErrorBox,
  .beepInformation = Nothing,
  .tickCount = TickCount,
  .powerStatus = QueryPowerStatus,
  .displayEscape = DisplayEscape,
  .postTaskDone = Nothing,
  .historyPush = Nothing,
  .historyReplaceCurrent = Nothing,
  .historyRestoreCurrent = Nothing,
  .historyShowStatus = Nothing,
  .powerSaveSetting = PowerSaveSetting,
  .beepSetting = No,
  .screenOffSupported = No,
};

void MandelbrotPass(benchmark::State &state, uint8_t arithmetic, double x0, double y0, double size,
                    uint32_t maxIter)
{
  ImageSide = MaxImageSide;
  for (auto _ : state) {
    currentView = FractalView{x0, y0, size, 0.0, 0.0, Mandelbrot, maxIter, 0, arithmetic};
    CalculationThread(quietHost, 1);
    benchmark::ClobberMemory();
  }
  // Every pass computes the same image.
  uint64_t steps = 0;
  for (uint16_t count : currentImage.counts)
    steps += count;
  state.counters["iter/s"] =
    benchmark::Counter(double(steps) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["steps"] = double(steps);
}

// The whole new view, -2 .. 2 on both axes, at the default limit.
constexpr double WholeX0 = -2.0, WholeY0 = -2.0, WholeSize = 4.0;
constexpr uint32_t WholeLimit = 255;
// A square of side 0.01 on the set's edge, centred on -0.745 + 0.113i. Row 0
// has imaginary part -y0, so the top edge 0.113 + 0.005 gives y0 = -0.118.
constexpr double EdgeX0 = -0.745 - 0.005, EdgeY0 = -0.113 - 0.005, EdgeSize = 0.01;
constexpr uint32_t EdgeLimit = 4096;

} // namespace

BENCHMARK_CAPTURE(MandelbrotPass, Fixed32_whole_255, uint8_t(Fixed32), WholeX0, WholeY0, WholeSize, WholeLimit)
  ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MandelbrotPass, Fixed64_whole_255, uint8_t(Fixed64), WholeX0, WholeY0, WholeSize, WholeLimit)
  ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MandelbrotPass, Floating_whole_255, uint8_t(Floating), WholeX0, WholeY0, WholeSize, WholeLimit)
  ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MandelbrotPass, Fixed32_edge_4096, uint8_t(Fixed32), EdgeX0, EdgeY0, EdgeSize, EdgeLimit)
  ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MandelbrotPass, Fixed64_edge_4096, uint8_t(Fixed64), EdgeX0, EdgeY0, EdgeSize, EdgeLimit)
  ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MandelbrotPass, Floating_edge_4096, uint8_t(Floating), EdgeX0, EdgeY0, EdgeSize, EdgeLimit)
  ->Unit(benchmark::kMillisecond);
