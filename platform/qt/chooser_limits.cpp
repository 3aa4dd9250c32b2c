#include "platform/qt/chooser_limits.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFileDialog>
#include <QShortcut>

namespace {

// Eats every drag and drop that reaches an item view, whatever sends it: a
// drop on a folder would move the dropped files into it.
class NoDrops : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      event->ignore();
      return true;
    default:
      return QObject::eventFilter(watched, event);
    }
  }
};

} // namespace

namespace backend {

void LimitToChoosing(QFileDialog &dialog, bool save)
{
  // An open chooser's folders are read only: no renaming or deleting, and
  // no new folder. A save chooser keeps its New Folder button; the folder it
  // makes is named in place, the only editing left.
  if (!save)
    dialog.setOption(QFileDialog::ReadOnly, true);
  auto *noDrops = new NoDrops(&dialog);
  for (QAbstractItemView *view : dialog.findChildren<QAbstractItemView *>()) {
    view->setDragEnabled(false);
    view->setAcceptDrops(false);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    view->viewport()->setAcceptDrops(false);
    view->viewport()->installEventFilter(noDrops);
    // No renaming by key or click; the context menu offers Rename and Delete.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::NoContextMenu);
  }
  // The Delete key removes the selected files.
  for (QShortcut *shortcut : dialog.findChildren<QShortcut *>())
    if (shortcut->key() == QKeySequence(QKeySequence::Delete) || shortcut->key() == QKeySequence(Qt::Key_Delete))
      shortcut->setEnabled(false);
}

} // namespace backend
