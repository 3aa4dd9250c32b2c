// The colour grid of the colour chooser: the 48 basic colours, one picked.
#include <algorithm>

#include "platform/device/color_chooser.h"
#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace device {

namespace {

// Shows the basic colours as a grid of 8 by 6 cells and keeps the index of the picked one, or -1
// for none. Taps and arrow keys are turned into a cell index and go through SelectCell, which
// stores it, asks for a redraw and notifies the parent. Setting a colour by message bypasses that
// path and so sends no notification. Drawing and hit testing divide the window by the same cell
// size, so the two must change together.
constexpr int GridColumns = 8;
constexpr int GridRows = 6;

// Each cell is inset by 2 pixels, which leaves room for the selection frames. In a grid of 160 by
// 120 at the origin, cells are 20 by 20, and index 10 (column 2, row 1) gives 42, 22, 58, 38.
Rect CellRect(const Rect &grid, int index)
{
  const int column = index % GridColumns, row = index / GridColumns;
  const int cellWidth = (grid.right - grid.left) / GridColumns, cellHeight = (grid.bottom - grid.top) / GridRows;
  const int left = grid.left + column * cellWidth + 2, top = grid.top + row * cellHeight + 2;
  return Rect{left, top, left + cellWidth - 4, top + cellHeight - 4};
}

Rect Grown(const Rect &r, int by) { return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// Takes client coordinates and returns -1 outside the cells. Division drops the remainder, so at
// width 163 a column is 20 wide and x = 161 gives column 8, which is refused. The gaps around a
// cell count as part of it.
int CellAt(const PlatformWindow *w, int x, int y)
{
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  if (x < 0 || y < 0 || x >= width || y >= height)
    return -1;
  // The lower bound of 1 prevents a division by zero in a window narrower than 8 pixels or lower
  // than 6.
  const int column = x / std::max(1, width / GridColumns), row = y / std::max(1, height / GridRows);
  if (column >= GridColumns || row >= GridRows)
    return -1;
  return row * GridColumns + column;
}

void PaintGrid(PlatformWindow *w, const ControlState &s)
{
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  FillScreen(clip, r, DialogBackground);
  const bool focused = DialogFocus(TopLevelOf(w)) == w;
  for (int i = 0; i < BasicColorCount; i++) {
    const Rect cell = CellRect(r, i);
    FillScreen(clip, cell, basicColors[i]);
    DrawFrame(clip, cell, GreyText);
    if (i == Grid(s).colorSelection) {
      // Grown by 2, the outer frame just fills the cell's share of the grid; the inner one turns
      // white to show the focus.
      DrawFrame(clip, Grown(cell, 2), 0x00000000);
      DrawFrame(clip, Grown(cell, 1), focused ? 0x00FFFFFF : 0x00000000);
    }
  }
  EndControlPaint();
}

void SelectCell(PlatformWindow *w, ControlState &s, int index)
{
  // A tap that hit no cell arrives as -1 and leaves the selection as it was. Picking the current
  // cell again still notifies.
  if (index < 0 || index >= BasicColorCount)
    return;
  Grid(s).colorSelection = index;
  device::InvalidateRect(HandleOf(w), nullptr, false);
  NotifyCommand(w, CGN_SELECT);
}

intptr_t HandleGrid(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case CGM_SETCOLOR:
    if (s) {
      // A colour that is not in the table leaves nothing selected. The top byte is ignored, and if
      // a colour occurs twice the last match wins.
      Grid(*s).colorSelection = -1;
      for (int i = 0; i < BasicColorCount; i++)
        if (basicColors[i] == (static_cast<uint32_t>(wParam) & 0x00FFFFFF))
          Grid(*s).colorSelection = i;
      device::InvalidateRect(HandleOf(w), nullptr, false);
    }
    return 0;
  case CGM_GETCOLOR:
    return s && Grid(*s).colorSelection >= 0 ? static_cast<intptr_t>(basicColors[Grid(*s).colorSelection]) : -1;
  case WM_LBUTTONDOWN:
    if (s && IsEnabled(w)) {
      device::SetFocus(HandleOf(w));
      SelectCell(w, *s, CellAt(w, LParamX(lParam), LParamY(lParam)));
    }
    return 0;
  case WM_KEYDOWN: {
    if (!s)
      return 0;
    // With nothing selected the keys start from cell 0, so Right picks cell 1.
    const int at = Grid(*s).colorSelection < 0 ? 0 : Grid(*s).colorSelection;
    const int column = at % GridColumns, row = at / GridColumns;
    switch (wParam & 0xFFFF) {
    case VK_LEFT:
      // Arrows wrap within their own row or column: Left from cell 8 (row 1, column 0) goes to 15,
      // and Up from cell 3 goes to 43. Adding the count before taking the remainder keeps it from
      // going negative.
      SelectCell(w, *s, row * GridColumns + (column + GridColumns - 1) % GridColumns);
      return 1;
    case VK_RIGHT:
      SelectCell(w, *s, row * GridColumns + (column + 1) % GridColumns);
      return 1;
    case VK_UP:
      SelectCell(w, *s, ((row + GridRows - 1) % GridRows) * GridColumns + column);
      return 1;
    case VK_DOWN:
      SelectCell(w, *s, ((row + 1) % GridRows) * GridColumns + column);
      return 1;
    default:
      return 0;
    }
  }
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass gridClass{Kind::ColorGrid, nullptr, nullptr, PaintGrid, false, HandleGrid};

} // namespace

intptr_t ColorGridProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(gridClass, w, message, wParam, lParam);
}

} // namespace device
