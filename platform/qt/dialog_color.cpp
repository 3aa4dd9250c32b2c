// The colour chooser: a dialog with a grid of basic colours; OK in the
// navigation bar confirms, Escape (or any other ending) keeps the colour.
#include <QPainter>

#include "platform/qt/dialog_internal.h"
#include "platform/qt/host_state.h"

using namespace backend;
using namespace dialogs;

const uint32_t basicColors[BasicColorCount] = {
  0x008C8CFF, 0x008CC6FF, 0x008CFFFF, 0x008CFF8C, 0x00FFFF8C, 0x00FFC68C, 0x00FF8CC6, 0x00FF8CFF,
  0x000000FF, 0x000080FF, 0x0000FFFF, 0x0000FF00, 0x00FFFF00, 0x00FF8000, 0x00FF0080, 0x00FF00FF,
  0x000000BF, 0x000060BF, 0x0000BFBF, 0x0000BF00, 0x00BFBF00, 0x00BF6000, 0x00BF0060, 0x00BF00BF,
  0x00000080, 0x00004080, 0x00008080, 0x00008000, 0x00808000, 0x00804000, 0x00800040, 0x00800080,
  0x0000004C, 0x0000264C, 0x00004C4C, 0x00004C00, 0x004C4C00, 0x004C2600, 0x004C0026, 0x004C004C,
  0x00000000, 0x00242424, 0x00494949, 0x006D6D6D, 0x00929292, 0x00B6B6B6, 0x00DBDBDB, 0x00FFFFFF,
};

namespace {

constexpr int GridColumns = 8;
constexpr int GridRows = 6;
constexpr int GridId = 720;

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
    if (i == Grid(s).colorSelection) {
      DrawFrame(p, cell.adjusted(-2, -2, 2, 2), 0x00000000);
      DrawFrame(p, cell.adjusted(-1, -1, 1, 1), focused ? 0x00FFFFFF : 0x00000000);
    }
  }
  EndControlPaint(p);
}

void SelectCell(PlatformWindow *w, ControlState &s, int index)
{
  if (index < 0 || index >= BasicColorCount)
    return;
  Grid(s).colorSelection = index;
  InvalidateRect(HandleOf(w), nullptr, false);
  NotifyCommand(w, CGN_SELECT);
}


intptr_t ChooserProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  ChooserRun *run = HostState().chooserRun;
  if (!run)
    return 0;
  CHOOSECOLOR &choose = *run->choose;
  const bool hooked = (choose.Flags & CC_ENABLEHOOK) && choose.lpfnHook;
  if (message == WM_INITDIALOG) {
    ShowDoneButton(dialog, true);
    SendDlgItemMessage(dialog, GridId, CGM_SETCOLOR, run->colour, 0);
    if (hooked)
      return choose.lpfnHook(dialog, message, wParam, reinterpret_cast<intptr_t>(&choose));
    return 1;
  }
  if (hooked) {
    const intptr_t answer = choose.lpfnHook(dialog, message, wParam, lParam);
    if (answer)
      return answer;
  }
  if (message != WM_COMMAND)
    return 0;
  switch (LowWord(wParam)) {
  case IDOK:
    EndDialog(dialog, IDOK);
    return 1;
  case IDCANCEL:
    EndDialog(dialog, IDCANCEL);
    return 1;
  case GridId:
    if (HighWord(wParam) == CGN_SELECT) {
      const intptr_t colour = SendDlgItemMessage(dialog, GridId, CGM_GETCOLOR, 0, 0);
      if (colour >= 0)
        run->colour = static_cast<uint32_t>(colour);
    }
    return 1;
  default:
    return 0;
  }
}

const DialogItemTemplate plainChooserItems[] = {
  {-1, WC_STATIC, "Basic colors:", 9, 28, 71, 8, SS_LEFT, false},
  {GridId, WC_COLORGRID, nullptr, 9, 45, 124, 93, WS_TABSTOP, false},
};
const DialogTemplate plainChooser = {0, "Color", 140, 154, "System", 8, plainChooserItems, 2};

} // namespace

namespace dialogs {

namespace {

intptr_t HandleGrid(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case CGM_SETCOLOR:
    if (s) {
      Grid(*s).colorSelection = -1;
      for (int i = 0; i < BasicColorCount; i++)
        if (basicColors[i] == (static_cast<uint32_t>(wParam) & 0x00FFFFFF))
          Grid(*s).colorSelection = i;
      InvalidateRect(HandleOf(w), nullptr, false);
    }
    return 0;
  case CGM_GETCOLOR:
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
    const int at = Grid(*s).colorSelection < 0 ? 0 : Grid(*s).colorSelection;
    const int column = at % GridColumns, row = at / GridColumns;
    switch (wParam & 0xFFFF) {
    case VK_LEFT:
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

bool ChooseColor(CHOOSECOLOR &choose)
{
  return OnGui([&]() -> bool {
    if (HostState().chooserRun)
      return false;
    ChooserRun run{&choose, (choose.Flags & CC_RGBINIT) ? choose.rgbResult & 0x00FFFFFF : 0};
    HostState().chooserRun = &run;
    const DialogTemplate &chooser =
      (choose.Flags & CC_ENABLETEMPLATE) && choose.lpTemplate ? *choose.lpTemplate : plainChooser;
    const intptr_t result = DialogBox(chooser, choose.hwndOwner, ChooserProc, reinterpret_cast<intptr_t>(&choose));
    HostState().chooserRun = nullptr;
    if (result != IDOK)
      return false;
    choose.rgbResult = run.colour;
    return true;
  });
}
