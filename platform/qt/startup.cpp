// Starting and stopping the desktop backend.
#include <QApplication>
#include <QEvent>
#include <QObject>

#include <atomic>

#include "platform/message_queue.h"
#include "platform/qt/backend.h"
#include "platform/startup.h"

using namespace backend;

namespace {

// Other threads wake the GUI thread with an event for this object; handling
// it serves their calls, and inside a modal loop also the queued messages,
// as the device's modal loops do. The only events of type User and above it
// receives are those wakes; QObject::event passes them to customEvent, so the
// event made on the other thread is never read here (Qt's queue hands it over).
class Waker : public QObject {
public:
  void customEvent(QEvent *) override
  {
    pending.store(false);
    ServeGuiCalls();
    if (modalDepth > 0)
      while (PumpStep()) {
      }
  }
  std::atomic<bool> pending{false};
};

QApplication *application = nullptr;
Waker *waker = nullptr;

void Wake()
{
  Waker *target = waker;
  if (target && !target->pending.exchange(true))
    QCoreApplication::postEvent(target, new QEvent(QEvent::User));
}

} // namespace

bool PlatformStart(int &argc, char **argv)
{
  if (application)
    return true;
  application = new QApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kovra"));
  QApplication::setQuitOnLastWindowClosed(false);
  waker = new Waker();
  SetGuiThread(Wake);
  LoadDisplayConfiguration();
  CreateDesktopWindow();
  InstallModalHandlers();
  return true;
}

void PlatformStop()
{
  if (!application)
    return;
  RemoveModalHandlers();
  StopListening();
  DestroyDesktopWindow();
  ClearGuiThread();
  ClearGuiQueue();
  ResetWindows();
  delete waker;
  waker = nullptr;
  delete application;
  application = nullptr;
}
