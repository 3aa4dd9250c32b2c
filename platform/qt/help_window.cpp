// Kovra's own help window: the help document in the rich-text browser the
// dialogs' HTML viewer uses, opened at the requested section, its links
// followed inside it; no other program is started. One window serves every
// request; a new request shows its section. Escape or Ctrl+W closes it.
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>


#include "platform/device/host_view.h"
#include "platform/html_fonts.h"
#include "platform/qt/dialog_common.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen.h"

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
    // The browser has the keyboard; the window's keys are looked at first.
    browser->installEventFilter(this);
  }

  // Shows the document at the anchor; false if it cannot be read.
  bool Open(const QUrl &url)
  {
    const QString path = url.toLocalFile();
    if (path != documentPath && !Load(path))
      return false;
    // The text is sized like the emulated screen's, which the zoom enlarges.
    const int zoom = DesktopZoom();
    QFont font = DialogFont();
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

protected:
  bool eventFilter(QObject *, QEvent *event) override
  {
    if (event->type() != QEvent::KeyPress)
      return false;
    const QKeyEvent *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Escape && held == Qt::NoModifier) ||
        (key->key() == Qt::Key_W && held == Qt::ControlModifier)) {
      close();
      return true;
    }
    return false;
  }

  void keyPressEvent(QKeyEvent *event) override
  {
    if (!eventFilter(this, event))
      QWidget::keyPressEvent(event);
  }

private:
  bool Load(const QString &path)
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return false;
    const QString html = QString::fromUtf8(file.readAll());
    browser->document()->setBaseUrl(QUrl::fromLocalFile(path));
    browser->setHtml(QString::fromStdString(CarryFontsAcrossParagraphs(html.toStdString())));
    documentPath = path;
    return true;
  }

  // A link to a section goes there; one to another local page opens that
  // page; anything else (a mail or web address) is not followed.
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
  }

  QString documentPath;
};

HelpWindow *TheHelpWindow() { return static_cast<HelpWindow *>(HostState().helpWindow); }

} // namespace

namespace backend {

bool ShowHelpWindow(const char *url)
{
  if (!HostState().helpWindow)
    HostState().helpWindow = new HelpWindow();
  return TheHelpWindow()->Open(QUrl(QString::fromUtf8(url)));
}

void CloseHelpWindow()
{
  delete TheHelpWindow();
  HostState().helpWindow = nullptr;
}

QTextBrowser *HelpWindowBrowser() { return TheHelpWindow() ? TheHelpWindow()->browser : nullptr; }
bool HelpWindowShown() { return TheHelpWindow() && TheHelpWindow()->isVisible(); }

} // namespace backend
