#include "app/julia_at_point.h"

#include "app/desktop_moves.h"
#include "app/view_moves.h"
#include "engine/layout.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

JuliaOrigin juliaOrigin;

namespace {

// The place of the view: what the history keeps of it, apart from the limit.
bool SamePlace(const FractalView &a, const FractalView &b)
{
  return a.type == b.type && a.x0 == b.x0 && a.y0 == b.y0 && a.size == b.size && a.paramRe == b.paramRe &&
         a.paramIm == b.paramIm;
}

// The history entry that holds the view, the nearest before the current
// one first, then after it; -1 if none does.
int EntryHolding(const FractalView &view)
{
  const ViewHistory &h = viewHistory;
  for (int i = h.current;; i = (i + 9) % 10) {
    if (SamePlace(h.views[i], view))
      return i;
    if (i == h.oldest)
      break;
  }
  for (int i = h.current; i != h.newest;) {
    i = (i + 1) % 10;
    if (SamePlace(h.views[i], view))
      return i;
  }
  return -1;
}

// Steps to the entry as Back and Forward do, without computing anything.
void StepTo(int entry)
{
  const int back = (viewHistory.current - viewHistory.oldest + 10) % 10;
  const int target = (entry - viewHistory.oldest + 10) % 10;
  for (int k = back; k > target; k--)
    viewHistory.StepBack(currentView, currentImage);
  for (int k = back; k < target; k++)
    viewHistory.StepForward(currentView, currentImage);
}

void BackToMandelbrotKind()
{
  // Only from the Julia set that view was left for (any view of it).
  const FractalView &shown = currentView;
  if (juliaOrigin.known && shown.type == juliaOrigin.julia.type && shown.paramRe == juliaOrigin.julia.paramRe &&
      shown.paramIm == juliaOrigin.julia.paramIm) {
    const int entry = EntryHolding(juliaOrigin.left);
    if (entry >= 0) {
      StepTo(entry);
      return;
    }
  }
  const FractalView before = currentView;
  currentView = TwinDefaultView(currentView);
  StartNewView(before, nullptr);
}

void JuliaAtPixel(int column, int row)
{
  if (!CanMoveView() || TwinType(currentView.type) < 0)
    return;
  if (!IsMandelbrotKind(currentView.type)) {
    BackToMandelbrotKind();
    return;
  }
  const FractalView before = currentView;
  currentView = JuliaAtPixel(currentView, column, row, ImageSide);
  juliaOrigin = {true, before, currentView};
  StartNewView(before, nullptr);
}

} // namespace

void JuliaAtPoint(int x, int y)
{
  int column = 0, row = 0;
  if (ImagePixelAt(x, y, column, row))
    JuliaAtPixel(column, row);
}

void JuliaAtSquare()
{
  if (zoomSelection.active)
    JuliaAtPoint((zoomSelection.x0 + zoomSelection.x1) / 2, (zoomSelection.y0 + zoomSelection.y1) / 2);
}
