// The calculation pass. It computes the image row by row from the top, shows
// the rows as soon as they are finished, reports progress, honours a stop
// request at once (the rows under way are dropped), and records the result in
// the history.
#include "engine/calculation.h"

#include <array>
#include <cstdio>
#include <vector>

#include "engine/pass.h"

namespace {

enum class PassOutcome { Completed, Stopped, UnknownType };

void SwitchDisplay(CalculationHost &host, uint32_t powerState)
{
  const PassDisplayPower request = {12, 1, powerState};
  host.DisplayEscape(request);
}

// "Drawing: %u%%" of any row fits.
using ProgressText = std::array<char, 24>;

// What the steps around each row need; the rows themselves come from the workers.
struct RowSteps {
  CalculationHost *host;
  int n;
  int row; // the row last started, the one the pass waits for
  std::vector<ProgressText> progress; // per row: its text on even rows
  // Per row: the text that the start of the next row sets, null on odd rows
  // and after the last one; handed over with the row.
  std::vector<const char *> nextProgress;
};

void PrepareProgress(RowSteps &steps)
{
  const int n = steps.n;
  steps.progress.resize(static_cast<size_t>(n));
  steps.nextProgress.assign(static_cast<size_t>(n), nullptr);
  for (int j = 0; j < n; j += 2) {
    char *text = steps.progress[static_cast<size_t>(j)].data();
    std::snprintf(text, sizeof(ProgressText), "Drawing: %u%%", static_cast<unsigned>((j * 100) / n));
    if (j > 0)
      steps.nextProgress[static_cast<size_t>(j - 1)] = text;
  }
}

// Start of row j: progress on even rows (row 0's own; the others' came with
// the row before), then the stop check.
bool BeforeRow(void *context, int j)
{
  RowSteps &steps = *static_cast<RowSteps *>(context);
  if (j == 0)
    steps.host->SetStatusText(steps.progress[0].data());
  steps.row = j;
  return !steps.host->TakeStopRequest(j);
}

// Asked while a row is under way: a stop drops it at once.
bool StopWanted(void *context)
{
  const RowSteps &steps = *static_cast<RowSteps *>(context);
  return steps.host->TakeStopRequest(steps.row);
}

void RowsDone(void *context, int first, int count, const uint16_t *counts)
{
  RowSteps &steps = *static_cast<RowSteps *>(context);
  const PassRows rows = {first, count, steps.n, counts, steps.nextProgress.data() + first};
  steps.host->ShowRows(rows);
}

// The rows of the image, or Stopped as soon as a stop request is seen at the
// start of a row.
PassOutcome ComputeRows(CalculationHost &host, const CalculationInput &in)
{
  const PassInput input = PassInputOf(in.view, in.side);
  RowSteps steps = {&host, input.side, 0, {}, {}};
  PrepareProgress(steps);
  const PassBatchSink sink = {BeforeRow, RowsDone, &steps, StopWanted};
  return ComputePassRowBatches(input, in.workerThreads, sink) ? PassOutcome::Completed : PassOutcome::Stopped;
}

PassOutcome Calculate(CalculationHost &host, const CalculationInput &in)
{
  const int32_t type = in.view.type;
  const bool knownType = type >= 0 && type < FractalTypeCount;
  switch (in.view.arithmetic) {
  case Fixed32:
  case Fixed64:
  case Floating:
    if (!knownType)
      return PassOutcome::UnknownType;
    return ComputeRows(host, in);
  default:
    // A format this program does not know (a file can carry one): no row is
    // computed and the pass completes with the image as it was.
    return PassOutcome::Completed;
  }
}

} // namespace

bool ShouldTurnOffScreen(CalculationHost &host, const CalculationInput &input)
{
  if (!input.screenOffSupported)
    return false;
  PassPowerStatus status = {};
  if (host.PowerStatus(status) != PassPowerStatusSize)
    return false;
  switch (input.powerSave) {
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

uint32_t CalculationThread(CalculationHost &host, const CalculationInput &input, bool pushToHistory)
{
  const bool displayOff = ShouldTurnOffScreen(host, input);
  if (displayOff)
    SwitchDisplay(host, PassDisplayOff);

  const uint32_t startTime = host.TickCount();

  switch (Calculate(host, input)) {
  case PassOutcome::Completed: {
    const uint32_t calcTime = host.TickCount() - startTime;
    if (pushToHistory)
      host.HistoryPush(calcTime);
    else
      host.HistoryReplaceCurrent(calcTime);
    host.HistoryShowStatus();
    if (input.beep)
      host.BeepInformation();
    break;
  }
  case PassOutcome::Stopped:
    host.SetStatusText("Calculation aborted...");
    host.HistoryRestoreCurrent();
    break;
  case PassOutcome::UnknownType:
    // Shown while the display may still be off, before it is switched on.
    host.ErrorBox("Unknown fractal type!");
    host.HistoryRestoreCurrent();
    break;
  }

  if (displayOff)
    SwitchDisplay(host, PassDisplayOn);
  host.PostTaskDone();
  return 0;
}
