// The colour grid of the colour chooser: the 48 basic colours, one picked.
#include <QPainter>

#include "platform/qt/dialog_internal.h"
#include "platform/device/color_chooser.h"

using namespace backend;
using namespace dialogs;

namespace {

constexpr int GridColumns = 8;
constexpr int GridRows = 6;

// Whole-pixel cells less a gap of 2 on each side, where the selection frames go. In a grid 160
// wide a cell is 20: index 10 is column 2, row 1, so it starts at 2 * 20 + 2 = 42 and is 16 wide.
QRect CellRect(const QRect &grid, int index)
{
  const int column = index % GridColumns, row = index / GridColumns;
  const int cellWidth = grid.width() / GridColumns, cellHeight = grid.height() / GridRows;
  return QRect(grid.left() + column * cellWidth + 2, grid.top() + row * cellHeight + 2, cellWidth - 4,
               cellHeight - 4);
}

int CellAt(const PlatformWindow *w, int x, int y)
{
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  if (x < 0 || y < 0 || x >= width || y >= height)
    return -1;
  // The divisor is at least 1, so a grid narrower than its columns does not divide by zero. The
  // division rounds down and can leave a strip at the edge: with a width of 163 the cells are 20
  // wide, and x = 161 gives column 8, which is refused below.
  const int column = x / std::max(1, width / GridColumns), row = y / std::max(1, height / GridRows);
  if (column >= GridColumns || row >= GridRows)
    return -1;
  return row * GridColumns + column;
}

void PaintGrid(PlatformWindow *w, const ControlState &s)
{
  QPainter p;
  BeginControlPaint(p, w);
  const QRect r = ScreenRectOf(w);
  p.fillRect(r, ToColor(DialogBackground));
  const bool focused = DialogFocus(TopLevelOf(w)) == w;
  for (int i = 0; i < BasicColorCount; i++) {
    const QRect cell = CellRect(r, i);
    p.fillRect(cell, ToColor(basicColors[i]));
    DrawFrame(p, cell, GreyText);
    // Two frames outside the cell, in the gap CellRect leaves; the inner one turns white when the
    // grid has the focus.
    if (i == Grid(s).colorSelection) {
      DrawFrame(p, cell.adjusted(-2, -2, 2, 2), 0x00000000);
      DrawFrame(p, cell.adjusted(-1, -1, 1, 1), focused ? 0x00FFFFFF : 0x00000000);
    }
  }
  EndControlPaint(p);
}

void SelectCell(PlatformWindow *w, ControlState &s, int index)
{
  // Also takes the -1 that CellAt gives for a point on no cell, so such a tap keeps the selection
  // and sends nothing.
  if (index < 0 || index >= BasicColorCount)
    return;
  Grid(s).colorSelection = index;
  InvalidateRect(HandleOf(w), nullptr, false);
  NotifyCommand(w, CGN_SELECT);
}


} // namespace

namespace dialogs {

namespace {

intptr_t HandleGrid(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case CGM_SETCOLOR:
    if (s) {
      // A colour that is not among the basic ones leaves nothing selected. The parent is not
      // notified, as it is for a pick by tap or key.
      Grid(*s).colorSelection = -1;
      for (int i = 0; i < BasicColorCount; i++)
        if (basicColors[i] == (static_cast<uint32_t>(wParam) & 0x00FFFFFF))
          Grid(*s).colorSelection = i;
      InvalidateRect(HandleOf(w), nullptr, false);
    }
    return 0;
  case CGM_GETCOLOR:
    // The answer is the colour itself, not its index; -1 stands for no selection.
    return s && Grid(*s).colorSelection >= 0 ? static_cast<intptr_t>(basicColors[Grid(*s).colorSelection]) : -1;
  case WM_LBUTTONDOWN:
    if (s && IsEnabled(w)) {
      SetFocus(HandleOf(w));
      SelectCell(w, *s, CellAt(w, LParamX(lParam), LParamY(lParam)));
    }
    return 0;
  case WM_KEYDOWN: {
    if (!s)
      return 0;
    // With nothing selected the arrows start from cell 0, so the first press of the right arrow
    // picks cell 1.
    const int at = Grid(*s).colorSelection < 0 ? 0 : Grid(*s).colorSelection;
    const int column = at % GridColumns, row = at / GridColumns;
    switch (wParam & 0xFFFF) {
    case VK_LEFT:
      // GridColumns is added first to keep the remainder from going negative: column 0 becomes (0
      // + 7) % 8 = 7, wrapping within the same row.
      SelectCell(w, *s, row * GridColumns + (column + GridColumns - 1) % GridColumns);
      return 1;
    case VK_RIGHT:
      SelectCell(w, *s, row * GridColumns + (column + 1) % GridColumns);
      return 1;
    case VK_UP:
      // Up and down wrap within the column: from row 0, column 3, up gives row 5, index 5 * 8 + 3
      // = 43.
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
    return DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass gridClass{Kind::ColorGrid, nullptr, nullptr, PaintGrid, false, HandleGrid};

} // namespace

intptr_t ColorGridProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(gridClass, w, message, wParam, lParam);
}

} // namespace dialogs
