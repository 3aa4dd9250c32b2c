// The calculation pass's host for a command-line run: no display power, no
// status line, no repaint, no stop request; the history is the program's own
// ring, without a window.
#pragma once

#include "engine/calculation.h"

// The host; errorBox shows the message on standard error and notes it.
const CalculationHost &RenderCalculationHost();

// Whether the pass reported an error (and so did not complete).
bool RenderCalculationFailed();
