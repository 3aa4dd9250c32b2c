// Layout values of the main window, measured once when it is created and read
// by the renderer, the zoom and the pass's host. All are client coordinates except
// ImageScreenTop, the screen row of image row 0.
#pragma once

#include "engine/fractal_view.h"

struct LayoutRect {
  int left, top, right, bottom; // right and bottom exclusive
};

// The values of the only display geometry the program accepts until the main
// window sets them from its client area when it is created.
struct ImageLayout {
  int ImageSide = MaxImageSide; // width of the image square, never above MaxImageSide
  int ImageTop = 28;            // client row of image row 0
  int ImageScreenTop = 54;      // screen row of image row 0
  LayoutRect ImageRect = {0, 28, MaxImageSide, 28 + MaxImageSide};
};
