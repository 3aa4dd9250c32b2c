// The HTML viewer: a document built from appended pieces (laid out and drawn
// by the host), shown once finished, scrolled with the stylus, the scroll bar
// and the arrow keys; a tapped link is reported to the parent as NM_HOTSPOT.
// Its text can be selected, as on a desktop, and copied with Ctrl+C: a drag
// that starts sideways selects (one that starts up or down scrolls), a
// double tap selects a word, Ctrl+A all of it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace device {

namespace {

constexpr int DragThreshold = 4;

int Border(const PlatformWindow *w) { return (w->style & WS_BORDER) ? 1 : 0; }
int ClientWidth(const PlatformWindow *w) { return std::max(1, w->rect.right - w->rect.left - 2 * Border(w)); }
int ClientHeight(const PlatformWindow *w) { return std::max(1, w->rect.bottom - w->rect.top - 2 * Border(w)); }

HtmlView ViewOf(const ControlState &s) { return Html(s).view; }

void ScrollTo(PlatformWindow *w, ControlState &s, int value)
{
  if (ViewOf(s) && Host().ScrollHtmlView(ViewOf(s), value))
    device::InvalidateRect(HandleOf(w), nullptr, false);
}

void PaintHtml(PlatformWindow *w, const ControlState &s)
{
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  const int border = Border(w);
  if (border)
    DrawFrame(clip, r, 0x00000000);
  const Rect inner{r.left + border, r.top + border, r.right - border, r.bottom - border};
  if (ViewOf(s) && Html(s).finished)
    Host().DrawHtmlView(ViewOf(s), clip, inner);
  else
    FillScreen(clip, inner, 0x00FFFFFF);
  EndControlPaint();
}

// The scroll bar's column, when it shows.
bool OnScrollBar(const ControlState &s, int x)
{
  if (!ViewOf(s))
    return false;
  const HtmlViewState view = Host().HtmlViewStateOf(ViewOf(s));
  return view.barShown && view.maximum > 0 && x >= view.bar.left;
}

void TapScrollBar(PlatformWindow *w, ControlState &s, int y)
{
  const HtmlViewState view = Host().HtmlViewStateOf(ViewOf(s));
  const int range = view.maximum - view.minimum + view.pageStep;
  const int length = view.bar.bottom - view.bar.top;
  // Where the handle is, in proportion to the range.
  const int handleTop = view.bar.top + length * (view.value - view.minimum) / std::max(1, range);
  const int handleBottom = handleTop + std::max(8, length * view.pageStep / std::max(1, range));
  if (y < handleTop)
    ScrollTo(w, s, view.value - view.pageStep);
  else if (y >= handleBottom)
    ScrollTo(w, s, view.value + view.pageStep);
}

void Select(PlatformWindow *w, ControlState &s, HtmlSelect how, Point from, Point to)
{
  if (Host().SelectInHtmlView(ViewOf(s), how, from, to))
    ClearLabelSelection();
  device::InvalidateRect(HandleOf(w), nullptr, false);
}

void ClearSelection(PlatformWindow *w, ControlState &s)
{
  if (Host().HtmlViewStateOf(ViewOf(s)).selected)
    Select(w, s, HtmlSelect::None, Point{0, 0}, Point{0, 0});
}

} // namespace

void ClearHtmlSelections(const PlatformWindow *dialog)
{
  for (int i = 0; i < WindowSlotCount(); i++) {
    PlatformWindow *w = WindowSlot(i);
    ControlState *s = w->alive && w->parent == dialog ? StateOf(w) : nullptr;
    if (s && s->kind == Kind::Html && ViewOf(*s))
      ClearSelection(w, *s);
  }
}

