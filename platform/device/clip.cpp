/*
 * Starts from the asked area, narrows it by each ancestor's client area, then cuts out the
 * rectangles of the visible windows that cover it.
 */
#include "platform/device/clip.h"

#include "platform/device/window_table.h"

namespace device {

Region VisibleRegion(const PlatformWindow *w, const Rect &area)
{
  Region region = RegionOf(area);
  for (const PlatformWindow *p = w->parent; p; p = p->parent)
    IntersectRegion(region, ClientOnScreen(p));
  const PlatformWindow *top = w;
  while (top->parent)
    top = top->parent;
  for (int i = 0; i < WindowSlotCount(); i++) {
    const PlatformWindow *other = WindowSlot(i);
    if (!other->alive || !other->visible || other->bar >= 0 || other == w)
      continue;
    const bool child = other->parent == w;
    // Siblings made later lie in front, as the stylus finds them.
    const bool siblingInFront = w->parent && other->parent == w->parent && other->order > w->order;
    // The order compared is that of the window's root, so a child is covered by whatever lies in
    // front of its top-level window.
    const bool topInFront = other->parent == nullptr && other != top && other->order > top->order;
    if (child || siblingInFront || topInFront)
      SubtractFromRegion(region, WindowOnScreen(other));
  }
  return region;
}

} // namespace device
