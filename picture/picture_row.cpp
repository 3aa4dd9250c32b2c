/*
 * Converts one row of counts to RGB bytes, with ImageRowColors choosing the colours and, unless
 * true colour is set, a round trip through 5-6-5 reducing them.
 */
#include "picture/picture_row.h"

#include <cstddef>

void Expand565(uint16_t word, uint8_t *rgb)
{
  const unsigned r = (word >> 11) & 0x1F;
  const unsigned g = (word >> 5) & 0x3F;
  const unsigned b = word & 0x1F;
  // Red 130 is stored as 16 and comes back as 16 << 3 | 16 >> 2 = 132; 31 gives 248 | 7 = 255.
  rgb[0] = static_cast<uint8_t>(r << 3 | r >> 2);
  rgb[1] = static_cast<uint8_t>(g << 2 | g >> 4);
  rgb[2] = static_cast<uint8_t>(b << 3 | b >> 2);
}

uint16_t Word565(uint32_t colour)
{
  const uint32_t r = colour & 0xFF;
  const uint32_t g = (colour >> 8) & 0xFF;
  const uint32_t b = (colour >> 16) & 0xFF;
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

void PictureRow(const PictureRules &rules, const uint16_t *row, const uint16_t *above, int side,
                uint32_t *colours, uint8_t *rgb)
{
  ImageRowColors(rules.colors, row, above, side, colours);
  for (int j = 0; j < side; j++) {
    uint8_t *out = rgb + static_cast<size_t>(j) * 3;
    if (rules.trueColor) {
      out[0] = static_cast<uint8_t>(colours[j]);
      out[1] = static_cast<uint8_t>(colours[j] >> 8);
      out[2] = static_cast<uint8_t>(colours[j] >> 16);
    } else {
      Expand565(Word565(colours[j]), out);
    }
  }
}
