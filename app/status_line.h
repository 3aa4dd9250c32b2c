// The one-line status window across the top of the main window (class
// "Text"). Its text is its window text; it repaints itself at every change,
// also when a task sets it (the call is then synchronous).
#pragma once

#include <cstdint>

#include "app/program_context.h"
#include "platform/paint.h"
#include "platform/window.h"

constexpr const char *StatusLineClassName = "Text";
// The class background: system colour 1 given by its index.
constexpr uint32_t StatusLineBackground = SystemColorIndexFlag | COLOR_BACKGROUND;

// Keeps its font in the program of ProgramOfWindows().
intptr_t StatusLineProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Replaces the whole text of the program's status line (any thread).
void SetStatusLineText(const ProgramContext &program, const char *text);

// After a failed save: the status line no longer says "File successfully
// saved." from an earlier one; the history's status text takes its place.
// GUI thread.
void ForgetSavedMessage(ProgramContext &program);
