#include "platform/end_signals.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};
// What the signal handler and the pipe's reader share: the pipe the handler
// writes to, and whether an end is on its way.
// A signal handler reaches nothing but static storage.
struct EndSignalState {
  int pipeEnds[2] = {-1, -1};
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

int OpenEndSignalPipe()
{
  if (pipe2(ends.pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    return -1;
  ends.closing = false;
  return ends.pipeEnds[0];
}

void CatchEndSignals()
{
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : EndSignals)
    sigaction(signalNumber, &action, nullptr);
}

void DrainEndSignals()
{
  char bytes[16];
  while (read(ends.pipeEnds[0], bytes, sizeof bytes) > 0) {
  }
}

void RestoreEndSignals()
{
  for (int signalNumber : EndSignals)
    signal(signalNumber, SIG_DFL);
}

void CloseEndSignalPipe()
{
  close(ends.pipeEnds[0]);
  close(ends.pipeEnds[1]);
  ends.pipeEnds[0] = ends.pipeEnds[1] = -1;
}
