// The main window's handling of what the desktop adds: the wheel, the right
// and middle buttons, Ctrl+click and the key commands (app/desktop_commands.h).
// MainWindowProc asks here first; every message this does not take goes on
// to the handling of the handheld's input unchanged.
#pragma once

#include "app/program_context.h"

#include <cstdint>

#include "platform/window_handle.h"

// True if the message was the desktop's and has been handled. On WM_CREATE
// it installs the key commands and leaves the message to the window.
bool HandleDesktopInput(ProgramContext &program, WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
