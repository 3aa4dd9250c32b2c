// The statistics the Information dialog shows, as text lines.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/fractal_view.h"

// "H:MM:SS.hh" of a time in milliseconds into text (at least 16 characters).
void FormatCalcTime(uint32_t milliseconds, char *text, int size);

// Writes the lines for the view, computed as a side x side image whose counts
// add up to iterations. The view's type must be one of the eight types.
void WriteViewStatistics(std::FILE *out, const FractalView &view, uint64_t iterations, int side);
