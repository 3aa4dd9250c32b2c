// Starting and stopping the desktop backend.
#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/desktop_session.h"
#include "platform/device/modal.h"
#include "platform/gui_calls.h"
#include "platform/menu_bar.h"
#include "platform/message_queue.h"
#include "platform/key_commands.h"
#include "platform/open_requests.h"
#include "platform/device/host_view.h"
#include "platform/qt/dialog_common.h"
#include "platform/qt/dialog_keys.h"
#include "platform/qt/end_signals.h"
#include "platform/qt/help_window.h"
#include "platform/qt/host.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen.h"
#include "platform/qt/single_instance.h"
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
    if (ModalDepth() > 0)
      while (PumpStep()) {
      }
  }

private:
  std::mutex spareMutex;
  QEvent *spare;
};


void Wake()
{
  if (Waker *target = static_cast<Waker *>(HostState().waker))
    target->Wake();
}

} // namespace

bool PlatformStart(int &argc, char **argv)
{
  if (HostState().application)
    return true;
  if (!DesktopSessionReachable(argc, argv)) {
    std::fprintf(stderr, "Kovra needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                         "kovra-render computes views without one.\n");
    return false;
  }
  HostState().application = new QApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kovra"));
  // Lets the desktop match the window with kovra.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("kovra"));
  QApplication::setQuitOnLastWindowClosed(false);
  Waker *waker = new Waker();
  HostState().waker = waker;
  // The desktop handing the program's windows to another program (and back)
  // is what makes the window in front inactive; the program's own boxes,
  // choosers and help window do not.
  QObject::connect(HostState().application, &QGuiApplication::applicationStateChanged, waker,
                   [](Qt::ApplicationState state) { DesktopApplicationActive(state == Qt::ApplicationActive); });
  SetGuiThread(Wake);
  if (!HostState().handheld)
    HostState().handheld = new device::Device();
  device::StartDevice(*HostState().handheld, QtHost());
  LoadDisplayConfiguration();
  CreateDesktopWindow();
  device::StartModalServices();
  InstallControls();
  InstallDialogKeys();
  CloseOnEndSignals();
  return true;
}

void PlatformStop()
{
  if (!HostState().application)
    return;
  StopCloseOnEndSignals();
  ClearOpenRequests();
  CloseHelpWindow();
  device::StopModalServices();
  SetMenuBarShortcuts(nullptr, 0);
  SetKeyCommands(nullptr, nullptr, 0);
  StopListening();
  DestroyDesktopWindow();
  ClearGuiThread();
  ClearGuiQueue();
  device::StopDevice();
  ReleaseDeviceTimers();
  ReleaseHostFonts();
  delete static_cast<Waker *>(HostState().waker);
  HostState().waker = nullptr;
  delete HostState().application;
  HostState().application = nullptr;
}
