// The desktop keys a dialog of the emulated screen takes besides the cursor
// keys (device/dialog_keys.h), and typed characters.
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "platform/device/dialog_keys.h"
#include "platform/device/dialogs.h"
#include "platform/qt/desktop_keys.h"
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
    if (const uintptr_t vk = DialogKeyOf(key->key(), ModifiersOf(key->modifiers())))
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
