/*
 * Turns wheel, drag and arrow moves into new views. Each move saves the current view, changes
 * program.currentView in place, and passes the saved one to StartNewView, which shows a preview
 * and starts the task or puts everything back. Previews are mapped from the history's current
 * picture into currentImage, so the stored picture stays intact as the source for the next preview
 * and for undoing a failed move.
 */
#include "app/desktop_moves.h"

#include <algorithm>
#include <cstring>

#include "app/hosts.h"
#include "app/menu_bar.h"
#include "app/tasks.h"
#include "engine/layout.h"
#include "store/commands.h"
#include "store/settings.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

namespace {

const IterationImage &StoredPicture(const ProgramContext &program) { return program.history.images[program.history.current]; }

void ShowStoredPicture(ProgramContext &program)
{
  std::memcpy(program.currentImage.counts, StoredPicture(program).counts, sizeof program.currentImage.counts);
  RepaintImage(program);
}

// Clears the zoom square and what depends on it: the Zoom button goes off, and the repaint takes
// the square off the picture.
void CancelSelection(ProgramContext &program)
{
  if (!program.selection.active)
    return;
  program.selection.active = 0;
  program.menuBar.EnableButton(IDM_ZOOM, false);
  RepaintImage(program);
}

} // namespace

bool CanMoveView(ProgramContext &program) { return !TaskRunning(program) && program.history.count > 0; }

// Writes column and row even when it returns false, so they may lie outside the image then.
bool ImagePixelAt(ProgramContext &program, int x, int y, int &column, int &row)
{
  column = x;
  row = y - program.layout.ImageTop;
  return column >= 0 && column < program.layout.ImageSide && row >= 0 && row < program.layout.ImageSide;
}

void StartNewView(ProgramContext &program, const FractalView &before, const PreviewMap *preview)
{
  // With no stored picture there is nothing to map, and the image is left alone.
  if (preview && program.history.count > 0) {
    MappedPreview(StoredPicture(program), program.currentImage, *preview, settings.QuickZoom != 0, program.layout.ImageSide);
    RepaintImage(program);
  }
  if (StartCalculation(program, true))
    return;
  // The task did not start: the preview in currentImage shows a view that will not be computed, so
  // both view and picture go back.
  program.currentView = before;
  if (program.history.count > 0)
    ShowStoredPicture(program);
}

void WheelZoom(ProgramContext &program, int x, int y, int notches)
{
  int column = 0, row = 0;
  if (!CanMoveView(program) || !ImagePixelAt(program, x, y, column, row))
    return;
  // A long burst zooms as far as one view may.
  notches = std::clamp(notches, -MaxZoomNotches, MaxZoomNotches);
  const FractalView before = program.currentView;
  // A refused zoom ends here, before any preview has touched the picture.
  if (!ZoomAboutPixel(program.currentView, column, row, notches, program.layout.ImageSide))
    return;
  const PreviewMap preview = ZoomPreviewMap(column, row, notches);
  StartNewView(program, before, &preview);
}

void StartPanDrag(ProgramContext &program, int x, int y)
{
  int column = 0, row = 0;
  if (!CanMoveView(program) || !ImagePixelAt(program, x, y, column, row))
    return;
  CancelSelection(program);
  program.panDrag = {true, x, y, 0, 0};
}

void MovePanDrag(ProgramContext &program, int x, int y)
{
  if (!program.panDrag.active)
    return;
  const int dx = x - program.panDrag.startX, dy = y - program.panDrag.startY;
  // The pointer may report the same place twice; mapping and painting again would change nothing.
  if (dx == program.panDrag.dx && dy == program.panDrag.dy)
    return;
  program.panDrag.dx = dx;
  program.panDrag.dy = dy;
  // The shift is the total since the button went down, applied to the stored picture. Moves of 5
  // and then 3 pixels map by 5 and then by 8, so nothing cut off at an edge on the way is lost.
  MappedPreview(StoredPicture(program), program.currentImage, ShiftPreviewMap(dx, dy), true, program.layout.ImageSide);
  RepaintImage(program);
}

void EndPanDrag(ProgramContext &program, int x, int y)
{
  if (!program.panDrag.active)
    return;
  // Takes in the release point, which may differ from the last move reported.
  MovePanDrag(program, x, y);
  program.panDrag.active = false;
  const FractalView before = program.currentView;
  // A task may have started during the drag, and the shift may be refused. Either way the dragged
  // preview must be replaced by the stored picture.
  if (TaskRunning(program) || !ShiftByPixels(program.currentView, program.panDrag.dx, program.panDrag.dy, program.layout.ImageSide)) {
    ShowStoredPicture(program);
    return;
  }
  const PreviewMap preview = ShiftPreviewMap(program.panDrag.dx, program.panDrag.dy);
  StartNewView(program, before, &preview);
}

void PanByQuarter(ProgramContext &program, int dx, int dy)
{
  if (!CanMoveView(program))
    return;
  // The view moves one way, the picture the other.
  const int quarter = program.layout.ImageSide / 4;
  const FractalView before = program.currentView;
  // With side 240 a quarter is 60. Shift+Left gives dx = -1, so the picture moves 60 pixels to the
  // right and new area opens on the left.
  if (!ShiftByPixels(program.currentView, -dx * quarter, -dy * quarter, program.layout.ImageSide))
    return;
  const PreviewMap preview = ShiftPreviewMap(-dx * quarter, -dy * quarter);
  StartNewView(program, before, &preview);
}
