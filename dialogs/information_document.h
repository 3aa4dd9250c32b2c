// The document of the Information dialog: one HTML table, built row by row
// from the view and its image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/fractal_view.h"

constexpr int InformationRowCount = 14;
constexpr int InformationRowSize = 256;

struct InformationDocument {
  char rows[InformationRowCount][InformationRowSize]; // appended in this order
};

// Sum of the side x side counts, in 64 bits.
uint64_t SumImageCounts(const IterationImage &image, int side);

// Milliseconds as hours:minutes:seconds.hundredths, "1:02:03.00"; hours have
// no leading zeros and no upper limit.
int FormatCalcTime(uint32_t milliseconds, char *buffer, size_t size);

// Fills every row. A calcTime of 0 (a pass shorter than a millisecond, or a
// view without a measured time) shows "-" as both rates.
void BuildInformationDocument(const FractalView &view, const IterationImage &image, int side,
                              InformationDocument &document);
