// The program from its start to its end.
#pragma once

#include <cstdint>

#include "app/program_context.h"

// How long the end of the program waits for a task that still runs.
constexpr uint32_t TaskStopTimeoutMs = 10000;

// Asks the display driver whether it supports the power escape and records
// the answer in the program.
void ProbeScreenOff(ProgramContext &program);

// Single-instance check, window classes, the main window (whose windows then
// belong to program, see ProgramOfWindows), the display and its checks, the
// pixel cache. False when the program is to end at once.
bool InitInstance(ProgramContext &program, int showCommand);

// Runs the message loop until the quit message; returns its exit code.
int RunMessageLoop();

// After the loop: stops and joins a task that still runs, closes the
// display. False if the task did not end in time.
bool FinishProgram(ProgramContext &program);

// The whole run with the dialogs given: platform, start-up, loop, end.
// Returns the exit code.
int KovraMain(int argc, char **argv, const ProgramDialogs &dialogs);
