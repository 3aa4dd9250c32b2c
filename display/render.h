// Painting the iteration image into a 16-bit frame buffer.
#pragma once

#include <cstdint>

#include "display/palette.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"

// Outline of the zoom selection: x are image columns, y are client rows
// (image row + imageTop); x0 <= x1 and y0 <= y1.
struct SelectionOutline {
  bool active;
  int x0, y0, x1, y1;
  uint32_t colour; // 0x00BBGGRR
};

// Everything one paint reads besides the frame buffer.
struct RenderInput {
  const IterationImage *image;
  uint32_t maxIter;        // counts at or above it are inside points
  const Palette *palette;  // entries, pixels cache, count and offset
  bool relief;             // relief effect on
  uint8_t reliefDepth;     // 1..255
  uint32_t maxIterColor;   // colour of inside points, 0x00BBGGRR
  SelectionOutline selection;
  int imageSide;           // 1..MaxImageSide
  int imageTop;            // client row of image row 0
  int imageScreenTop;      // screen row of image row 0
};

// The pixel of screen column x, row y is the 16-bit word at byte offset
// x * cbxPitch + y * cbyPitch from base; pitches may be negative.
struct FrameBuffer {
  uint8_t *base;
  intptr_t cbxPitch;
  intptr_t cbyPitch;
};

// Image rows first..end-1 that a paint rectangle (client coordinates) covers;
// empty when end <= first.
struct RowRange {
  int first;
  int end;
};

RowRange RenderRowRange(const LayoutRect &paint, int imageSide, int imageTop);

// Writes the part of the image square inside the paint rectangle (client
// coordinates) to the frame buffer. Pixels outside it are left as they were.
void RenderImage(const RenderInput &in, const FrameBuffer &fb, const LayoutRect &paint);

// What the colour of a point depends on besides the counts.
struct PointColorRules {
  const Palette *palette;  // entries, count and offset; the pixels cache is not read
  uint32_t maxIter;        // counts at or above it are inside points
  bool relief;
  uint8_t reliefDepth;     // 1..255
  uint32_t maxIterColor;   // 0x00BBGGRR
};

// The colours (0x00BBGGRR) a paint gives the side points of one image row,
// before their conversion to display words: the palette entry of the count or
// the limit colour, shaded by the relief where a count differs from its
// upper-left neighbour's. above is the row before (null for the first row).
// ColorToPixel of each colour is the word RenderImage writes where no
// selection outline lies, as long as the pixels cache is up to date. Any side
// is allowed, so images larger than the screen's are coloured alike.
void ImageRowColors(const PointColorRules &rules, const uint16_t *row, const uint16_t *above,
                    int side, uint32_t *colours);
