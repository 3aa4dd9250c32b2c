/*
 * Hands calls from other threads to the GUI thread through one first-in, first-out list guarded by
 * a mutex. RunOnGuiThread links a record on its own stack into the list, wakes the GUI thread and
 * sleeps; ServeGuiCalls unlinks the records one at a time, runs them and signals completion. While
 * no GUI thread is set, calls run directly on their caller.
 */
#include "platform/gui_calls.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct PendingCall {
  GuiCall call;
  void *context;
  bool done;
  PendingCall *next;
};

// The calls waiting for the GUI thread, which every thread reaches.
struct GuiCalls {
  std::mutex mutex;
  std::condition_variable done;
  PendingCall *first = nullptr;
  PendingCall *last = nullptr;
  bool threadSet = false;
  std::thread::id thread;
  void (*wake)() = nullptr;
};
GuiCalls calls;

} // namespace

void SetGuiThread(void (*wake)())
{
  std::lock_guard<std::mutex> lock(calls.mutex);
  calls.thread = std::this_thread::get_id();
  calls.threadSet = true;
  calls.wake = wake;
}

void ClearGuiThread()
{
  // Comes before the lock, because ServeGuiCalls takes the same non-recursive mutex.
  ServeGuiCalls();
  std::lock_guard<std::mutex> lock(calls.mutex);
  calls.threadSet = false;
  calls.wake = nullptr;
}

bool IsGuiThread()
{
  std::lock_guard<std::mutex> lock(calls.mutex);
  return !calls.threadSet || std::this_thread::get_id() == calls.thread;
}

void RunOnGuiThread(GuiCall call, void *context)
{
  // Whether the call runs here is decided under the lock and kept in a local:
  // once queued, pending belongs to the GUI thread until it marks it done.
  bool runHere = false;
  void (*wake)() = nullptr;
  PendingCall pending{call, context, false, nullptr};
  {
    std::lock_guard<std::mutex> lock(calls.mutex);
    if (!calls.threadSet || std::this_thread::get_id() == calls.thread) {
      runHere = true;
    } else {
      if (calls.last)
        calls.last->next = &pending;
      else
        calls.first = &pending;
      calls.last = &pending;
      wake = calls.wake;
    }
  }
  if (runHere) {
    call(context);
    return;
  }
  if (wake)
    wake();
  std::unique_lock<std::mutex> lock(calls.mutex);
  // All waiters share one condition variable, so each checks its own done flag; a call that
  // finished before the wait began returns at once.
  calls.done.wait(lock, [&] { return pending.done; });
}

bool ServeGuiCalls()
{
  bool served = false;
  for (;;) {
    PendingCall *pending;
    {
      std::lock_guard<std::mutex> lock(calls.mutex);
      pending = calls.first;
      if (!pending)
        break;
      calls.first = pending->next;
      if (!calls.first)
        calls.last = nullptr;
    }
    // Runs with the mutex free, so the call may itself use RunOnGuiThread or IsGuiThread, which
    // lock it.
    pending->call(pending->context);
    served = true;
    {
      std::lock_guard<std::mutex> lock(calls.mutex);
      // Once the lock is released the waiter may return and its record vanish, so pending is not
      // touched again.
      pending->done = true;
    }
    calls.done.notify_all();
  }
  return served;
}

bool GuiCallsWaiting()
{
  std::lock_guard<std::mutex> lock(calls.mutex);
  return calls.first != nullptr;
}

void WakeGuiThread()
{
  void (*wake)();
  {
    std::lock_guard<std::mutex> lock(calls.mutex);
    wake = calls.wake;
  }
  if (wake)
    wake();
}
