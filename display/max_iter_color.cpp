#include "display/max_iter_color.h"

uint32_t MaxIterColor(uint8_t mode, uint8_t value, const Palette &p, uint32_t maxIter)
{
  switch (mode) {
  case MaxIterBlack:
    return 0x00000000;
  case MaxIterWhite:
    return 0x00FFFFFF;
  case MaxIterIteration:
    // Unsigned sum; with the limits of a view (at most 32767) it never wraps.
    return p.entries[(p.offset + maxIter) % p.count];
  case MaxIterPaletteEntry:
    return p.entries[value % p.count];
  default:
    return 0x00000000;
  }
}
