// The calculation pass: computes a view's image row by row from the top, on
// the background task thread. The counts are computed by ComputePassRows
// (engine/pass.h) on worker threads; this is the glue around it: display
// power, clock, progress, stop requests, the hand-over of the rows, the
// history and the end of the task.
//
// The pass takes the view, the side and the settings it reads as input, and
// reaches everything outside the engine through CalculationHost, a small
// interface that the main window implements (and a test with recorders).
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"

// The fields of the power status the pass looks at, with the values the
// platform reports, and the size the query must report for its values to be
// trusted. The main window translates the platform's record into this one.
struct PassPowerStatus {
  uint8_t acLineStatus;
  uint8_t batteryFlag;
};
constexpr uint8_t PassAcLineOnline = 1;
constexpr uint8_t PassBatteryLow = 2;
constexpr uint8_t PassBatteryCritical = 4;
constexpr uint32_t PassPowerStatusSize = 56;

// The display power request of the pass, field for field the record of the
// display's power escape.
struct PassDisplayPower {
  uint32_t Length;       // 12
  uint32_t DPMSVersion;  // 1
  uint32_t PowerState;   // PassDisplayOn or PassDisplayOff
};
constexpr uint32_t PassDisplayOn = 1;
constexpr uint32_t PassDisplayOff = 4;

// Rows first .. first + count - 1 are finished and the rows above them are
// on screen. For each row j of them, in order: its side counts go into the
// live image at j * side; the main window's client rectangle from left 0, top
// ImageTop + j to right side, bottom ImageTop + j + 1 is invalidated without
// erasing and the window updated at once; then, unless nextProgress[j - first]
// is null, it becomes the status line's text (the progress of row j + 1, the
// next step of the pass, set here to spare the task a wait).
struct PassRows {
  int first;
  int count;
  int side;
  const uint16_t *counts;          // count rows of side counts, one after the other
  const char *const *nextProgress; // count entries
};

// What the pass reads besides the view: the settings and start-up results.
struct CalculationInput {
  FractalView view;
  int side;                // ImageSide
  uint8_t powerSave;       // the "PowerSave" setting, 0xFF for a value no list offers
  bool beep;               // the "Beep" setting
  bool screenOffSupported; // the display driver supports the power escape
  int workerThreads;       // workers that compute the rows; 0: one per processor
};

class CalculationHost {
public:
  // Replaces the whole text of the status line.
  virtual void SetStatusText(const char *text) = 0;
  // Removes a waiting stop request (WM_TASK_STOP) from the task thread's
  // queue; true if one was there. Asked at the start of every row and, while
  // the pass waits for a row, every few milliseconds; row is the row started
  // or waited for (a host may ignore it).
  virtual bool TakeStopRequest(int row) = 0;
  // Hands finished rows over, in one synchronous call on the GUI thread (the
  // task waits until it has run): see PassRows.
  virtual void ShowRows(const PassRows &rows) = 0;
  // The error box owned by the main window (no caption, topmost, error icon).
  virtual void ErrorBox(const char *text) = 0;
  virtual void BeepInformation() = 0;
  virtual uint32_t TickCount() = 0;
  // Fills the status with fresh values and returns the size of the record filled.
  virtual uint32_t PowerStatus(PassPowerStatus &status) = 0;
  // Sends the display power escape through the screen device context; the result is ignored.
  virtual void DisplayEscape(const PassDisplayPower &input) = 0;
  // Posts the task's end (WM_TASK_DONE, 0, 0) to the main window.
  virtual void PostTaskDone() = 0;

  // The view history, each a synchronous call on the GUI thread. Push and
  // ReplaceCurrent first record calcTime in the live view.
  virtual void HistoryPush(uint32_t calcTime) = 0;
  virtual void HistoryReplaceCurrent(uint32_t calcTime) = 0;
  virtual void HistoryRestoreCurrent() = 0;
  virtual void HistoryShowStatus() = 0;

protected:
  ~CalculationHost() = default;
};

// The pass as the task thread runs it; pushToHistory appends the result to
// the history, otherwise it replaces the current entry. Returns the thread's
// exit code, 0.
uint32_t CalculationThread(CalculationHost &host, const CalculationInput &input, bool pushToHistory);

// The display power decision made at the start of a pass.
bool ShouldTurnOffScreen(CalculationHost &host, const CalculationInput &input);