namespace {

void CreateHtml(PlatformWindow *w, ControlState &s, intptr_t)
{
  Html(s).view = Host().CreateHtmlView(ClientWidth(w), ClientHeight(w));
}

// The document goes with the record.
void DestroyHtml(PlatformWindow *, ControlState &s)
{
  if (ViewOf(s))
    Host().ReleaseHtmlView(ViewOf(s));
  Html(s).view = 0;
}

// What the viewer does with each message; s is null for a viewer without
// a record.

// Any text clears; the document is then built with appends.
void OnSetText(PlatformWindow *w, ControlState *s)
{
  if (!s)
    return;
  Html(*s).finished = false;
  if (ViewOf(*s))
    Host().SetHtmlSource(ViewOf(*s), HtmlSourceStep::Clear, "");
  device::InvalidateRect(HandleOf(w), nullptr, false);
}

void OnEndOfSource(PlatformWindow *w, ControlState *s)
{
  if (!s || !ViewOf(*s))
    return;
  Host().SetHtmlSource(ViewOf(*s), HtmlSourceStep::Finish, "");
  Html(*s).finished = true;
  ScrollTo(w, *s, 0);
  device::InvalidateRect(HandleOf(w), nullptr, false);
}

void OnStylusDown(PlatformWindow *w, ControlState *s, int x, int y)
{
  CloseLists();
  if (!s)
    return;
  device::SetFocus(HandleOf(w));
  Html(*s).dragged = false;
  s->pressed = false;
  if (OnScrollBar(*s, x)) {
    TapScrollBar(w, *s, y);
    return;
  }
  s->pressed = true;
  Html(*s).selecting = false;
  Html(*s).dragStartX = x;
  Html(*s).dragStartY = y;
  Html(*s).dragStartScroll = ViewOf(*s) ? Host().HtmlViewStateOf(ViewOf(*s)).value : 0;
  if (ViewOf(*s))
    ClearSelection(w, *s);
  ClearLabelSelection();
}

// A double tap selects the word under it.
void OnDoubleTap(PlatformWindow *w, ControlState *s, int x, int y)
{
  if (!s || !ViewOf(*s) || !Html(*s).finished)
    return;
  device::SetFocus(HandleOf(w));
  Select(w, *s, HtmlSelect::Word, Point{x, y}, Point{x, y});
}

// A drag that starts sideways selects; one that starts up or down scrolls.
void OnStylusMove(PlatformWindow *w, ControlState *s, int x, int y)
{
  if (!s || !s->pressed)
    return;
  HtmlRecord &html = Html(*s);
  const int dx = x - html.dragStartX;
  const int dy = y - html.dragStartY;
  if (!html.dragged && !html.selecting && std::abs(dx) >= DragThreshold && std::abs(dx) > std::abs(dy) &&
      ViewOf(*s) && html.finished)
    html.selecting = true;
  if (html.selecting) {
    Select(w, *s, HtmlSelect::Range, Point{html.dragStartX, html.dragStartY}, Point{x, y});
    return;
  }
  if (std::abs(dy) >= DragThreshold)
    html.dragged = true;
  if (html.dragged)
    ScrollTo(w, *s, html.dragStartScroll - dy);
}

// A tap that did not drag follows the link under it.
void OnStylusUp(PlatformWindow *w, ControlState *s, int x, int y)
{
  if (!s || !s->pressed)
    return;
  s->pressed = false;
  if (Html(*s).selecting) {
    Html(*s).selecting = false;
    return;
  }
  if (Html(*s).dragged || !ViewOf(*s) || !Html(*s).finished)
    return;
  std::string target(256, '\0');
  const int length = Host().HtmlLinkAt(ViewOf(*s), Point{x, y}, target.data(), static_cast<int>(target.size()));
  if (length <= 0)
    return;
  if (length > static_cast<int>(target.size())) {
    target.assign(static_cast<size_t>(length), '\0');
    Host().HtmlLinkAt(ViewOf(*s), Point{x, y}, target.data(), length);
  }
  target.resize(static_cast<size_t>(length));
  HtmlViewNotify notify{{nullptr, 0, NM_HOTSPOT}, target.c_str()};
  NotifyParent(w, notify.header);
}

// Ctrl+A selects all of it, Ctrl+C copies the selection; the arrows and the
// page keys scroll.
intptr_t OnKeyDown(PlatformWindow *w, ControlState *s, uintptr_t wParam)
{
  if (s && ViewOf(*s) && Html(*s).finished && (wParam & ControlFlag)) {
    if ((wParam & 0xFFFF) == 'A') {
      Select(w, *s, HtmlSelect::All, Point{0, 0}, Point{0, 0});
      return 1;
    }
    if ((wParam & 0xFFFF) == 'C')
      return Host().CopyHtmlSelection(ViewOf(*s)) ? 1 : 0;
  }
  if (!s || !ViewOf(*s))
    return 0;
  const HtmlViewState view = Host().HtmlViewStateOf(ViewOf(*s));
  const uintptr_t key = wParam & 0xFFFF;
  if (key == VK_UP || key == VK_DOWN) {
    ScrollTo(w, *s, view.value + (key == VK_UP ? -1 : 1) * view.singleStep);
    return 1;
  }
  if (key == VK_PRIOR || key == VK_NEXT) {
    ScrollTo(w, *s, view.value + (key == VK_PRIOR ? -1 : 1) * view.pageStep);
    return 1;
  }
  return 0;
}

intptr_t HandleHtml(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_SIZE:
    if (s && ViewOf(*s))
      Host().ResizeHtmlView(ViewOf(*s), ClientWidth(w), ClientHeight(w));
    return 0;
  case WM_SETTEXT:
    OnSetText(w, s);
    return 1;
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  case DTM_ADDTEXTW:
    if (s && lParam && ViewOf(*s))
      Host().SetHtmlSource(ViewOf(*s), HtmlSourceStep::Append, reinterpret_cast<const char *>(lParam));
    return s && lParam ? 1 : 0;
  case DTM_ENDOFSOURCE:
    OnEndOfSource(w, s);
    return 1;
  case WM_LBUTTONDOWN:
    OnStylusDown(w, s, LParamX(lParam), LParamY(lParam));
    return 0;
  case WM_LBUTTONDBLCLK:
    OnDoubleTap(w, s, LParamX(lParam), LParamY(lParam));
    return 0;
  case WM_MOUSEMOVE:
    OnStylusMove(w, s, LParamX(lParam), LParamY(lParam));
    return 0;
  case WM_LBUTTONUP:
    OnStylusUp(w, s, LParamX(lParam), LParamY(lParam));
    return 0;
  case WM_KEYDOWN:
    return OnKeyDown(w, s, wParam);
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass htmlClass{Kind::Html, CreateHtml, DestroyHtml, PaintHtml, false, HandleHtml};

} // namespace

intptr_t HtmlProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(htmlClass, w, message, wParam, lParam);
}

} // namespace device
