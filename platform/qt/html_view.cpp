// The HTML viewers' documents on Qt's rich-text browser.
#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>

#include <algorithm>
#include <cstring>

#include "platform/html_fonts.h"
#include "platform/qt/convert.h"
#include "platform/qt/dialog_common.h"
#include "platform/qt/host_state.h"
#include "platform/qt/html_view.h"
#include "platform/qt/screen_image.h"

namespace backend {

namespace {

// Keeps each HTML view as a hidden QTextBrowser in a fixed table in the host's state, and paints
// it into the device screen on request. A view's handle is its place in the table plus one, and 0
// means none. CreateHtmlView takes a free place, SetHtmlSource gathers the text piece by piece and
// lays it out at the finishing step, and DrawHtmlView then copies the result to the screen. Calls
// that take a handle look it up through DocumentOf and do nothing for one without a browser.
// Points and the scroll bar's place are relative to the browser's corner, not to the screen.
QTextBrowser *MakeBrowser(int width, int height)
{
  QTextBrowser *browser = new QTextBrowser();
  // Laid out and painted as if on screen, but never shown on the desktop:
  // the viewer draws it into the device screen itself.
  browser->setAttribute(Qt::WA_DontShowOnScreen, true);
  browser->setAttribute(Qt::WA_ShowWithoutActivating, true);
  browser->setFocusPolicy(Qt::NoFocus);
  browser->setFrameShape(QFrame::NoFrame);
  // The browser must not load a clicked link by itself; the target is read with HtmlLinkAt
  // instead.
  browser->setOpenLinks(false);
  browser->setOpenExternalLinks(false);
  browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont font = DialogFont();
  // In device pixels, without the desktop zoom that the help window multiplies in, because this
  // text is drawn into the device screen.
  font.setPixelSize(12);
  browser->document()->setDefaultFont(font);
  browser->document()->setDocumentMargin(2);
  browser->setFixedSize(QSize(width, height));
  // Needed although nothing appears: children of a widget that was not shown count as invisible,
  // and HtmlViewStateOf would report no scroll bar.
  browser->show();
  return browser;
}

// The documents start afresh with a new application, as the window records
// do with a new start; what belonged to the old application is left alone.
HtmlDocument *Documents()
{
  QCoreApplication *application = QCoreApplication::instance();
  if (application != HostState().htmlApplication) {
    for (HtmlDocument &document : HostState().htmlDocuments)
      document = HtmlDocument{};
    // Remembered so that the table is emptied once for each application; otherwise every call
    // would wipe the views just made.
    HostState().htmlApplication = application;
  }
  return HostState().htmlDocuments;
}

// Null for 0, for a number past the table and for a released view. Handle 3 is place 2.
HtmlDocument *DocumentOf(HtmlView view)
{
  if (view < 1 || view > MaxHtmlViews)
    return nullptr;
  HtmlDocument &document = Documents()[view - 1];
  return document.browser ? &document : nullptr;
}

} // namespace

// Returns 0 when the table is full. The lowest free place is taken first, so the number of a
// released view can soon name another one.
HtmlView CreateHtmlView(int width, int height)
{
  HtmlDocument *documents = Documents();
  for (int i = 0; i < MaxHtmlViews; i++)
    if (!documents[i].browser) {
      documents[i] = HtmlDocument{};
      documents[i].browser = MakeBrowser(width, height);
      return i + 1;
    }
  return 0;
}

void ReleaseHtmlView(HtmlView view)
{
  if (HtmlDocument *document = DocumentOf(view)) {
    // Deleted before the record is cleared, which would lose the only pointer to it here. The null
    // browser left behind marks the place as free, so a second release does nothing.
    delete document->browser;
    *document = HtmlDocument{};
  }
}

void ResizeHtmlView(HtmlView view, int width, int height)
{
  if (HtmlDocument *document = DocumentOf(view))
    document->browser->setFixedSize(QSize(width, height));
}

// The order is Clear, any number of Append, then Finish. Appended text is not visible before
// Finish, and Finish keeps the source, so appending again without Clear adds to the old text.
void SetHtmlSource(HtmlView view, HtmlSourceStep step, const char *text)
{
  HtmlDocument *document = DocumentOf(view);
  if (!document)
    return;
  switch (step) {
  case HtmlSourceStep::Clear:
    document->source.clear();
    document->browser->clear();
    break;
  case HtmlSourceStep::Append:
    // Each piece is decoded on its own, so a piece has to end between characters, not inside a
    // multibyte one.
    document->source += QString::fromUtf8(text ? text : "");
    break;
  case HtmlSourceStep::Finish:
    // The whole document is set at once because setHtml replaces what was there and parses its
    // text as complete.
    document->browser->setHtml(
        QString::fromStdString(CarryFontsAcrossParagraphs(document->source.toStdString())));
    break;
  }
}

void DrawHtmlView(HtmlView view, const Region &clip, const Rect &box)
{
  HtmlDocument *document = DocumentOf(view);
  if (!document)
    return;
  QImage image(ToQRect(box).size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels. The white also fills whatever part of the box the browser
  // does not cover.
  image.fill(Qt::white);
  document->browser->render(&image);
  QPainter painter(&DeviceScreen());
  // The clip is in screen coordinates, so it is applied to the finished picture and not while the
  // browser renders into its own image.
  painter.setClipRegion(ToQRegion(clip));
  painter.drawImage(QPoint(box.left, box.top), image);
}

HtmlViewState HtmlViewStateOf(HtmlView view)
{
  HtmlDocument *document = DocumentOf(view);
  if (!document)
    return HtmlViewState{};
  const QScrollBar *bar = document->browser->verticalScrollBar();
  // The bar sits inside an inner container, so its own position would not be relative to the
  // browser. In a view 200 wide, a bar 16 wide at the right edge gives left 184 and right 200.
  const QPoint at = bar->mapTo(document->browser, QPoint(0, 0));
  return HtmlViewState{bar->isVisible(),
                       Rect{at.x(), at.y(), at.x() + bar->width(), at.y() + bar->height()},
                       bar->value(),
                       bar->minimum(),
                       bar->maximum(),
                       bar->singleStep(),
                       bar->pageStep(),
                       document->browser->textCursor().hasSelection()};
}

// The bar limits the value to its range, so the result tells whether the view really moved: at a
// maximum of 100, asking for 150 from 100 returns false and needs no redraw.
bool ScrollHtmlView(HtmlView view, int value)
{
  HtmlDocument *document = DocumentOf(view);
  if (!document)
    return false;
  QScrollBar *bar = document->browser->verticalScrollBar();
  const int before = bar->value();
  bar->setValue(value);
  return bar->value() != before;
}

bool SelectInHtmlView(HtmlView view, HtmlSelect how, Point from, Point to)
{
  HtmlDocument *document = DocumentOf(view);
  if (!document)
    return false;
  QTextBrowser *browser = document->browser;
  // This is a copy: the changes below reach the browser only through setTextCursor.
  QTextCursor cursor = browser->textCursor();
  switch (how) {
  case HtmlSelect::None:
    cursor.clearSelection();
    break;
  case HtmlSelect::Range:
    cursor.setPosition(browser->cursorForPosition(QPoint(from.x, from.y)).position());
    // The first position sets the anchor and this one moves only the other end, so dragging
    // backwards selects as well. Two points at the same character position select nothing and give
    // false.
    cursor.setPosition(browser->cursorForPosition(QPoint(to.x, to.y)).position(), QTextCursor::KeepAnchor);
    break;
  case HtmlSelect::Word:
    // Only the first point matters for a word, and neither does for selecting all.
    cursor = browser->cursorForPosition(QPoint(from.x, from.y));
    cursor.select(QTextCursor::WordUnderCursor);
    break;
  case HtmlSelect::All:
    cursor.select(QTextCursor::Document);
    break;
  }
  const bool selected = cursor.hasSelection();
  browser->setTextCursor(cursor);
  return selected;
}

// Without a selection the clipboard keeps what it had and the result is false.
bool CopyHtmlSelection(HtmlView view)
{
  HtmlDocument *document = DocumentOf(view);
  if (!document)
    return false;
  const QTextCursor cursor = document->browser->textCursor();
  if (!cursor.hasSelection())
    return false;
  // Qt marks paragraph ends with U+2029: the clipboard gets plain lines.
  QString text = cursor.selectedText();
  // U+2028 is Qt's mark for a line break within a paragraph; it becomes a newline too.
  text.replace(QChar(0x2029), QLatin1Char('\n')).replace(QChar(0x2028), QLatin1Char('\n'));
  // Non-breaking spaces become ordinary ones, so that the pasted text can be searched and wrapped
  // normally.
  text.replace(QChar(0x00A0), QLatin1Char(' '));
  QGuiApplication::clipboard()->setText(text);
  return true;
}

// For a view that does not exist the buffer is left untouched. Where there is no link, an empty
// target is passed on.
int HtmlLinkAt(HtmlView view, Point at, char *buffer, int size)
{
  HtmlDocument *document = DocumentOf(view);
  if (!document)
    return 0;
  const QByteArray target = document->browser->anchorAt(QPoint(at.x, at.y)).toUtf8();
  return CopyTextAnswer(target.constData(), static_cast<int>(target.size()), buffer, size);
}

// The table still owns the browser: the pointer must not be deleted by the caller and is dead once
// the view is released.
QTextBrowser *HtmlBrowser(HtmlView view)
{
  HtmlDocument *document = DocumentOf(view);
  return document ? document->browser : nullptr;
}

} // namespace backend
