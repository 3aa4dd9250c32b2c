/*
 * Stands in for the program's window during a calculation pass: settings and scripted answers come
 * from one global recording, and every displayed or posted effect goes back into it as log text.
 * RunPass snapshots the inputs, runs the pass on a second thread and joins it. Nothing here locks,
 * so tests should set up the recording before RunPass and read it afterwards.
 */
#include "tests/engine/recording_host.h"

#include <algorithm>
#include <thread>

#include "engine/fractal_view.h"
#include "engine/layout.h"

Recording recording;

void RecordingHost::SetStatusText(const char *text)
{
  recording.log.push_back(std::string("status ") + text);
}

bool RecordingHost::TakeStopRequest(int row)
{
  ++recording.stopChecks;
  const bool waiting =
      recording.stopWaiting || (recording.stopWaitingAtRow >= 0 && row >= recording.stopWaitingAtRow);
  // Taken from the queue once seen.
  recording.stopWaiting = false;
  // A row trigger fires once: with 5 set, row 3 answers false, row 5 or later answers true, and
  // the next call answers false again.
  if (waiting)
    recording.stopWaitingAtRow = -1;
  return waiting;
}

// As the main window does it, row after row: the counts go into the image,
// then the repaint, then the text of the next row.
void RecordingHost::ShowRows(const PassRows &rows)
{
  for (int i = 0; i < rows.count; ++i) {
    const int j = rows.first + i;
    const uint16_t *counts = rows.counts + static_cast<size_t>(i) * rows.side;
    // The source offset counts from the batch, the target offset from the image. With first 4,
    // side 8 and i 1, counts 8 to 15 land at 40 to 47, and ImageTop 28 logs "repaint 0 33 8 34".
    std::copy(counts, counts + rows.side, currentImage.counts + j * rows.side);
    recording.log.push_back("repaint 0 " + std::to_string(ImageTop + j) + " " + std::to_string(rows.side) + " " +
                            std::to_string(ImageTop + j + 1));
    if (recording.onRepaint)
      recording.onRepaint(j);
    if (rows.nextProgress[i])
      SetStatusText(rows.nextProgress[i]);
  }
}

void RecordingHost::ErrorBox(const char *text)
{
  recording.log.push_back(std::string("box ") + text);
}

void RecordingHost::BeepInformation()
{
  recording.log.push_back("beep");
}

uint32_t RecordingHost::TickCount()
{
  // The default ticks give 1000, 1250, 1250 and so on; ticks must hold at least one entry.
  const size_t i = recording.tickIndex < recording.ticks.size() ? recording.tickIndex++
                                                                : recording.ticks.size() - 1;
  return recording.ticks[i];
}

uint32_t RecordingHost::PowerStatus(PassPowerStatus &status)
{
  ++recording.powerQueries;
  status = recording.power;
  return recording.powerStatusSize;
}

void RecordingHost::DisplayEscape(const PassDisplayPower &input)
{
  recording.escapes.push_back(input);
  recording.log.push_back("display " + std::to_string(input.PowerState));
}

void RecordingHost::PostTaskDone()
{
  recording.log.push_back("done");
}

void RecordingHost::HistoryPush(uint32_t calcTime)
{
  currentView.calcTime = calcTime;
  recording.log.push_back("push");
}

void RecordingHost::HistoryReplaceCurrent(uint32_t calcTime)
{
  currentView.calcTime = calcTime;
  recording.log.push_back("replace");
}

void RecordingHost::HistoryRestoreCurrent() { recording.log.push_back("restore"); }
void RecordingHost::HistoryShowStatus() { recording.log.push_back("show"); }

CalculationInput RecordedInput()
{
  return {currentView, ImageSide, recording.powerSave, recording.beep, recording.screenOffSupported,
          recording.threads};
}

uint32_t RunPass(uintptr_t pushToHistory)
{
  uint32_t exitCode = 0xFFFFFFFF;
  const CalculationInput input = RecordedInput();
  std::thread task([&] {
    RecordingHost host;
    exitCode = CalculationThread(host, input, pushToHistory != 0);
  });
  // The join must precede the return, since the task writes exitCode through a reference.
  task.join();
  return exitCode;
}

std::vector<std::string> LogEntries(const std::string &prefix)
{
  std::vector<std::string> entries;
  // An empty prefix selects the whole log.
  for (const std::string &entry : recording.log)
    if (entry.compare(0, prefix.size(), prefix) == 0)
      entries.push_back(entry);
  return entries;
}
