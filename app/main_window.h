// The main window: its creation with the layout, its message handler and its
// paint handler.
#pragma once

#include <cstdint>

#include "app/program_context.h"
#include "platform/window.h"

// The bottom rows of the client area that the menu bar covers.
constexpr int MenuBarHeight = 26;
// The status line's child id.
constexpr int StatusLineId = 2;

// Reaches its program through ProgramOfWindows().
intptr_t MainWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The paint handler of the main window.
void PaintMainWindow(const ProgramContext &program, WindowHandle window);

// The settings are saved, the menu bar destroyed and the message loop told
// to end; used by WM_DESTROY and by minimising when "Close" is set. Runs its
// steps once per run.
void EndMainWindow(ProgramContext &program);
