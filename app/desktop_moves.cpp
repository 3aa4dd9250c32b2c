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

PanDrag panDrag;

namespace {

const IterationImage &StoredPicture() { return viewHistory.images[viewHistory.current]; }

void ShowStoredPicture()
{
  std::memcpy(currentImage.counts, StoredPicture().counts, sizeof currentImage.counts);
  RepaintImage();
}

void CancelSelection()
{
  if (!zoomSelection.active)
    return;
  zoomSelection.active = 0;
  EnableMenuBarButton(IDM_ZOOM, false);
  RepaintImage();
}

} // namespace

bool CanMoveView() { return !TaskRunning() && viewHistory.count > 0; }

bool ImagePixelAt(int x, int y, int &column, int &row)
{
  column = x;
  row = y - ImageTop;
  return column >= 0 && column < ImageSide && row >= 0 && row < ImageSide;
}

void StartNewView(const FractalView &before, const PreviewMap *preview)
{
  if (preview && viewHistory.count > 0) {
    MappedPreview(StoredPicture(), currentImage, *preview, settings.QuickZoom != 0, ImageSide);
    RepaintImage();
  }
  if (StartCalculation(1))
    return;
  currentView = before;
  if (viewHistory.count > 0)
    ShowStoredPicture();
}

void WheelZoom(int x, int y, int notches)
{
  int column = 0, row = 0;
  if (!CanMoveView() || !ImagePixelAt(x, y, column, row))
    return;
  // A long burst zooms as far as one view may.
  notches = std::clamp(notches, -MaxZoomNotches, MaxZoomNotches);
  const FractalView before = currentView;
  if (!ZoomAboutPixel(currentView, column, row, notches, ImageSide))
    return;
  const PreviewMap preview = ZoomPreviewMap(column, row, notches);
  StartNewView(before, &preview);
}

void StartPanDrag(int x, int y)
{
  int column = 0, row = 0;
  if (!CanMoveView() || !ImagePixelAt(x, y, column, row))
    return;
  CancelSelection();
  panDrag = {true, x, y, 0, 0};
}

void MovePanDrag(int x, int y)
{
  if (!panDrag.active)
    return;
  const int dx = x - panDrag.startX, dy = y - panDrag.startY;
  if (dx == panDrag.dx && dy == panDrag.dy)
    return;
  panDrag.dx = dx;
  panDrag.dy = dy;
  MappedPreview(StoredPicture(), currentImage, ShiftPreviewMap(dx, dy), true, ImageSide);
  RepaintImage();
}

void EndPanDrag(int x, int y)
{
  if (!panDrag.active)
    return;
  MovePanDrag(x, y);
  panDrag.active = false;
  const FractalView before = currentView;
  if (TaskRunning() || !ShiftByPixels(currentView, panDrag.dx, panDrag.dy, ImageSide)) {
    ShowStoredPicture();
    return;
  }
  const PreviewMap preview = ShiftPreviewMap(panDrag.dx, panDrag.dy);
  StartNewView(before, &preview);
}

void PanByQuarter(int dx, int dy)
{
  if (!CanMoveView())
    return;
  // The view moves one way, the picture the other.
  const int quarter = ImageSide / 4;
  const FractalView before = currentView;
  if (!ShiftByPixels(currentView, -dx * quarter, -dy * quarter, ImageSide))
    return;
  const PreviewMap preview = ShiftPreviewMap(-dx * quarter, -dy * quarter);
  StartNewView(before, &preview);
}
