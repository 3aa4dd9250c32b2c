// Values the desktop window keeps from run to run, in a registry key of its
// own beside the program's settings, so those keep exactly their values
// (desktop_values.cpp; REG_* types; size in: room, out: stored size).
#pragma once

#include <cstdint>

bool ReadDesktopValue(const char *name, uint32_t type, void *data, uint32_t &size);
void WriteDesktopValue(const char *name, uint32_t type, const void *data, uint32_t size);
