// The picture's pixels of one image row: the paint's colours, either as they
// are (true colour) or as the screen shows them in its 5-6-5 words.
#pragma once

#include <cstdint>

#include "display/render.h"

struct PictureRules {
  PointColorRules colors;
  bool trueColor; // false: each colour through the 5-6-5 word and back
};

// The 8-bit channels of a 5-6-5 word, each field's top bits repeated in the
// low ones so that full intensity stays 255.
void Expand565(uint16_t word, uint8_t *rgb);

// The 5-6-5 word of a colour (0x00BBGGRR), the channels truncated: what
// ColorToPixel gives on a 5-6-5 display.
uint16_t Word565(uint32_t colour);

// Red, green and blue bytes of the side points of row (above: the row before,
// null for the first); colours is room for side values.
void PictureRow(const PictureRules &rules, const uint16_t *row, const uint16_t *above, int side,
                uint32_t *colours, uint8_t *rgb);
