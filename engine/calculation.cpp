// The calculation pass. It computes currentImage row by row from the top,
// shows each row as soon as it is finished, reports progress, honours a stop
// request at once (the rows under way are dropped), and records the result in
// the history.
#include "engine/calculation.h"

#include <cstdio>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "engine/layout.h"
#include "engine/pass.h"
#include "engine/truncate.h"

namespace {

constexpr int StatusTextSize = 256;

enum class PassOutcome { Completed, Stopped, UnknownType };

void SwitchDisplay(const CalculationHost &host, uint32_t powerState)
{
  const PassDisplayPower request = {12, 1, powerState};
  host.displayEscape(&request);
}

// What the steps around each row need; the rows themselves come from the workers.
struct RowSteps {
  const CalculationHost *host;
  int n;
  bool progressShown; // the text of the coming row was set with the last row
  char text[StatusTextSize];
};

void FormatProgress(RowSteps &steps, int j)
{
  std::snprintf(steps.text, sizeof steps.text, "Drawing: %u%%", static_cast<unsigned>((j * 100) / steps.n));
}

// Start of row j: progress on even rows, then the stop check.
bool BeforeRow(void *context, int j)
{
  RowSteps &steps = *static_cast<RowSteps *>(context);
  if (j % 2 == 0 && !steps.progressShown) {
    FormatProgress(steps, j);
    steps.host->setStatusText(steps.text);
  }
  steps.progressShown = false;
  return !steps.host->takeStopRequest();
}

// Asked while a row is under way: a stop drops it at once.
bool StopWanted(void *context)
{
  const RowSteps &steps = *static_cast<RowSteps *>(context);
  return steps.host->takeStopRequest();
}

// Row j is finished, and rows 0 .. j - 1 are on screen: show it, and with
// it the progress text that the start of row j + 1 would set.
void RowDone(void *context, int j, const uint16_t *counts, bool nextReady)
{
  RowSteps &steps = *static_cast<RowSteps *>(context);
  const int next = j + 1;
  steps.progressShown = next < steps.n && next % 2 == 0;
  if (steps.progressShown)
    FormatProgress(steps, next);
  const PassRowHandOver row = {j, counts, steps.n, 0, ImageTop + j, steps.n, ImageTop + j + 1,
                               steps.progressShown ? steps.text : nullptr, nextReady};
  steps.host->showRow(row);
}

// The rows of the image, or Stopped as soon as a stop request is seen at the
// start of a row. The view is read once: the main window leaves it alone
// while the task runs.
PassOutcome ComputeRows(const CalculationHost &host)
{
  const PassInput input = PassInputOf(currentView, ImageSide);
  RowSteps steps = {&host, input.side, false, {}};
  const PassRowSink sink = {BeforeRow, RowDone, &steps, StopWanted};
  return ComputePassRows(input, host.workerThreads(), sink) ? PassOutcome::Completed : PassOutcome::Stopped;
}

PassOutcome Calculate(const CalculationHost &host)
{
  const int32_t type = currentView.type;
  const bool knownType = type >= 0 && type < FractalTypeCount;
  switch (currentView.arithmetic) {
  case Fixed32: {
    if (!knownType)
      return PassOutcome::UnknownType;
    // The per-pixel kernels read the parameter from here; the row kernels of
    // the pass take it as an argument, converted the same way.
    fx32Shift = type == Julia4 ? 22 : 24;
    const double scale = type == Julia4 ? 4194304.0 : 16777216.0;
    fixedParameter.re = TruncateToInt32(scale * currentView.paramRe);
    fixedParameter.im = TruncateToInt32(scale * currentView.paramIm);
    return ComputeRows(host);
  }
  case Fixed64:
  case Floating:
    if (!knownType)
      return PassOutcome::UnknownType;
    return ComputeRows(host);
  default:
    // A format this program does not know (a file can carry one): no row is
    // computed and the pass completes with the image as it was.
    return PassOutcome::Completed;
  }
}

} // namespace

bool ShouldTurnOffScreen(const CalculationHost &host)
{
  if (!host.screenOffSupported())
    return false;
  PassPowerStatus status = {};
  if (host.powerStatus(&status) != PassPowerStatusSize)
    return false;
  switch (host.powerSaveSetting()) {
  case 1: // "Not docked"
    return status.acLineStatus != PassAcLineOnline;
  case 2: // "Battery low"; the flag is compared as a whole byte
    return status.batteryFlag == PassBatteryLow || status.batteryFlag == PassBatteryCritical;
  case 3: // "Battery critical"
    return status.batteryFlag == PassBatteryCritical;
  default: // "Never", or a value no list offers
    return false;
  }
}

uint32_t CalculationThread(const CalculationHost &host, uintptr_t pushToHistory)
{
  const bool displayOff = ShouldTurnOffScreen(host);
  if (displayOff)
    SwitchDisplay(host, PassDisplayOff);

  const uint32_t startTime = host.tickCount();

  switch (Calculate(host)) {
  case PassOutcome::Completed:
    currentView.calcTime = host.tickCount() - startTime;
    if (pushToHistory)
      host.historyPush();
    else
      host.historyReplaceCurrent();
    host.historyShowStatus();
    if (host.beepSetting())
      host.beepInformation();
    break;
  case PassOutcome::Stopped:
    host.setStatusText("Calculation aborted...");
    host.historyRestoreCurrent();
    break;
  case PassOutcome::UnknownType:
    // Shown while the display may still be off, before it is switched on.
    host.errorBox("Unknown fractal type!");
    host.historyRestoreCurrent();
    break;
  }

  if (displayOff)
    SwitchDisplay(host, PassDisplayOn);
  host.postTaskDone();
  return 0;
}
