#include "stop_signals.h"

#include <atomic>
#include <signal.h>

namespace {

// Lock-free, so the handler may set it and any thread may read it.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteStopSignal(int signal)
{
  stopSignal.store(signal, std::memory_order_relaxed);
}

} // namespace

void CatchStopSignals()
{
  struct sigaction action = {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART; // a write under way completes; the pass drops the rows under way
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal()
{
  return stopSignal.load(std::memory_order_relaxed);
}
