// The background task: a calculation, the slideshow or colour cycling, one
// at a time. While it runs the Cancel-only bar is shown; Cancel posts
// WM_TASK_STOP to the task's thread; the task ends by posting WM_TASK_DONE
// to the main window.
#pragma once

#include <cstdint>

#include "engine/calculation.h"
#include "platform/threads.h"

struct TaskState {
  ThreadHandle thread; // non-null from the start of a task until its WM_TASK_DONE is handled
  ThreadId threadId;
  // What a calculation task computes, copied in before its thread starts;
  // the task only reads it.
  CalculationInput calculation;
};

extern TaskState taskState;

inline bool TaskRunning() { return taskState.thread != nullptr; }

// Main thread. False, with nothing changed, when the thread cannot be made.
bool StartCalculation(uintptr_t pushToHistory);
bool StartSlideshow();
bool StartColorCycling(bool inward);

// IDM_CANCEL: asks a running task to stop.
void CancelTask();

// WM_TASK_DONE in the main window.
void HandleTaskDone();

// Puts the main bar back in place of the bar shown, with the Zoom button off
// and the history's buttons and tooltips brought up to date.
void RestoreMainMenuBar();

// At the end of the program: a task that still runs is asked to stop and
// waited for, at most timeoutMs. True if no task runs any more.
bool StopTaskAtExit(uint32_t timeoutMs);

// The task bodies, as the task threads run them.
uint32_t CalculationTask(uintptr_t pushToHistory);
uint32_t SlideshowTask(uintptr_t unused);
uint32_t ColorCyclingTask(uintptr_t inward);
