// The calculation pass: fills currentImage with the counts of currentView one
// row at a time, on the background task thread.
//
// The pass reaches everything outside the engine through CalculationHost, a
// record of plain function pointers that the main window fills in (and that a
// test fills with recording stand-ins).
#pragma once

#include <cstdint>

// Private window messages of the background-task protocol.
constexpr uint32_t WM_TASK_DONE = 1281;
constexpr uint32_t WM_TASK_STOP = 1282;

// The fields of the power status the pass looks at, and the size the query
// must report for its values to be trusted.
struct PowerStatus {
  uint8_t acLineStatus;
  uint8_t batteryFlag;
};
constexpr uint8_t AC_LINE_ONLINE = 1;
constexpr uint8_t BATTERY_FLAG_LOW = 2;
constexpr uint8_t BATTERY_FLAG_CRITICAL = 4;
constexpr uint32_t PowerStatusRecordSize = 56;

// Display power escape and its record.
constexpr int SETPOWERMANAGEMENT = 6147;
constexpr uint32_t VideoPowerOn = 1;
constexpr uint32_t VideoPowerOff = 4;
struct VideoPowerManagement {
  uint32_t Length;       // 12
  uint32_t DPMSVersion;  // 1
  uint32_t PowerState;   // VideoPowerOn or VideoPowerOff
};

struct CalculationHost {
  // Replaces the whole text of the status line.
  void (*setStatusText)(const char *text);
  // Removes a waiting WM_TASK_STOP from the task thread's queue; true if one was there.
  bool (*takeStopRequest)();
  // Invalidates (without erasing) the main window's client rectangle and updates it at once.
  void (*repaint)(int left, int top, int right, int bottom);
  // The error box owned by the main window (no caption, topmost, error icon).
  void (*errorBox)(const char *text);
  void (*beepInformation)();
  uint32_t (*tickCount)();
  // Fills the status with fresh values and returns the size of the record filled.
  uint32_t (*powerStatus)(PowerStatus *status);
  // Sends SETPOWERMANAGEMENT through the screen device context; the result is ignored.
  void (*displayEscape)(const VideoPowerManagement *input);
  // Posts WM_TASK_DONE (0, 0) to the main window.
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
};

// The pass as the task thread runs it; pushToHistory nonzero appends the
// result to the history, zero replaces the current entry. Returns the
// thread's exit code, 0.
uint32_t CalculationThread(const CalculationHost &host, uintptr_t pushToHistory);

// The display power decision made at the start of a pass.
bool ShouldTurnOffScreen(const CalculationHost &host);
