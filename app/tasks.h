// The background task: a calculation, the slideshow or colour cycling, one
// at a time. While it runs the Cancel-only bar is shown; Cancel posts
// WM_TASK_STOP to the task's thread; the task ends by posting WM_TASK_DONE
// to the main window. The task procedures below are the one owner of the
// program's task state; GUI thread.
#pragma once

#include <cstdint>

#include "app/program_context.h"

// False, with nothing changed, when the thread cannot be made.
bool StartCalculation(ProgramContext &program, bool pushToHistory);
bool StartSlideshow(ProgramContext &program);
bool StartColorCycling(ProgramContext &program, bool inward);

// IDM_CANCEL: asks a running task to stop.
void CancelTask(const ProgramContext &program);

// WM_TASK_DONE in the main window.
void HandleTaskDone(ProgramContext &program);

// Puts the main bar back in place of the bar shown, with the Zoom button off
// and the history's buttons and tooltips brought up to date.
void RestoreMainMenuBar(ProgramContext &program);

// At the end of the program: a task that still runs is asked to stop and
// waited for, at most timeoutMs. True if no task runs any more.
bool StopTaskAtExit(ProgramContext &program, uint32_t timeoutMs);
