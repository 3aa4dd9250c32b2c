// The colour of points that reached the iteration limit.
#pragma once

#include <cstdint>

#include "display/palette.h"

// Modes of the max-iteration colour setting.
enum MaxIterColorMode : uint8_t {
  MaxIterBlack = 0,
  MaxIterWhite = 1,
  MaxIterIteration = 2, // the colour a count equal to the limit would get
  MaxIterPaletteEntry = 3, // a fixed palette entry, not moved by cycling
};

// Colour (0x00BBGGRR) for the given mode and palette index value; any other
// mode gives black.
uint32_t MaxIterColor(uint8_t mode, uint8_t value, const Palette &p, uint32_t maxIter);
