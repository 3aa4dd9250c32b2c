// The end of the session's signals (platform/end_signals.h) read on the GUI
// thread: a notifier watches the pipe the handler writes to and posts the
// close.
#include <QSocketNotifier>

#include "platform/device/host_view.h"
#include "platform/end_signals.h"
#include "platform/qt/end_signals.h"
#include "platform/qt/host_state.h"

namespace backend {

void CloseOnEndSignals()
{
  if (HostState().endSignals)
    return;
  const int readEnd = OpenEndSignalPipe();
  if (readEnd < 0)
    return;
  HostState().endSignals = new QSocketNotifier(readEnd, QSocketNotifier::Read);
  QObject::connect(HostState().endSignals, &QSocketNotifier::activated, HostState().endSignals, [] {
    DrainEndSignals();
    DesktopCloseRequested();
  });
  CatchEndSignals();
}

void StopCloseOnEndSignals()
{
  if (!HostState().endSignals)
    return;
  RestoreEndSignals();
  delete HostState().endSignals;
  HostState().endSignals = nullptr;
  CloseEndSignalPipe();
}

} // namespace backend
