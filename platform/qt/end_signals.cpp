// The end of the session: SIGTERM (logout, a service manager), SIGHUP (the
// terminal went away) and SIGINT (Ctrl-C) close the program as the desktop's
// close button does, so the settings are saved on the way out. The handler
// only writes a byte into a pipe; the GUI thread reads it and posts the close.
// A second signal while the first is still being served ends the program at
// once, as the signal would have without a handler.
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/qt/device_view.h"
#include "platform/qt/end_signals.h"

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};
// What the signal handler and the notifier share: the pipe the handler
// writes to, the notifier reading it, and whether an end is on its way.
// A signal handler reaches nothing but static storage.
struct EndSignalState {
  int pipeEnds[2] = {-1, -1};
  QSocketNotifier *notifier = nullptr;
  std::atomic<bool> closing{false};
};
EndSignalState ends;

void OnEndSignal(int signalNumber)
{
  if (ends.closing.exchange(true)) {
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
    return;
  }
  const char byte = static_cast<char>(signalNumber);
  [[maybe_unused]] const ssize_t written = write(ends.pipeEnds[1], &byte, 1);
}

} // namespace

namespace backend {

void CloseOnEndSignals()
{
  if (ends.notifier || pipe2(ends.pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    return;
  ends.closing = false;
  ends.notifier = new QSocketNotifier(ends.pipeEnds[0], QSocketNotifier::Read);
  QObject::connect(ends.notifier, &QSocketNotifier::activated, ends.notifier, [] {
    char bytes[16];
    while (read(ends.pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    DesktopCloseRequested();
  });
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : EndSignals)
    sigaction(signalNumber, &action, nullptr);
}

void StopCloseOnEndSignals()
{
  if (!ends.notifier)
    return;
  for (int signalNumber : EndSignals)
    signal(signalNumber, SIG_DFL);
  delete ends.notifier;
  ends.notifier = nullptr;
  close(ends.pipeEnds[0]);
  close(ends.pipeEnds[1]);
  ends.pipeEnds[0] = ends.pipeEnds[1] = -1;
}

} // namespace backend
