// Tab controls: a row of tabs (along the bottom edge with TCS_BOTTOM) under
// a page area on which the dialog lays its page controls.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace device {

namespace {

// TabRect and PaintTab both build on this height, so the strip that is painted and the strip that
// takes taps stay the same.
int StripHeight() { return ControlLineHeight(false) + 8; }

int TextLength(const char *text) { return static_cast<int>(std::strlen(text)); }

} // namespace

// Nothing is stored per tab: the row is measured again from the left on each call, every tab as
// wide as its text plus 12. With the control at x 0 and texts 20 and 30 wide, tab 0 spans 2 to 34
// and tab 1 spans 34 to 76. The width does not depend on the selection, so selecting a tab never
// shifts the row. An index outside the row gives an empty rectangle.
Rect TabRect(const PlatformWindow *w, const ControlState &s, int index)
{
  const Rect r = WindowOnScreen(w);
  const bool bottom = (w->style & TCS_BOTTOM) != 0;
  const int top = bottom ? r.bottom - StripHeight() : r.top;
  int left = r.left + 2;
  for (int i = 0; i < Tabs(s).tabCount; i++) {
    const int width = ControlTextWidth(false, Tabs(s).tabs[i], TextLength(Tabs(s).tabs[i])) + 12;
    if (i == index)
      return Rect{left, top, left + width, top + StripHeight()};
    left += width;
  }
  return Rect{0, 0, 0, 0};
}

namespace {

void PaintTab(PlatformWindow *w, const ControlState &s)
{
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  const bool bottom = (w->style & TCS_BOTTOM) != 0;
  FillScreen(clip, r, DialogBackground);
  // The strip's row of pixels that touches the page: its last row on top, its first at the bottom.
  // With a strip of 20, a control from 100 to 300 has it at 119, or at 280 with TCS_BOTTOM.
  const int edge = bottom ? r.bottom - StripHeight() : r.top + StripHeight() - 1;
  FillScreen(clip, Rect{r.left, edge, r.right, edge + 1}, 0x00000000);
  for (int i = 0; i < Tabs(s).tabCount; i++) {
    const Rect tab = TabRect(w, s, i);
    const bool selected = i == Tabs(s).tabSelection;
    FillScreen(clip, tab, selected ? DialogBackground : ControlFace);
    // Three sides; the selected tab is open towards its page.
    const int far = bottom ? tab.bottom - 2 : tab.top;
    // The minimum and the absolute distance serve both orientations, and the 1 is there because
    // the end is exclusive. On top, edge 119 and far 100 give 100 to 120; at the bottom, edge 280
    // and far 298 give 280 to 299.
    const int from = std::min(edge, far), to = from + std::abs(far - edge) + 1;
    FillScreen(clip, Rect{tab.left, from, tab.left + 1, to}, 0x00000000);
    FillScreen(clip, Rect{tab.right - 1, from, tab.right, to}, 0x00000000);
    FillScreen(clip, Rect{tab.left, far, tab.right, far + 1}, 0x00000000);
    if (selected)
      FillScreen(clip, Rect{tab.left + 1, edge, tab.right - 1, edge + 1}, DialogBackground);
    DrawPlacedText(clip, ControlFont(selected), 0x00000000, tab, TextPlace{true, true, false}, Tabs(s).tabs[i],
                   TextLength(Tabs(s).tabs[i]));
  }
  EndControlPaint();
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
  // With siblings at 5 and 7 and the new tab control at 9, it moves to 4. A lowest order of 0
  // leaves it where it is, as the unsigned value would wrap round to the front.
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
    // The comparison is unsigned, so a position past the end, however large, appends.
    int index = static_cast<int>(std::min<uintptr_t>(wParam, static_cast<uintptr_t>(Tabs(*s).tabCount)));
    // Runs from the end down so that each text is copied before its slot is overwritten: inserting
    // at 1 among three moves 2 to 3, then 1 to 2.
    for (int i = Tabs(*s).tabCount; i > index; i--)
      std::memcpy(Tabs(*s).tabs[i], Tabs(*s).tabs[i - 1], sizeof Tabs(*s).tabs[i]);
    // strncpy adds no terminator when the text fills its room; the line after it does, which cuts
    // a long text short.
    std::strncpy(Tabs(*s).tabs[index], (item->mask & TCIF_TEXT) && item->text ? item->text : "",
                 sizeof Tabs(*s).tabs[index] - 1);
    Tabs(*s).tabs[index][sizeof Tabs(*s).tabs[index] - 1] = '\0';
    Tabs(*s).tabCount++;
    // The first tab inserted with nothing selected becomes the selection. Later the index follows
    // its tab: with 1 selected, inserting at 0 makes it 2.
    if (Tabs(*s).tabSelection < 0)
      Tabs(*s).tabSelection = 0;
    else if (Tabs(*s).tabSelection >= index && Tabs(*s).tabCount > 1)
      Tabs(*s).tabSelection++;
    device::InvalidateRect(HandleOf(w), nullptr, false);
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
    // Only a tap sends TCN_SELCHANGE; a selection made by message is not reported to the parent.
    Tabs(*s).tabSelection = static_cast<int>(index);
    device::InvalidateRect(HandleOf(w), nullptr, false);
    return previous;
  }
  case WM_LBUTTONDOWN: {
    CloseLists();
    if (!s || !IsEnabled(w))
      return 0;
    const Rect origin = WindowOnScreen(w);
    // The message carries a position inside the control, while TabRect answers in screen
    // coordinates.
    const int x = origin.left + LParamX(lParam), y = origin.top + LParamY(lParam);
    for (int i = 0; i < Tabs(*s).tabCount; i++) {
      const Rect tab = TabRect(w, *s, i);
      if (x >= tab.left && x < tab.right && y >= tab.top && y < tab.bottom && i != Tabs(*s).tabSelection) {
        Tabs(*s).tabSelection = i;
        device::InvalidateRect(HandleOf(w), nullptr, false);
        NotifyHeader header{nullptr, 0, TCN_SELCHANGE};
        // Sent after the selection is stored, so a parent that asks for TCM_GETCURSEL while
        // handling it gets the new tab.
        NotifyParent(w, header);
        break;
      }
    }
    return 0;
  }
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass tabClass{Kind::Tab, CreateTab, nullptr, PaintTab, false, HandleTab};

} // namespace

intptr_t TabProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(tabClass, w, message, wParam, lParam);
}

} // namespace device
