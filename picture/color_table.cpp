#include "picture/color_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int Plain = 0, Lighter = 1, Darker = 2;

uint32_t PixelOf(uint32_t colour, bool trueColor)
{
  if (trueColor)
    return colour & 0xFFFFFFu;
  uint8_t rgb[3];
  Expand565(Word565(colour), rgb);
  return uint32_t{rgb[0]} | uint32_t{rgb[1]} << 8 | uint32_t{rgb[2]} << 16;
}

// The shade of a point whose count is v and whose upper-left neighbour's is a.
inline int ShadeOf(uint16_t v, uint16_t a)
{
  return v == a ? Plain : v > a ? Lighter : Darker;
}

inline void Put(uint8_t *out, uint32_t pixel)
{
  out[0] = static_cast<uint8_t>(pixel);
  out[1] = static_cast<uint8_t>(pixel >> 8);
  out[2] = static_cast<uint8_t>(pixel >> 16);
}

} // namespace

void MakeColorTable(const PictureRules &rules, ColorTable &table)
{
  // Counts at or above the limit all have the limit colour; a limit above
  // every count leaves one unused entry.
  const uint32_t inside = std::min<uint32_t>(rules.colors.maxIter, 65535);
  table.inside = inside;
  table.relief = rules.colors.relief;
  const size_t n = size_t{inside} + 1;
  table.pixels.assign(3 * n, 0);
  // Each entry is what the paint gives a point of that count: point k + 1 of
  // a row has count k, its upper-left neighbour the count one below (a
  // lighter shade), the same (plain) or one above (darker). The inside entry
  // stands for every count from the limit up, so its lighter shade exists
  // even at limit 0: it is made with count 1 over 0. The shades that cannot
  // occur (lighter at 0, darker at 65535) are left plain.
  std::vector<uint16_t> row(n + 1), above(n + 1);
  std::vector<uint32_t> colours(n + 1);
  for (int shade = Plain; shade <= Darker; shade++) {
    row[0] = 0;
    for (size_t k = 0; k < n; k++) {
      uint16_t v = static_cast<uint16_t>(k);
      if (inside == 0 && shade == Lighter) // then k is 0
        v = 1;
      row[k + 1] = v;
      above[k] = shade == Lighter && v > 0       ? static_cast<uint16_t>(v - 1)
                 : shade == Darker && v < 65535 ? static_cast<uint16_t>(v + 1)
                                                : v;
    }
    ImageRowColors(rules.colors, row.data(), above.data(), static_cast<int>(n + 1), colours.data());
    for (size_t k = 0; k < n; k++)
      table.pixels[3 * k + static_cast<size_t>(shade)] = PixelOf(colours[k + 1], rules.trueColor);
  }
}

namespace {

// Writes the points from..side-1. On a little-endian machine each pixel
// goes out as one four-byte store whose top byte the next pixel overwrites;
// the last one is written byte by byte, not to run past the row.
template <bool Relief>
void PutRow(const uint32_t *pixels, uint32_t inside, const uint16_t *row, const uint16_t *above,
            int from, int side, uint8_t *rgb)
{
  auto pixelAt = [&](int k) {
    const uint16_t v = row[k];
    const size_t i = 3 * size_t{v < inside ? v : inside};
    if constexpr (Relief)
      return pixels[i + static_cast<size_t>(ShadeOf(v, above[k - 1]))];
    else
      return pixels[i];
  };
  int k = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; k < side - 1; k++) {
      const uint32_t pixel = pixelAt(k);
      std::memcpy(rgb + 3 * static_cast<size_t>(k), &pixel, sizeof pixel);
    }
  }
  for (; k < side; k++)
    Put(rgb + 3 * static_cast<size_t>(k), pixelAt(k));
}

} // namespace

void TableRowPixels(const ColorTable &table, const uint16_t *row, const uint16_t *above, int side,
                    uint8_t *rgb)
{
  if (side <= 0)
    return;
  const uint32_t *pixels = table.pixels.data();
  // The first point has no upper-left neighbour.
  Put(rgb, pixels[3 * size_t{row[0] < table.inside ? row[0] : table.inside}]);
  if (table.relief && above)
    PutRow<true>(pixels, table.inside, row, above, 1, side, rgb);
  else
    PutRow<false>(pixels, table.inside, row, above, 1, side, rgb);
}
