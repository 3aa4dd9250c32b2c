// Display driver escapes through a device context (GetDC(null) gives the
// screen's). Two are known: the support query and the power escape, which
// blanks the emulated screen (VideoPowerOff) and shows it again unchanged
// (VideoPowerOn). The power escape is supported unless KOVRA_DISPLAY says
// escape=0.
#pragma once

#include <cstdint>

#include "engine/calculation.h"
#include "platform/paint.h"

constexpr int QUERYESCSUPPORT = 8;

// QUERYESCSUPPORT: input is a 32-bit escape number; the result is positive
// if that escape is supported, 0 if not.
// SETPOWERMANAGEMENT: input is a VideoPowerManagement record; positive on
// success, 0 if not supported, negative for a malformed record.
// Any other escape: 0.
int ExtEscape(DCHandle dc, int escape, uint32_t inputSize, const void *input, uint32_t outputSize,
              void *output);

// True while the power escape holds the screen blank.
bool ScreenBlanked();
