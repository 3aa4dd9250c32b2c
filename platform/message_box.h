// Modal message boxes. The desktop backend installs the handler that shows
// them; until it does (command-line tools, tests of the plain layers) a box
// is written to standard error and answered with IDOK. Tests install a
// handler of their own to record what was shown and to choose the answer.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_ICONMASK = 0xF0;
constexpr uint32_t MB_SETFOREGROUND = 0x10000;
constexpr uint32_t MB_TOPMOST = 0x40000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// The error box of the program: fixed text, no caption of its own.
constexpr uint32_t MB_ERRORBOX = MB_TOPMOST | MB_SETFOREGROUND | MB_ICONERROR;

// caption may be null: the platform's default caption is used.
using MessageBoxHandler = int (*)(WindowHandle owner, const char *text, const char *caption,
                                  uint32_t flags);

int MessageBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags);

// Installs a handler and returns the previous one; null restores the default.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
