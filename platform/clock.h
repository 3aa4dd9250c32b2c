// The millisecond clock: milliseconds since an arbitrary start, wrapping
// around after 2^32. Any thread.
#pragma once

#include <cstdint>

uint32_t GetTickCount();
