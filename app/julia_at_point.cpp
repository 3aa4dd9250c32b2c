#include "app/julia_at_point.h"

#include "app/desktop_moves.h"
#include "app/view_moves.h"
#include "engine/layout.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

namespace {

// The place of the view: what the history keeps of it, apart from the limit.
bool SamePlace(const FractalView &a, const FractalView &b)
{
  return a.type == b.type && a.x0 == b.x0 && a.y0 == b.y0 && a.size == b.size && a.paramRe == b.paramRe &&
         a.paramIm == b.paramIm;
}

// The history entry that holds the view, the nearest before the current
// one first, then after it; -1 if none does.
int EntryHolding(ProgramContext &program, const FractalView &view)
{
  const ViewHistory &h = program.history;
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
void StepTo(ProgramContext &program, int entry)
{
  const int back = (program.history.current - program.history.oldest + 10) % 10;
  const int target = (entry - program.history.oldest + 10) % 10;
  for (int k = back; k > target; k--)
    program.history.StepBack(program.currentView, program.currentImage);
  for (int k = back; k < target; k++)
    program.history.StepForward(program.currentView, program.currentImage);
}

void BackToMandelbrotKind(ProgramContext &program)
{
  // Only from the Julia set that view was left for (any view of it).
  const FractalView &shown = program.currentView;
  if (program.juliaOrigin.known && shown.type == program.juliaOrigin.julia.type && shown.paramRe == program.juliaOrigin.julia.paramRe &&
      shown.paramIm == program.juliaOrigin.julia.paramIm) {
    const int entry = EntryHolding(program, program.juliaOrigin.left);
    if (entry >= 0) {
      StepTo(program, entry);
      return;
    }
  }
  const FractalView before = program.currentView;
  program.currentView = TwinDefaultView(program.currentView);
  StartNewView(program, before, nullptr);
}

void OpenJuliaAtPixel(ProgramContext &program, int column, int row)
{
  if (!CanMoveView(program) || TwinType(program.currentView.type) < 0)
    return;
  if (!IsMandelbrotKind(program.currentView.type)) {
    BackToMandelbrotKind(program);
    return;
  }
  const FractalView before = program.currentView;
  program.currentView = JuliaAtPixel(program.currentView, column, row, program.layout.ImageSide);
  program.juliaOrigin = {true, before, program.currentView};
  StartNewView(program, before, nullptr);
}

} // namespace

void JuliaAtPoint(ProgramContext &program, int x, int y)
{
  int column = 0, row = 0;
  if (ImagePixelAt(program, x, y, column, row))
    OpenJuliaAtPixel(program, column, row);
}

void JuliaAtSquare(ProgramContext &program)
{
  if (program.selection.active)
    JuliaAtPoint(program, (program.selection.x0 + program.selection.x1) / 2, (program.selection.y0 + program.selection.y1) / 2);
}
