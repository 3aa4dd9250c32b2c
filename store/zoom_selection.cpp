/*
 * Turns stylus, key and Zoom command input into changes of one square selection, and returns what
 * the window must do next as a record. A stylus down sets the anchor, moves grow the square from
 * it, arrow keys shift it, and a double tap or the Zoom command clears active. The Zoom command
 * also converts the corners into a new view. Selection rows are client rows, so imageTop has to be
 * taken into account wherever they meet image rows.
 */
#include "store/zoom_selection.h"

#include <algorithm>

#include "platform/messages.h"
#include "store/commands.h"

ZoomLayout ZoomLayoutOf(const ImageLayout &layout)
{
  return {layout.ImageSide, layout.ImageTop};
}

void ApplyZoomEffects(const ZoomEffects &effects, const ZoomHost &host)
{
  if (effects.zoomButton != ZoomButton::Unchanged && host.enableButton)
    host.enableButton(IDM_ZOOM, effects.zoomButton == ZoomButton::Enable);
  if (effects.repaint && host.repaintImage)
    host.repaintImage();
  // Stays null for None as well as for a member the host left null, so one test before the call
  // covers both.
  void (*step)() = nullptr;
  switch (effects.history) {
  case ZoomHistoryStep::None: break;
  case ZoomHistoryStep::ShowStatus: step = host.showStatus; break;
  case ZoomHistoryStep::StepBack: step = host.stepBack; break;
  case ZoomHistoryStep::StepForward: step = host.stepForward; break;
  }
  if (step)
    step();
  if (effects.startCalculation && host.startCalculation)
    host.startCalculation();
}

ZoomEffects ZoomStylusDown(ZoomSelection &sel, StylusPoint point, const ZoomLayout &layout,
                           int32_t historyCount, bool taskRunning)
{
  // Zero-initialised, which means Unchanged, false and None, so an early return asks for nothing.
  ZoomEffects effects{};
  if (taskRunning || historyCount <= 0)
    return effects;
  // Only the row is tested: the window is exactly one image wide.
  if (layout.imageTop <= point.y && point.y < layout.imageTop + layout.imageSide) {
    // The corners are inclusive, so equal corners mark one pixel. A press outside the image skips
    // this block and leaves an existing selection, active included, as it was.
    sel.x0 = sel.x1 = point.x;
    sel.y0 = sel.y1 = point.y;
    sel.active = 1;
    effects.zoomButton = ZoomButton::Enable;
  }
  effects.repaint = true;
  return effects;
}

ZoomEffects ZoomStylusMove(ZoomSelection &sel, StylusPoint point, const ZoomLayout &layout,
                           int32_t historyCount)
{
  ZoomEffects effects{};
  if (!sel.active || historyCount <= 0)
    return effects;
  const int bottom = layout.imageTop + layout.imageSide; // first row below the image
  // A point beyond the right edge is not rejected here; the clipping below handles it.
  if (point.y <= sel.y0 || point.y >= bottom || point.x <= sel.x0)
    return effects;
  // The longer distance sets the square, then the edges may shorten it. With imageSide 240,
  // imageTop 54, anchor (200, 100) and point (230, 200), d is 100, the right edge cuts it to 39,
  // the bottom at 294 leaves it, and the corner lands on (239, 139). The second cut can only lower
  // d, so the first still holds.
  int d = std::max(point.x - sel.x0, point.y - sel.y0);
  if (sel.x0 + d >= layout.imageSide)
    d = layout.imageSide - sel.x0 - 1;
  if (sel.y0 + d >= bottom)
    d = bottom - sel.y0 - 1;
  sel.x1 = sel.x0 + d;
  sel.y1 = sel.y0 + d;
  effects.repaint = true;
  return effects;
}

ZoomEffects ZoomDoubleTap(ZoomSelection &sel)
{
  // Moves are ignored from here until a stylus down inside the image sets active again.
  sel.active = 0;
  ZoomEffects effects{};
  effects.zoomButton = ZoomButton::Disable;
  effects.repaint = true;
  return effects;
}

ZoomEffects ZoomKeyDown(ZoomSelection &sel, uintptr_t key, const ZoomLayout &layout,
                        bool taskRunning)
{
  ZoomEffects effects{};
  if (taskRunning)
    return effects;
  if (key == VK_RETURN) {
    effects.history = ZoomHistoryStep::ShowStatus;
    return effects;
  }
  if (!sel.active) {
    if (key == VK_LEFT)
      effects.history = ZoomHistoryStep::StepBack;
    else if (key == VK_RIGHT)
      effects.history = ZoomHistoryStep::StepForward;
    return effects;
  }
  int dx = 0;
  int dy = 0;
  // Each test looks at the side that leads the movement. Both corners then shift by the same
  // amount, so the square keeps its size.
  if (key == VK_LEFT && sel.x0 > 0)
    dx = -1;
  else if (key == VK_RIGHT && sel.x1 < layout.imageSide - 1)
    dx = 1;
  else if (key == VK_UP && sel.y0 > layout.imageTop)
    dy = -1;
  else if (key == VK_DOWN && sel.y1 < layout.imageTop + layout.imageSide - 1)
    dy = 1;
  // At an edge, or for a key that is not an arrow, nothing moves and no repaint is requested.
  if (dx == 0 && dy == 0)
    return effects;
  sel.x0 += dx;
  sel.x1 += dx;
  sel.y0 += dy;
  sel.y1 += dy;
  effects.repaint = true;
  return effects;
}

void ZoomIntoSquare(const ZoomSelection &sel, FractalView &view, const ZoomLayout &layout)
{
  const double n = layout.imageSide;
  const double s = view.size;
  // Each product first, then the division, then the addition.
  view.y0 = (static_cast<double>(sel.y0 - layout.imageTop) * s) / n + view.y0;
  view.x0 = (static_cast<double>(sel.x0) * s) / n + view.x0;
  // The corners are inclusive, hence the added one: columns 60 to 119 are 60 pixels. With size 4
  // on a 240-pixel image, x0 moves by 60 * 4 / 240 = 1 and the new size is 1.
  const int side = std::max(sel.x1 - sel.x0, sel.y1 - sel.y0) + 1;
  view.size = static_cast<double>(side) * s / n;
}

ZoomEffects ZoomCommand(ZoomSelection &sel, FractalView &view, const ViewHistory &history,
                        IterationImage &image, bool quickZoom, const ZoomLayout &layout)
{
  ZoomEffects effects{};
  if (sel.y0 < layout.imageTop)
    return effects; // no selection was ever started
  ZoomIntoSquare(sel, view, layout);
  // Clearing active leaves the corners in place, and the preview below still reads them.
  sel.active = 0;
  effects.repaint = QuickZoomPreview(history, image, sel.x0, sel.y0, sel.x1, sel.y1, quickZoom,
                                     layout);
  effects.startCalculation = true;
  return effects;
}
