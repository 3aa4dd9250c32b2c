#include "stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/files.h"

namespace {

// Lock-free, so the handler may use them and any thread may read them.
std::atomic<int> stopSignal{0};
std::atomic<bool> holding{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

constexpr char Interrupted[] = "kovra-render: interrupted; no output file was written\n";

extern "C" void EndOnStopSignal(int signal)
{
  if (holding.load()) {
    stopSignal.store(signal);
    return;
  }
  // Only calls that are safe in a handler.
  RemoveTemporaryFilesNow();
  ssize_t ignored = write(STDERR_FILENO, Interrupted, sizeof Interrupted - 1);
  (void)ignored;
  _exit(128 + signal);
}

} // namespace

void CatchStopSignals()
{
  struct sigaction action = {};
  action.sa_handler = EndOnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  action.sa_flags = SA_RESTART; // a held signal does not break a call under way
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void HoldStopSignals()
{
  holding.store(true);
}

void ReleaseStopSignals()
{
  holding.store(false);
  if (const int signal = stopSignal.load()) {
    // The outputs are in place; the run ends as the signal asked.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
  }
}

int StopSignal()
{
  return stopSignal.load();
}
