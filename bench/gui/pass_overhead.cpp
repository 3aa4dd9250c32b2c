// What a calculation costs the user interface: the program on the offscreen
// desktop runs New (its dialog answered OK at once with the view below) to
// the end of the task, with "Fractal type: Mandelbrot" in the status line;
// the same view's rows computed alone (ComputePassRows, no window) are taken
// from that. The difference is the GUI's part of a pass: progress texts, the
// hand-over and repaint of every row, the menu bars, the history.
//
// Run under QT_QPA_PLATFORM=offscreen (set here unless given). Prints the
// median of the runs; KOVRA_THREADS chooses the workers as in the program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/program.h"
#include "tests/app/shown_program.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "engine/pass.h"
#include "platform/power.h"
#include "platform/qt_testing/test_driver.h"
#include "platform/window.h"
#include "store/commands.h"

namespace {

constexpr int Runs = 15;

struct BenchView {
  const char *name;
  FractalView view;
};

// The edge and deep views of the engine benchmark, and the whole new view.
const BenchView views[] = {
  {"new view, limit 255, Fixed32", {-2.0, -2.0, 4.0, 0.0, 0.0, Mandelbrot, 255, 0, Fixed32}},
  {"edge, limit 4096, Floating", {-0.75, -0.118, 0.01, 0.0, 0.0, Mandelbrot, 4096, 0, Floating}},
  {"deep, limit 32767, Floating", {-0.75, -0.118, 0.01, 0.0, 0.0, Mandelbrot, 32767, 0, Floating}},
};
const FractalView *chosen = nullptr;

int AcceptAtOnce(WindowHandle owner, ProgramContext &)
{
  // What the dialog does with the bar: the main bar gives way to an empty one.
  Program().menuBar.ShowEmptyFor(owner);
  Program().currentView = *chosen;
  return IDOK;
}

std::string StatusText()
{
  char text[512] = {};
  TestWindowText(Program().statusLine, text, sizeof text);
  return text;
}

bool PassEnded(void *)
{
  return !TaskRunning(Program()) && TestShownMenuBarId() == 103 && StatusText() == "Fractal type: Mandelbrot";
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The program's own message loop (the test driver's pump sleeps when idle),
// until the condition holds.
bool RunMessageLoopUntil(bool (*condition)(void *))
{
  WindowMessage message;
  while (!condition(nullptr)) {
    if (!GetMessage(message))
      return false;
    TranslateMessage(message);
    DispatchMessage(message);
  }
  return true;
}

bool Go(void *, int) { return true; }
void Drop(void *, int, const uint16_t *) {}

int WorkersOfTheProgram()
{
  const char *text = std::getenv("KOVRA_THREADS");
  return text ? std::atoi(text) : 0;
}

} // namespace

int main()
{
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char folder[] = "/tmp/kovra-bench-XXXXXX";
  if (!mkdtemp(folder))
    return 1;
  const std::string registry = std::string(folder) + "/registry.reg";
  setenv("KOVRA_REGISTRY", registry.c_str(), 1);
  setenv("KOVRA_INSTANCE", folder + 5, 1);
  static const PowerStatus mains = {AC_LINE_ONLINE, 1};
  SetPowerStatusOverride(&mains, PowerStatusRecordSize);
  const std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
  SetProgramOfWindows(context.get());
  if (!TestStartPlatform())
    return 1;
  ProbeScreenOff(Program());
  if (!InitInstance(Program(), SW_SHOWNORMAL))
    return 1;
  TestPumpFor(0);
  Program().dialogs.newFractal = AcceptAtOnce;

  std::printf("%-30s %12s %12s %12s %12s %8s\n", "view", "New to end", "calcTime", "rows alone", "GUI part",
              "paints");
  for (const BenchView &b : views) {
    chosen = &b.view;
    std::vector<double> whole, alone, paints, calcTimes;
    for (int run = 0; run < Runs; ++run) {
      SetStatusLineText(Program(), ""); // the end of the pass writes the type anew
      const int paintsBefore = TestPaintCount(Program().mainWindow);
      const auto start = std::chrono::steady_clock::now();
      if (!TestPressCommand(IDM_NEW) || !RunMessageLoopUntil(PassEnded)) {
        std::fprintf(stderr, "the pass did not end\n");
        return 1;
      }
      whole.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      paints.push_back(TestPaintCount(Program().mainWindow) - paintsBefore);
      calcTimes.push_back(Program().currentView.calcTime);

      const PassInput input = PassInputOf(b.view, Program().layout.ImageSide);
      const PassRowSink sink = {Go, Drop, nullptr, nullptr};
      const auto rowsStart = std::chrono::steady_clock::now();
      ComputePassRows(input, WorkersOfTheProgram(), sink);
      alone.push_back(Milliseconds(std::chrono::steady_clock::now() - rowsStart));
    }
    const double w = Median(whole), a = Median(alone);
    std::printf("%-30s %9.2f ms %9.0f ms %9.2f ms %9.2f ms %8.0f\n", b.name, w, Median(calcTimes), a, w - a,
                Median(paints));
  }

  Program().dialogs.newFractal = nullptr;
  FinishProgram(Program());
  TestStopPlatform();
  SetPowerStatusOverride(nullptr, 0);
  std::remove(registry.c_str());
  rmdir(folder);
  return 0;
}
