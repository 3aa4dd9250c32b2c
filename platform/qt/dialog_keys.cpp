// The desktop keys a dialog of the emulated screen takes besides the cursor
// keys: Tab, Backspace, Delete, Home, End, the page keys, selecting with
// Shift, the clipboard's Ctrl keys and typed characters.
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "platform/device/dialogs.h"
#include "platform/qt/dialog_keys.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen.h"

using namespace backend;
using namespace device;

namespace {

// Keys the desktop has and the device's cursor keys do not: the backend's
// screen passes the cursor keys on; these reach the dialog in front here.
class DialogKeys : public QObject {
protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    // Only what is typed on the emulated screen; the help window and the
    // desktop's own dialogs keep their keys.
    if (event->type() != QEvent::KeyPress || watched != DesktopWidget())
      return false;
    const QKeyEvent *key = static_cast<const QKeyEvent *>(event);
    uintptr_t vk = 0;
    switch (key->key()) {
    case Qt::Key_Tab:
      vk = VK_TAB;
      break;
    case Qt::Key_Backtab:
      vk = VK_TAB | ShiftFlag;
      break;
    case Qt::Key_Backspace:
      vk = VK_BACK;
      break;
    case Qt::Key_Delete:
      vk = VK_DELETE;
      break;
    case Qt::Key_Home:
      vk = VK_HOME;
      break;
    case Qt::Key_End:
      vk = VK_END;
      break;
    case Qt::Key_PageUp:
      vk = VK_PRIOR;
      break;
    case Qt::Key_PageDown:
      vk = VK_NEXT;
      break;
    default:
      break;
    }
    // Selecting with Shift and the arrows, Home and End; Ctrl+A, Ctrl+C,
    // Ctrl+X and Ctrl+V for the focused field and the desktop's clipboard.
    const Qt::KeyboardModifiers held = key->modifiers();
    const bool shift = held & Qt::ShiftModifier, control = held & Qt::ControlModifier;
    if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && shift && !control)
      vk = key->key() == Qt::Key_Left ? VK_LEFT : VK_RIGHT;
    if ((vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT) && shift)
      vk |= ShiftFlag;
    if (control && !(held & Qt::AltModifier) &&
        (key->key() == Qt::Key_A || key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_V))
      vk = static_cast<uintptr_t>(key->key()) | ControlFlag;
    if (vk)
      return DialogKeyInput(vk);
    const QString text = key->text();
    bool posted = false;
    for (const uint code : text.toUcs4())
      if (code >= 0x20 && code != 0x7F && DialogCharInput(code))
        posted = true;
    return posted;
  }
};


} // namespace

namespace backend {

void InstallDialogKeys()
{
  QCoreApplication *application = QCoreApplication::instance();
  if (!application || application == HostState().filteredApplication)
    return;
  // A platform started again has a new application: the old filter went
  // with the old one.
  HostState().dialogKeys = new DialogKeys();
  application->installEventFilter(HostState().dialogKeys);
  HostState().filteredApplication = application;
}


} // namespace backend
