#include <cstring>

#include "store/zoom_selection.h"

bool QuickZoomPreview(const ViewHistory &history, IterationImage &image, int x0, int y0, int x1,
                      int y1, bool quickZoom, const ZoomLayout &layout)
{
  if (history.count == 0)
    return false;
  if (!quickZoom) {
    std::memset(image.counts, 0, sizeof image.counts);
    return true;
  }
  // The source is the stored copy of the picture on screen, since the live
  // image is being overwritten.
  const uint16_t *source = history.images[history.current].counts;
  const int64_t side = layout.imageSide;
  const int64_t w = x1 - x0 + 1;
  const int64_t h = y1 - y0 + 1;
  const int64_t top = y0 - layout.imageTop;
  for (int64_t i = 0; i < side; i++) {
    const uint16_t *sourceRow = source + (top + i * h / side) * side;
    uint16_t *row = image.counts + i * side;
    for (int64_t j = 0; j < side; j++)
      row[j] = sourceRow[x0 + j * w / side];
  }
  return true;
}
