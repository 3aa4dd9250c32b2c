// Tab controls: a row of tabs (along the bottom edge with TCS_BOTTOM) under
// a page area on which the dialog lays its page controls.
#include <QFontMetrics>
#include <QPainter>

#include <cstring>

#include "platform/qt/dialog_internal.h"
#include "platform/qt/text_fit.h"

using namespace backend;

namespace dialogs {

namespace {

// Lays out, paints and drives a row of tabs. TabRect is the one source of the tabs' geometry:
// PaintTab draws the rectangles it returns and HandleTab tests stylus taps against the same ones,
// so what is seen and what reacts agree. Messages enter through TabProc, which passes them with
// tabClass to ControlProc. Texts, count and selection lie in the control's state; a handler that
// changes them invalidates the window so that it is painted anew. A tap on another tab also
// notifies the parent, while TCM_SETCURSEL does not.
int StripHeight() { return QFontMetrics(DialogFont()).height() + 8; }

} // namespace

// In screen coordinates. Widths are summed from the left in the plain font, so the bold selected
// tab moves no neighbour: texts 30 and 40 wide give tabs at left + 2 (42 wide) and left + 44 (52
// wide). An index without a tab gives an empty rectangle.
QRect TabRect(const PlatformWindow *w, const ControlState &s, int index)
{
  const QRect r = ScreenRectOf(w);
  const QFontMetrics metrics(DialogFont());
  const bool bottom = (w->style & TCS_BOTTOM) != 0;
  // QRect::bottom() is the last row inside, hence the + 1: for rows 0 to 99 and a strip of 20, the
  // strip starts at 80.
  const int top = bottom ? r.bottom() + 1 - StripHeight() : r.top();
  int left = r.left() + 2;
  for (int i = 0; i < Tabs(s).tabCount; i++) {
    const int width = metrics.horizontalAdvance(Utf8(Tabs(s).tabs[i])) + 12;
    if (i == index)
      return QRect(left, top, width, StripHeight());
    left += width;
  }
  return QRect();
}

namespace {

void PaintTab(PlatformWindow *w, const ControlState &s)
{
  QPainter p;
  BeginControlPaint(p, w);
  const QRect r = ScreenRectOf(w);
  const bool bottom = (w->style & TCS_BOTTOM) != 0;
  p.fillRect(r, ToColor(DialogBackground));
  const int edge = bottom ? r.bottom() + 1 - StripHeight() : r.top() + StripHeight() - 1;
  p.fillRect(QRect(r.left(), edge, r.width(), 1), Qt::black);
  for (int i = 0; i < Tabs(s).tabCount; i++) {
    const QRect tab = TabRect(w, s, i);
    const bool selected = i == Tabs(s).tabSelection;
    p.fillRect(tab, ToColor(selected ? DialogBackground : ControlFace));
    p.setPen(Qt::black);
    // Three sides; the selected tab is open towards its page.
    const int far = bottom ? tab.bottom() - 1 : tab.top();
    // The outer side lies below the edge with TCS_BOTTOM and above it otherwise, so min and abs
    // turn either case into a top and a height.
    p.fillRect(QRect(tab.left(), std::min(edge, far), 1, std::abs(far - edge) + 1), Qt::black);
    p.fillRect(QRect(tab.right(), std::min(edge, far), 1, std::abs(far - edge) + 1), Qt::black);
    p.fillRect(QRect(tab.left(), far, tab.width(), 1), Qt::black);
    // The edge line already runs across the whole control; this clears it between the tab's two
    // side lines.
    if (selected)
      p.fillRect(QRect(tab.left() + 1, edge, tab.width() - 2, 1), ToColor(DialogBackground));
    QFont font = selected ? DialogBoldFont() : DialogFont();
    p.setFont(font);
    DrawPlacedText(p, tab, Qt::AlignCenter, Utf8(Tabs(s).tabs[i]));
  }
  EndControlPaint(p);
}

void CreateTab(PlatformWindow *w, ControlState &, intptr_t)
{
  // The page controls lie on the tab control: it goes behind every
  // sibling already there, for the stylus and for painting.
  uint64_t lowest = w->order;
  for (int i = 0; i < WindowSlotCount(); i++) {
    const PlatformWindow *other = WindowSlot(i);
    if (other->alive && other != w && other->parent == w->parent && other->order < lowest)
      lowest = other->order;
  }
  // If no sibling is lower, the order stays. With siblings at 5 and 8 and this control at 9, it
  // becomes 4. The test for zero keeps the unsigned subtraction from wrapping.
  if (lowest < w->order && lowest > 0)
    w->order = lowest - 1;
}

intptr_t HandleTab(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case TCM_INSERTITEM: {
    const TCITEM *item = reinterpret_cast<const TCITEM *>(lParam);
    if (!s || !item || Tabs(*s).tabCount >= MaxTabs)
      return -1;
    // Clamped before narrowing, so a position past the end appends: with 3 tabs, 10 becomes 3.
    int index = static_cast<int>(std::min<uintptr_t>(wParam, static_cast<uintptr_t>(Tabs(*s).tabCount)));
    // Runs from the end down, so that no text is overwritten before it has been moved.
    for (int i = Tabs(*s).tabCount; i > index; i--)
      std::memcpy(Tabs(*s).tabs[i], Tabs(*s).tabs[i - 1], sizeof Tabs(*s).tabs[i]);
    std::strncpy(Tabs(*s).tabs[index], (item->mask & TCIF_TEXT) && item->text ? item->text : "",
                 sizeof Tabs(*s).tabs[index] - 1);
    Tabs(*s).tabs[index][sizeof Tabs(*s).tabs[index] - 1] = '\0';
    Tabs(*s).tabCount++;
    // The first tab becomes the selection; later the selection stays with its tab: inserting at 0
    // while 1 is selected makes it 2.
    if (Tabs(*s).tabSelection < 0)
      Tabs(*s).tabSelection = 0;
    else if (Tabs(*s).tabSelection >= index && Tabs(*s).tabCount > 1)
      Tabs(*s).tabSelection++;
    InvalidateRect(HandleOf(w), nullptr, false);
    return index;
  }
  case TCM_GETITEMCOUNT:
    return s ? Tabs(*s).tabCount : 0;
  case TCM_GETCURSEL:
    return s ? Tabs(*s).tabSelection : -1;
  case TCM_SETCURSEL: {
    if (!s)
      return -1;
    const int previous = Tabs(*s).tabSelection;
    const intptr_t index = static_cast<intptr_t>(wParam);
    if (index < 0 || index >= Tabs(*s).tabCount)
      return -1;
    Tabs(*s).tabSelection = static_cast<int>(index);
    InvalidateRect(HandleOf(w), nullptr, false);
    return previous;
  }
  case WM_LBUTTONDOWN: {
    CloseComboPopups(nullptr);
    if (!s || !IsEnabled(w))
      return 0;
    const Rect origin = WindowOnScreen(w);
    const QPoint at(origin.left + LParamX(lParam), origin.top + LParamY(lParam));
    for (int i = 0; i < Tabs(*s).tabCount; i++)
      if (TabRect(w, *s, i).contains(at) && i != Tabs(*s).tabSelection) {
        // Set before the parent is told, so a TCM_GETCURSEL from its handler already gets the new
        // tab.
        Tabs(*s).tabSelection = i;
        InvalidateRect(HandleOf(w), nullptr, false);
        NotifyHeader header{nullptr, 0, TCN_SELCHANGE};
        NotifyParent(w, header);
        break;
      }
    return 0;
  }
  default:
    return DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass tabClass{Kind::Tab, CreateTab, nullptr, PaintTab, false, HandleTab};

} // namespace

intptr_t TabProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(tabClass, w, message, wParam, lParam);
}

} // namespace dialogs
