// The beep. type is a message box icon flag (MB_ICONINFORMATION, ...); the
// desktop has one sound for all. Any thread.
#pragma once

#include <cstdint>

void MessageBeep(uint32_t type);
