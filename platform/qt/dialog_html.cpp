// The HTML viewer on Qt's rich-text browser: a document built from appended
// pieces, shown once finished, scrolled with the stylus, the scroll bar and
// the arrow keys; a tapped link is reported to the parent as NM_HOTSPOT.
// Its text can be selected, as on a desktop, and copied with Ctrl+C: a drag
// that starts sideways selects (one that starts up or down scrolls), a
// double tap selects a word, Ctrl+A all of it.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScrollBar>
#include <QPainter>
#include <QTextBrowser>
#include <QTextCursor>

#include <cstring>

#include "platform/qt/dialog_internal.h"
#include "platform/qt/host_state.h"

using namespace backend;

namespace dialogs {

namespace {

constexpr int DragThreshold = 4;

// The views start afresh with a new application, as the window records do
// with a new start; what belonged to the old application is left alone.
HtmlView *Views()
{
  QCoreApplication *application = QCoreApplication::instance();
  if (application != HostState().htmlApplication) {
    for (HtmlView &view : HostState().htmlViews)
      view = HtmlView{};
    HostState().htmlApplication = application;
  }
  return HostState().htmlViews;
}

HtmlView *ViewOf(const PlatformWindow *w)
{
  HtmlView *views = Views();
  for (int i = 0; w && i < device::MaxControls; i++)
    if (views[i].window == w)
      return &views[i];
  return nullptr;
}

HtmlView *NewView(PlatformWindow *w)
{
  HtmlView *views = Views();
  // One left by a window of an earlier start in the same place goes.
  if (HtmlView *stale = ViewOf(w))
    *stale = HtmlView{};
  for (int i = 0; i < device::MaxControls; i++)
    if (!views[i].window) {
      views[i] = HtmlView{};
      views[i].window = w;
      return &views[i];
    }
  return nullptr;
}

QString &SourceOf(const ControlState &s) { return ViewOf(s.window)->source; }

QSize ClientSize(const PlatformWindow *w)
{
  const int border = (w->style & WS_BORDER) ? 1 : 0;
  return QSize(std::max(1, w->rect.right - w->rect.left - 2 * border),
               std::max(1, w->rect.bottom - w->rect.top - 2 * border));
}

QTextBrowser *MakeBrowser(const PlatformWindow *w)
{
  QTextBrowser *browser = new QTextBrowser();
  // Laid out and painted as if on screen, but never shown on the desktop:
  // the viewer draws it into the device screen itself.
  browser->setAttribute(Qt::WA_DontShowOnScreen, true);
  browser->setAttribute(Qt::WA_ShowWithoutActivating, true);
  browser->setFocusPolicy(Qt::NoFocus);
  browser->setFrameShape(QFrame::NoFrame);
  browser->setOpenLinks(false);
  browser->setOpenExternalLinks(false);
  browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont font = DialogFont();
  font.setPixelSize(12);
  browser->document()->setDefaultFont(font);
  browser->document()->setDocumentMargin(2);
  browser->setFixedSize(ClientSize(w));
  browser->show();
  return browser;
}

} // namespace

QTextBrowser *BrowserOf(const ControlState &s)
{
  const HtmlView *view = ViewOf(s.window);
  return view ? view->browser : nullptr;
}

namespace {

QScrollBar *ScrollBar(const ControlState &s)
{
  return BrowserOf(s) ? BrowserOf(s)->verticalScrollBar() : nullptr;
}

void ScrollTo(PlatformWindow *w, ControlState &s, int value)
{
  QScrollBar *bar = ScrollBar(s);
  if (!bar)
    return;
  const int before = bar->value();
  bar->setValue(value);
  if (bar->value() != before)
    InvalidateRect(HandleOf(w), nullptr, false);
}

void PaintHtml(PlatformWindow *w, const ControlState &s)
{
  QPainter p;
  BeginControlPaint(p, w);
  const QRect r = ScreenRectOf(w);
  const int border = (w->style & WS_BORDER) ? 1 : 0;
  if (border)
    DrawFrame(p, r, 0x00000000);
  const QRect inner = r.adjusted(border, border, -border, -border);
  if (BrowserOf(s) && Html(s).finished) {
    QImage image(inner.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    BrowserOf(s)->render(&image);
    p.drawImage(inner.topLeft(), image);
  } else {
    p.fillRect(inner, Qt::white);
  }
  EndControlPaint(p);
}

// Where the scroll bar lies in the viewer's client coordinates.
QRect ScrollBarRect(const ControlState &s)
{
  QScrollBar *bar = ScrollBar(s);
  return QRect(bar->mapTo(BrowserOf(s), QPoint(0, 0)), bar->size());
}

// The scroll bar's column, when it shows.
bool OnScrollBar(const ControlState &s, int x)
{
  QScrollBar *bar = ScrollBar(s);
  return bar && bar->isVisible() && bar->maximum() > 0 && x >= ScrollBarRect(s).left();
}

void TapScrollBar(PlatformWindow *w, ControlState &s, int y)
{
  QScrollBar *bar = ScrollBar(s);
  const QRect geometry = ScrollBarRect(s);
  const int range = bar->maximum() - bar->minimum() + bar->pageStep();
  const int length = geometry.height();
  // Where the handle is, in proportion to the range.
  const int handleTop = geometry.top() + length * (bar->value() - bar->minimum()) / std::max(1, range);
  const int handleBottom = handleTop + std::max(8, length * bar->pageStep() / std::max(1, range));
  if (y < handleTop)
    ScrollTo(w, s, bar->value() - bar->pageStep());
  else if (y >= handleBottom)
    ScrollTo(w, s, bar->value() + bar->pageStep());
}

// The document position under a point of the viewer.
int PositionAt(const ControlState &s, int x, int y)
{
  return BrowserOf(s)->cursorForPosition(QPoint(x, y)).position();
}

void Select(PlatformWindow *w, ControlState &s, const QTextCursor &cursor)
{
  if (cursor.hasSelection())
    ClearLabelSelection();
  BrowserOf(s)->setTextCursor(cursor);
  InvalidateRect(HandleOf(w), nullptr, false);
}

void ClearSelection(PlatformWindow *w, ControlState &s)
{
  QTextCursor cursor = BrowserOf(s)->textCursor();
  if (!cursor.hasSelection())
    return;
  cursor.clearSelection();
  Select(w, s, cursor);
}

// Text selection is the desktop's; the device's viewer only scrolls.
bool CopySelection(const ControlState &s)
{
  const QTextCursor cursor = BrowserOf(s)->textCursor();
  if (!cursor.hasSelection())
    return false;
  // Qt marks paragraph ends with U+2029: the clipboard gets plain lines.
  QString text = cursor.selectedText();
  text.replace(QChar(0x2029), QLatin1Char('\n')).replace(QChar(0x2028), QLatin1Char('\n'));
  text.replace(QChar(0x00A0), QLatin1Char(' '));
  QGuiApplication::clipboard()->setText(text);
  return true;
}

} // namespace

void ClearHtmlSelections(const PlatformWindow *dialog)
{
  for (int i = 0; i < WindowSlotCount(); i++) {
    PlatformWindow *w = WindowSlot(i);
    ControlState *s = w->alive && w->parent == dialog ? StateOf(w) : nullptr;
    if (s && s->kind == Kind::Html && BrowserOf(*s))
      ClearSelection(w, *s);
  }
}

// Qt's reader ends a <font> at the next paragraph, where the handheld's
// viewer carries it on to its </font>: the font is closed before each
// paragraph inside it and opened again after.
QString CarryFontsAcrossParagraphs(const QString &html)
{
  QString out;
  out.reserve(html.size() + 64);
  QString openFont;
  qsizetype i = 0;
  while (i < html.size()) {
    if (html[i] != QLatin1Char('<')) {
      out += html[i++];
      continue;
    }
    const qsizetype end = html.indexOf(QLatin1Char('>'), i);
    if (end < 0) {
      out += html.mid(i);
      break;
    }
    const QString tag = html.mid(i, end - i + 1);
    const QString name = tag.mid(1).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('>')).toLower();
    if (name == QLatin1String("font")) {
      openFont = tag;
      out += tag;
    } else if (name == QLatin1String("/font")) {
      openFont.clear();
      out += tag;
    } else if (name == QLatin1String("p") && !openFont.isEmpty()) {
      out += QLatin1String("</font>") + tag + openFont;
    } else {
      out += tag;
    }
    i = end + 1;
  }
  return out;
}

namespace {

void CreateHtml(PlatformWindow *w, ControlState &, intptr_t)
{
  if (HtmlView *view = NewView(w))
    view->browser = MakeBrowser(w);
}

// The browser goes with the record.
void DestroyHtml(PlatformWindow *w, ControlState &)
{
  if (HtmlView *view = ViewOf(w)) {
    delete view->browser;
    *view = HtmlView{};
  }
}

// What the viewer does with each message; s is null for a viewer without
// a record.

// Any text clears; the document is then built with appends.
void OnSetText(PlatformWindow *w, ControlState *s)
{
  if (!s)
    return;
  SourceOf(*s).clear();
  Html(*s).finished = false;
  if (BrowserOf(*s))
    BrowserOf(*s)->clear();
  InvalidateRect(HandleOf(w), nullptr, false);
}

void OnEndOfSource(PlatformWindow *w, ControlState *s)
{
  if (!s || !BrowserOf(*s))
    return;
  BrowserOf(*s)->setHtml(CarryFontsAcrossParagraphs(SourceOf(*s)));
  Html(*s).finished = true;
  ScrollTo(w, *s, 0);
  InvalidateRect(HandleOf(w), nullptr, false);
}

void OnStylusDown(PlatformWindow *w, ControlState *s, int x, int y)
{
  CloseLists();
  if (!s)
    return;
  SetFocus(HandleOf(w));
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
  Html(*s).dragStartScroll = ScrollBar(*s) ? ScrollBar(*s)->value() : 0;
  if (BrowserOf(*s))
    ClearSelection(w, *s);
  ClearLabelSelection();
}

// A double tap selects the word under it.
void OnDoubleTap(PlatformWindow *w, ControlState *s, int x, int y)
{
  if (!s || !BrowserOf(*s) || !Html(*s).finished)
    return;
  SetFocus(HandleOf(w));
  QTextCursor cursor = BrowserOf(*s)->cursorForPosition(QPoint(x, y));
  cursor.select(QTextCursor::WordUnderCursor);
  Select(w, *s, cursor);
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
      BrowserOf(*s) && html.finished)
    html.selecting = true;
  if (html.selecting) {
    QTextCursor cursor = BrowserOf(*s)->textCursor();
    cursor.setPosition(PositionAt(*s, html.dragStartX, html.dragStartY));
    cursor.setPosition(PositionAt(*s, x, y), QTextCursor::KeepAnchor);
    Select(w, *s, cursor);
    return;
  }
  if (std::abs(dy) >= DragThreshold)
    Html(*s).dragged = true;
  if (Html(*s).dragged)
    ScrollTo(w, *s, Html(*s).dragStartScroll - dy);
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
  if (Html(*s).dragged || !BrowserOf(*s) || !Html(*s).finished)
    return;
  const QString anchor = BrowserOf(*s)->anchorAt(QPoint(x, y));
  if (!anchor.isEmpty()) {
    const QByteArray target = anchor.toUtf8();
    HtmlViewNotify notify{{nullptr, 0, NM_HOTSPOT}, target.constData()};
    NotifyParent(w, notify.header);
  }
}

// Ctrl+A selects all of it, Ctrl+C copies the selection; the arrows and the
// page keys scroll.
intptr_t OnKeyDown(PlatformWindow *w, ControlState *s, uintptr_t wParam)
{
  if (s && BrowserOf(*s) && Html(*s).finished && (wParam & ControlFlag)) {
    if ((wParam & 0xFFFF) == 'A') {
      QTextCursor cursor = BrowserOf(*s)->textCursor();
      cursor.select(QTextCursor::Document);
      Select(w, *s, cursor);
      return 1;
    }
    if ((wParam & 0xFFFF) == 'C')
      return CopySelection(*s) ? 1 : 0;
  }
  QScrollBar *bar = s ? ScrollBar(*s) : nullptr;
  if (!bar)
    return 0;
  const uintptr_t key = wParam & 0xFFFF;
  if (key == VK_UP || key == VK_DOWN) {
    ScrollTo(w, *s, bar->value() + (key == VK_UP ? -1 : 1) * bar->singleStep());
    return 1;
  }
  if (key == VK_PRIOR || key == VK_NEXT) {
    ScrollTo(w, *s, bar->value() + (key == VK_PRIOR ? -1 : 1) * bar->pageStep());
    return 1;
  }
  return 0;
}

intptr_t HandleHtml(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_SIZE:
    if (s && BrowserOf(*s))
      BrowserOf(*s)->setFixedSize(ClientSize(w));
    return 0;
  case WM_SETTEXT:
    OnSetText(w, s);
    return 1;
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
    return DefWindowProc(HandleOf(w), message, wParam, lParam);
  case DTM_ADDTEXTW:
    if (s && lParam)
      SourceOf(*s) += QString::fromUtf8(reinterpret_cast<const char *>(lParam));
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
    return DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass htmlClass{Kind::Html, CreateHtml, DestroyHtml, PaintHtml, false, HandleHtml};

} // namespace

intptr_t HtmlProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(htmlClass, w, message, wParam, lParam);
}

} // namespace dialogs
