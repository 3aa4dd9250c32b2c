// Kovra's own help window, for a desktop that cannot open the help document
// itself (no browser): the document in the rich-text browser the dialogs'
// HTML viewer uses, opened at the requested section, its links followed
// inside it. One window serves every request; a new request shows its section.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

#include "platform/qt/dialog_internal.h"
#include "platform/qt/test_driver.h"

using namespace backend;

namespace {

class HelpWindow : public QWidget {
public:
  HelpWindow()
  {
    setWindowTitle(QStringLiteral("Kovra Help"));
    browser = new QTextBrowser(this);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                     [this](const QUrl &url) { Follow(url); });
  }

  // Shows the document at the anchor; false if it cannot be read.
  bool Open(const QUrl &url)
  {
    const QString path = url.toLocalFile();
    if (path != documentPath && !Load(path))
      return false;
    // The text is sized like the emulated screen's, which the zoom enlarges.
    const int zoom = DesktopZoom();
    QFont font = dialogs::DialogFont();
    font.setPixelSize(12 * zoom);
    if (browser->document()->defaultFont() != font)
      browser->document()->setDefaultFont(font);
    if (!isVisible())
      resize(ScreenWidth * zoom, ScreenHeight * zoom);
    show();
    raise();
    activateWindow();
    ScrollTo(url.fragment());
    return true;
  }

  void ScrollTo(const QString &anchor)
  {
    if (anchor.isEmpty())
      browser->verticalScrollBar()->setValue(0);
    else
      browser->scrollToAnchor(anchor);
  }

  QTextBrowser *browser;

private:
  bool Load(const QString &path)
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return false;
    const QString html = QString::fromUtf8(file.readAll());
    browser->document()->setBaseUrl(QUrl::fromLocalFile(path));
    browser->setHtml(dialogs::CarryFontsAcrossParagraphs(html));
    documentPath = path;
    return true;
  }

  // A link to a section goes there; one to another local page opens that
  // page; anything else (a mail or web address) is the desktop's to open.
  void Follow(const QUrl &link)
  {
    const QUrl url = QUrl::fromLocalFile(documentPath).resolved(link);
    if (url.isLocalFile()) {
      const QString path = url.toLocalFile();
      if (QFileInfo(path) == QFileInfo(documentPath)) {
        ScrollTo(url.fragment());
        return;
      }
      if (QFileInfo(path).isFile()) {
        Open(url);
        return;
      }
    }
    QDesktopServices::openUrl(url);
  }

  QString documentPath;
};

HelpWindow *helpWindow = nullptr;

} // namespace

namespace backend {

bool ShowHelpWindow(const char *url)
{
  if (!helpWindow)
    helpWindow = new HelpWindow();
  return helpWindow->Open(QUrl(QString::fromUtf8(url)));
}

void CloseHelpWindow()
{
  delete helpWindow;
  helpWindow = nullptr;
}

} // namespace backend

bool TestHelpWindowShown() { return helpWindow && helpWindow->isVisible(); }

bool TestHelpWindowTopText(char *buffer, int size)
{
  if (!helpWindow || !buffer || size <= 0)
    return false;
  // The first block whose top lies in view.
  QTextBrowser *browser = helpWindow->browser;
  const QTextCursor cursor = browser->cursorForPosition(QPoint(4, 4));
  QTextBlock block = cursor.block();
  if (browser->cursorRect(QTextCursor(block)).top() < 0 && block.next().isValid())
    block = block.next();
  const QByteArray text = block.text().toUtf8();
  const int length = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.constData(), static_cast<size_t>(length));
  buffer[length] = '\0';
  return true;
}

bool TestHelpWindowClickLink(const char *href)
{
  if (!helpWindow || !href)
    return false;
  QTextBrowser *browser = helpWindow->browser;
  QTextDocument *document = browser->document();
  const QString wanted = QString::fromUtf8(href);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.charFormat().anchorHref() != wanted)
        continue;
      QTextCursor cursor(document);
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      browser->setTextCursor(cursor);
      browser->ensureCursorVisible();
      const QPoint at = browser->cursorRect(cursor).center();
      QWidget *viewport = browser->viewport();
      const QPointF global = viewport->mapToGlobal(QPointF(at));
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &press);
      QCoreApplication::sendEvent(viewport, &release);
      return true;
    }
  return false;
}
