// A CalculationHost whose every operation is written, in order, into a log,
// with the answers of the queries set by the test. Program-wide, like the
// instances the pass reaches; each test runs in a process of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/calculation.h"
#include "tests/engine/live_view.h"

struct Recording {
  // Answers.
  bool screenOffSupported = false;
  uint32_t powerStatusSize = PassPowerStatusSize;
  PassPowerStatus power = {PassAcLineOnline, 0};
  uint8_t powerSave = 0;
  bool beep = false;
  std::vector<uint32_t> ticks = {1000, 1250}; // the last one repeats
  bool stopWaiting = false;     // a WM_TASK_STOP is in the queue
  int stopWaitingAtRow = -1;    // from the start of this row a WM_TASK_STOP is waiting
  int threads = 1;              // worker threads of the pass (0: one per processor)

  // What happened.
  std::vector<std::string> log;
  std::vector<PassDisplayPower> escapes;
  int powerQueries = 0;
  int stopChecks = 0;
  size_t tickIndex = 0;
  // Called with the row being repainted, once its counts are in currentImage;
  // lets a test look at the image then.
  void (*onRepaint)(int row) = nullptr;
};

extern Recording recording;

// Logs every call into recording, as the main window would carry it out.
class RecordingHost : public CalculationHost {
public:
  void SetStatusText(const char *text) override;
  bool TakeStopRequest(int row) override;
  void ShowRows(const PassRows &rows) override;
  void ErrorBox(const char *text) override;
  void BeepInformation() override;
  uint32_t TickCount() override;
  uint32_t PowerStatus(PassPowerStatus &status) override;
  void DisplayEscape(const PassDisplayPower &input) override;
  void PostTaskDone() override;
  void HistoryPush(uint32_t calcTime) override;
  void HistoryReplaceCurrent(uint32_t calcTime) override;
  void HistoryRestoreCurrent() override;
  void HistoryShowStatus() override;
};

// What the pass reads: currentView, ImageSide and the recording's settings.
CalculationInput RecordedInput();

// Runs the pass on a thread of its own, as the program does, and returns its exit code.
uint32_t RunPass(uintptr_t pushToHistory);

// The entries of the log that start with prefix, in order.
std::vector<std::string> LogEntries(const std::string &prefix);
