// Display driver escapes through a device context (GetDC(null) gives the
// screen's). Two are known: the support query and the power escape, which
// blanks the emulated screen (VideoPowerOff) and shows it again unchanged
// (VideoPowerOn). The power escape is supported unless KOVRA_DISPLAY says
// escape=0.
#pragma once

#include <cstdint>

#include "platform/paint.h"

constexpr int QUERYESCSUPPORT = 8;

// The display power escape and its record.
constexpr int SETPOWERMANAGEMENT = 6147;
constexpr uint32_t VideoPowerOn = 1;
constexpr uint32_t VideoPowerOff = 4;
struct VideoPowerManagement {
  uint32_t Length;       // 12
  uint32_t DPMSVersion;  // 1
  uint32_t PowerState;   // VideoPowerOn or VideoPowerOff
};

// QUERYESCSUPPORT: input is a 32-bit escape number; the result is positive
// if that escape is supported, 0 if not.
// SETPOWERMANAGEMENT: input is a VideoPowerManagement record; positive on
// success, 0 if not supported, negative for a malformed record.
// Any other escape: 0.
// Neither escape writes an answer, so the output is not used (kept: the
// program passes 0, null), nor is the context (there is one screen).
int ExtEscape(DCHandle dc, int escape, uint32_t inputSize, const void *input, uint32_t outputSize,
              void *output);

// True while the power escape holds the screen blank.
bool ScreenBlanked();
