// Points and rectangles of the window system, in device pixels.
#pragma once

struct Point {
  int x, y;
};

// right and bottom are exclusive, so the width is right - left.
struct Rect {
  int left, top, right, bottom;
};

inline bool RectIsEmpty(const Rect &r) { return r.right <= r.left || r.bottom <= r.top; }
