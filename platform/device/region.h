// A set of screen pixels made of rectangles, for clipping: what a window may
// draw on. The rectangles never overlap, so a fill through the region touches
// each pixel at most once.
#pragma once

#include <vector>

#include "platform/geometry.h"

struct Region {
  std::vector<Rect> rects; // disjoint, none empty
};

Region RegionOf(const Rect &rect);
Rect IntersectRects(const Rect &a, const Rect &b); // empty rectangles come out as all zero
void IntersectRegion(Region &region, const Rect &rect);
void SubtractFromRegion(Region &region, const Rect &rect);
bool RegionContains(const Region &region, int x, int y);
