/*
 * Clips lists of rectangles whose right and bottom edges lie just outside them. Intersecting and
 * subtracting both rebuild the list from the parts that remain and swap it in, so disjoint
 * rectangles stay disjoint and no empty one is stored.
 */
#include "platform/device/region.h"

#include <algorithm>

Rect IntersectRects(const Rect &a, const Rect &b)
{
  // Rectangles apart from each other give crossed edges here, such as left 20 and right 10.
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (RectIsEmpty(r))
    r = Rect{0, 0, 0, 0};
  return r;
}

Region RegionOf(const Rect &rect)
{
  Region region;
  if (!RectIsEmpty(rect))
    region.rects.push_back(rect);
  return region;
}

void IntersectRegion(Region &region, const Rect &rect)
{
  std::vector<Rect> kept;
  for (const Rect &r : region.rects) {
    const Rect part = IntersectRects(r, rect);
    if (!RectIsEmpty(part))
      kept.push_back(part);
  }
  region.rects.swap(kept);
}

// Each rectangle loses the part under the cut: what is left of it is up to
// four bands (above, below, and the two sides between).
void SubtractFromRegion(Region &region, const Rect &cut)
{
  if (RectIsEmpty(cut))
    return;
  std::vector<Rect> kept;
  for (const Rect &r : region.rects) {
    const Rect inside = IntersectRects(r, cut);
    if (RectIsEmpty(inside)) {
      kept.push_back(r);
      continue;
    }
    // Cutting 3,3,6,6 from 0,0,10,10 leaves 0,0,10,3 above, 0,6,10,10 below, 0,3,3,6 left and
    // 6,3,10,6 right; the sides span only the cut's rows, so no bands overlap.
    if (r.top < inside.top)
      kept.push_back(Rect{r.left, r.top, r.right, inside.top});
    if (inside.bottom < r.bottom)
      kept.push_back(Rect{r.left, inside.bottom, r.right, r.bottom});
    if (r.left < inside.left)
      kept.push_back(Rect{r.left, inside.top, inside.left, inside.bottom});
    if (inside.right < r.right)
      kept.push_back(Rect{inside.right, inside.top, r.right, inside.bottom});
  }
  region.rects.swap(kept);
}

bool RegionContains(const Region &region, int x, int y)
{
  for (const Rect &r : region.rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
      return true;
  return false;
}
