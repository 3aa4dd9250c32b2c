// The calculation pass: fills currentImage with the counts of currentView one
// row at a time from the top, on the background task thread. The counts are
// computed by ComputePassRows (engine/pass.h) on worker threads; this is the
// glue around it: display power, clock, progress, stop requests, the
// hand-over of each row, the history and the end of the task.
//
// The pass reaches everything outside the engine through CalculationHost, a
// record of plain function pointers that the main window fills in (and that a
// test fills with recording stand-ins).
#pragma once

#include <cstdint>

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

// Row j is finished and rows 0 .. j - 1 are on screen. In this order: its n
// counts go into currentImage at j * n; the main window's client rectangle
// left, top, right, bottom (right and bottom exclusive) is invalidated without
// erasing and the window updated at once; then, unless nextStatus is null,
// nextStatus becomes the status line's text (the progress of row j + 1, the
// next step of the pass, set in the same call to spare the task a wait).
// nextReady says that row j + 1 is computed already and its hand-over follows
// at once. The host may then keep a copy of the row and show it in one call
// with the rows after it, in the same order of steps, when rows come faster
// than a screen shows them; every row it keeps is shown before its
// takeStopRequest next returns true, and before it returns from a row whose
// nextReady is false (the last row's always is).
struct PassRowHandOver {
  int j;
  const uint16_t *counts;
  int n;
  int left, top, right, bottom;
  const char *nextStatus;
  bool nextReady;
};

struct CalculationHost {
  // Replaces the whole text of the status line.
  void (*setStatusText)(const char *text);
  // Removes a waiting stop request (WM_TASK_STOP) from the task thread's
  // queue; true if one was there.
  bool (*takeStopRequest)();
  // Hands a finished row over, in one synchronous call on the GUI thread
  // (the task waits until it has run): see PassRowHandOver.
  void (*showRow)(const PassRowHandOver &row);
  // The error box owned by the main window (no caption, topmost, error icon).
  void (*errorBox)(const char *text);
  void (*beepInformation)();
  uint32_t (*tickCount)();
  // Fills the status with fresh values and returns the size of the record filled.
  uint32_t (*powerStatus)(PassPowerStatus *status);
  // Sends the display power escape through the screen device context; the result is ignored.
  void (*displayEscape)(const PassDisplayPower *input);
  // Posts the task's end (WM_TASK_DONE, 0, 0) to the main window.
  void (*postTaskDone)();

  // The view history.
  void (*historyPush)();
  void (*historyReplaceCurrent)();
  void (*historyRestoreCurrent)();
  void (*historyShowStatus)();

  // Settings and start-up results read by the pass.
  uint8_t (*powerSaveSetting)();
  bool (*beepSetting)();
  bool (*screenOffSupported)();
  // The number of worker threads that compute the rows; 0: one per processor.
  int (*workerThreads)();
};

// The pass as the task thread runs it; pushToHistory nonzero appends the
// result to the history, zero replaces the current entry. Returns the
// thread's exit code, 0.
uint32_t CalculationThread(const CalculationHost &host, uintptr_t pushToHistory);

// The display power decision made at the start of a pass.
bool ShouldTurnOffScreen(const CalculationHost &host);
