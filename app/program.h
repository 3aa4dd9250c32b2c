// The program from its start to its end.
#pragma once

#include <cstdint>

// How long the end of the program waits for a task that still runs.
constexpr uint32_t TaskStopTimeoutMs = 10000;

// Asks the display driver whether it supports the power escape and sets
// ScreenOffSupported.
void ProbeScreenOff();

// Single-instance check, window classes, the main window, the display and
// its checks, the pixel cache. False when the program is to end at once.
bool InitInstance(int showCommand);

// Runs the message loop until the quit message; returns its exit code.
int RunMessageLoop();

// After the loop: stops and joins a task that still runs, closes the
// display. False if the task did not end in time.
bool FinishProgram();

// The whole run: platform, start-up, loop, end. Returns the exit code.
int KovraMain(int argc, char **argv);
