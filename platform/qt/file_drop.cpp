// Files dropped on the desktop window: local files are taken, in the order
// the desktop lists them, as one open request; anything else is refused at
// the drag already, so the desktop shows that it would not be taken.
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QObject>
#include <QUrl>
#include <QWidget>

#include "platform/open_requests.h"
#include "platform/qt/file_drop.h"

namespace {

std::vector<std::string> LocalFiles(const QMimeData *data)
{
  std::vector<std::string> files;
  if (!data || !data->hasUrls())
    return files;
  for (const QUrl &url : data->urls())
    if (url.isLocalFile())
      files.push_back(url.toLocalFile().toStdString());
  return files;
}

class FileDrop : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto *drag = static_cast<QDragMoveEvent *>(event);
      if (LocalFiles(drag->mimeData()).empty())
        drag->ignore();
      else
        drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto *drop = static_cast<QDropEvent *>(event);
      const std::vector<std::string> files = LocalFiles(drop->mimeData());
      if (files.empty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      RequestOpenFiles(files);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
    }
  }
};

} // namespace

namespace backend {

void AcceptFileDrops(QWidget *window)
{
  window->setAcceptDrops(true);
  window->installEventFilter(new FileDrop(window));
}

} // namespace backend
