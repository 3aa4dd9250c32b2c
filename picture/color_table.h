// The pixels of a picture's points looked up by count. A picture of millions
// of points has at most a few thousand colours: each count's plain colour and
// its two relief shades are worked out once, by the paint's own row colours,
// so that a row then costs a load and a store per point.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/picture_row.h"

struct ColorTable {
  uint32_t inside;   // counts at or above it share the entry of index inside
  bool relief;
  // Per count index, three pixels 0x00BBGGRR as written to the picture (the
  // 5-6-5 look already applied): plain, lighter, darker.
  std::vector<uint32_t> pixels;
};

void MakeColorTable(const PictureRules &rules, ColorTable &table);

// The red, green and blue bytes of row's side points, as PictureRow gives
// them (above: the row before, null for the first).
void TableRowPixels(const ColorTable &table, const uint16_t *row, const uint16_t *above, int side,
                    uint8_t *rgb);
