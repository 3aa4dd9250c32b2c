/*
 * Stands in for the host of a calculation pass: the operations append short text entries to one
 * shared log, while the queries answer from values the test has set. The callbacks take no context
 * argument, so they all work on the global recording. A test fills in its answers, calls RunPass,
 * then reads the log and the counters.
 */
#include "tests/engine/recording_host.h"

#include <algorithm>
#include <thread>

#include "engine/fractal_view.h"
#include "engine/layout.h"

Recording recording;

namespace {

void SetStatusText(const char *text)
{
  recording.log.push_back(std::string("status ") + text);
}

// Reading the flag clears it, so one posted stop is reported once; the check is counted either
// way.
bool TakeStopRequest()
{
  ++recording.stopChecks;
  const bool waiting = recording.stopWaiting;
  recording.stopWaiting = false;
  return waiting;
}

// As the main window does it: the counts go into the image, then the
// repaint, then the text of the next row.
void ShowRow(const PassRowHandOver &r)
{
  // The counts must be in the image before onRepaint runs, because the hook may read this row
  // there.
  std::copy(r.counts, r.counts + r.n, currentImage.counts + r.j * r.n);
  recording.log.push_back("repaint " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                          std::to_string(r.right) + " " + std::to_string(r.bottom));
  const int row = r.top - ImageTop;
  if (recording.onRepaint)
    recording.onRepaint(row);
  // The stop only becomes pending here, so the pass sees it at its next takeStopRequest call.
  if (row == recording.postStopAtRepaintOf)
    recording.stopWaiting = true;
  if (r.nextStatus)
    SetStatusText(r.nextStatus);
}

void ErrorBox(const char *text)
{
  recording.log.push_back(std::string("box ") + text);
}

void BeepInformation()
{
  recording.log.push_back("beep");
}

uint32_t TickCount()
{
  // The index stops at the end of the list: ticks {1000, 1250} give 1000, 1250, 1250 and so on.
  // The list must hold at least one value.
  const size_t i = recording.tickIndex < recording.ticks.size() ? recording.tickIndex++
                                                                : recording.ticks.size() - 1;
  return recording.ticks[i];
}

// The status is filled in whatever size is returned, so a test can vary the two independently.
uint32_t QueryPowerStatus(PassPowerStatus *status)
{
  ++recording.powerQueries;
  *status = recording.power;
  return recording.powerStatusSize;
}

void DisplayEscape(const PassDisplayPower *input)
{
  recording.escapes.push_back(*input);
  recording.log.push_back("display " + std::to_string(input->PowerState));
}

void PostTaskDone()
{
  recording.log.push_back("done");
}

void HistoryPush() { recording.log.push_back("push"); }
void HistoryReplaceCurrent() { recording.log.push_back("replace"); }
void HistoryRestoreCurrent() { recording.log.push_back("restore"); }
void HistoryShowStatus() { recording.log.push_back("show"); }

// These queries leave no log entry, so tests comparing the log need not expect them.
uint8_t PowerSaveSetting() { return recording.powerSave; }
bool BeepSetting() { return recording.beep; }
bool ScreenOffSupported() { return recording.screenOffSupported; }
int WorkerThreads() { return recording.threads; }

} // namespace

const CalculationHost recordingHost = {
  .setStatusText = SetStatusText,
  .takeStopRequest = TakeStopRequest,
  .showRow = ShowRow,
  .errorBox = ErrorBox,
  .beepInformation = BeepInformation,
  .tickCount = TickCount,
  .powerStatus = QueryPowerStatus,
  .displayEscape = DisplayEscape,
  .postTaskDone = PostTaskDone,
  .historyPush = HistoryPush,
  .historyReplaceCurrent = HistoryReplaceCurrent,
  .historyRestoreCurrent = HistoryRestoreCurrent,
  .historyShowStatus = HistoryShowStatus,
  .powerSaveSetting = PowerSaveSetting,
  .beepSetting = BeepSetting,
  .screenOffSupported = ScreenOffSupported,
  .workerThreads = WorkerThreads,
};

uint32_t RunPass(uintptr_t pushToHistory)
{
  uint32_t exitCode = 0xFFFFFFFF;
  std::thread task([&] { exitCode = CalculationThread(recordingHost, pushToHistory); });
  // Joining first makes exitCode, which the lambda writes by reference, complete before it is
  // read.
  task.join();
  return exitCode;
}

std::vector<std::string> LogEntries(const std::string &prefix)
{
  std::vector<std::string> entries;
  // An entry shorter than the prefix does not match, and "re" would select repaint, replace and
  // restore alike.
  for (const std::string &entry : recording.log)
    if (entry.compare(0, prefix.size(), prefix) == 0)
      entries.push_back(entry);
  return entries;
}
