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

std::mutex callMutex;
std::condition_variable callDone;
PendingCall *firstCall = nullptr;
PendingCall *lastCall = nullptr;
bool guiThreadSet = false;
std::thread::id guiThread;
void (*wakeGui)() = nullptr;

} // namespace

void SetGuiThread(void (*wake)())
{
  std::lock_guard<std::mutex> lock(callMutex);
  guiThread = std::this_thread::get_id();
  guiThreadSet = true;
  wakeGui = wake;
}

void ClearGuiThread()
{
  ServeGuiCalls();
  std::lock_guard<std::mutex> lock(callMutex);
  guiThreadSet = false;
  wakeGui = nullptr;
}

bool IsGuiThread()
{
  std::lock_guard<std::mutex> lock(callMutex);
  return !guiThreadSet || std::this_thread::get_id() == guiThread;
}

void RunOnGuiThread(GuiCall call, void *context)
{
  // Whether the call runs here is decided under the lock and kept in a local:
  // once queued, pending belongs to the GUI thread until it marks it done.
  bool runHere = false;
  void (*wake)() = nullptr;
  PendingCall pending{call, context, false, nullptr};
  {
    std::lock_guard<std::mutex> lock(callMutex);
    if (!guiThreadSet || std::this_thread::get_id() == guiThread) {
      runHere = true;
    } else {
      if (lastCall)
        lastCall->next = &pending;
      else
        firstCall = &pending;
      lastCall = &pending;
      wake = wakeGui;
    }
  }
  if (runHere) {
    call(context);
    return;
  }
  if (wake)
    wake();
  std::unique_lock<std::mutex> lock(callMutex);
  callDone.wait(lock, [&] { return pending.done; });
}

bool ServeGuiCalls()
{
  bool served = false;
  for (;;) {
    PendingCall *pending;
    {
      std::lock_guard<std::mutex> lock(callMutex);
      pending = firstCall;
      if (!pending)
        break;
      firstCall = pending->next;
      if (!firstCall)
        lastCall = nullptr;
    }
    pending->call(pending->context);
    served = true;
    {
      std::lock_guard<std::mutex> lock(callMutex);
      pending->done = true;
    }
    callDone.notify_all();
  }
  return served;
}

bool GuiCallsWaiting()
{
  std::lock_guard<std::mutex> lock(callMutex);
  return firstCall != nullptr;
}

void WakeGuiThread()
{
  void (*wake)();
  {
    std::lock_guard<std::mutex> lock(callMutex);
    wake = wakeGui;
  }
  if (wake)
    wake();
}
