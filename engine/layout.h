// Layout values of the main window, measured once when it is created and read
// by the engine, the renderer and the zoom. All are client coordinates except
// ImageScreenTop, the screen row of image row 0.
#pragma once

struct LayoutRect {
  int left, top, right, bottom; // right and bottom exclusive
};

extern int ImageSide;      // width of the image square, never above MaxImageSide
extern int ImageTop;       // client row of image row 0
extern int ImageScreenTop; // screen row of image row 0
extern LayoutRect ImageRect;
