// The statistics the Information dialog shows, as text lines.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/fractal_view.h"

// Sum of the side x side counts of the image, in 64 bits.
uint64_t SumOfCounts(const IterationImage &image, int side);

// "H:MM:SS.hh" of a time in milliseconds into text (at least 16 characters).
void FormatCalcTime(uint32_t milliseconds, char *text, int size);

// Writes the lines for the view and its image. The view's type must be one of
// the eight types.
void WriteViewStatistics(std::FILE *out, const FractalView &view, const IterationImage &image,
                         int side);
