// Starting and stopping the desktop backend.
#include <QApplication>
#include <QEvent>
#include <QObject>

#include <mutex>

#include "platform/message_queue.h"
#include "platform/qt/backend.h"
#include "platform/startup.h"

using namespace backend;

namespace {

// Other threads wake the GUI thread with an event for this object; handling
// it serves their calls, and inside a modal loop also the queued messages,
// as the device's modal loops do. The event is made on the GUI thread and
// kept as the spare until a wake posts it, so whatever reads posted events
// on the GUI thread (this handler, event filters) reads memory of its own
// thread; Qt's queue hands it over under Qt's own lock. No spare means one
// is on its way.
class Waker : public QObject {
public:
  Waker() : spare(new QEvent(QEvent::User)) {}
  ~Waker() override { delete spare; }

  // Any thread.
  void Wake()
  {
    QEvent *event;
    {
      std::lock_guard<std::mutex> lock(spareMutex);
      event = spare;
      spare = nullptr;
    }
    if (event)
      QCoreApplication::postEvent(this, event);
  }

  void customEvent(QEvent *) override
  {
    {
      std::lock_guard<std::mutex> lock(spareMutex);
      if (!spare)
        spare = new QEvent(QEvent::User);
    }
    ServeGuiCalls();
    if (modalDepth > 0)
      while (PumpStep()) {
      }
  }

private:
  std::mutex spareMutex;
  QEvent *spare;
};

QApplication *application = nullptr;
Waker *waker = nullptr;

void Wake()
{
  if (Waker *target = waker)
    target->Wake();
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
