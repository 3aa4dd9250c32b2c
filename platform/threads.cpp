/*
 * Runs threads out of a fixed table of records, each with its own ring of messages, beside one
 * more ring for the GUI thread. A post puts its message into the target's ring under the table's
 * single lock and signals the one condition variable the waiters share, so a woken waiter rechecks
 * its own state. Readers find their ring through a thread-local pointer set when the thread
 * starts. A record returns to the table once its thread has finished and its handle is closed, in
 * whichever order these happen.
 */
#include "platform/threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/gui_calls.h"
#include "platform/message_queue.h"

bool threadCreationFails = false;

namespace {

constexpr int QueueCapacity = 256;
constexpr int MaxThreads = 8;

struct MessageQueue {
  WindowMessage items[QueueCapacity];
  int head = 0;
  int count = 0;
  bool posted = false; // a message came since the owner last looked
};

} // namespace

// The record's address is the handle and serves later threads too, so a handle must not be used
// once closed; ids come from a running counter instead.
struct PlatformThread {
  bool used;
  bool handleOpen;
  bool finished;
  ThreadId id;
  uint32_t exitCode;
  ThreadProc proc;
  uintptr_t argument;
  std::thread thread;
  MessageQueue queue;
};

namespace {

// The threads and their queues: shared by every thread of the process, so
// one record of their own. One lock guards the thread records and every
// queue; the traffic is a handful of messages a second.
struct ThreadTable {
  std::mutex mutex;
  std::condition_variable changed;
  PlatformThread records[MaxThreads];
  MessageQueue gui;
  std::atomic<ThreadId> nextId{1};
};
// Static storage zeroes the records, which is what makes used false before the first CreateThread.
ThreadTable table;

// Which thread the running one is (none for the GUI thread and the threads
// the platform did not make).
struct CurrentThread {
  ThreadId id = 0;
  PlatformThread *record = nullptr;
};
thread_local CurrentThread current;

// The pointer stays valid without the lock: a running thread's record is not freed before
// ThreadMain marks it finished.
MessageQueue *CurrentQueue()
{
  if (current.record)
    return &current.record->queue;
  if (IsGuiThread())
    return &table.gui;
  return nullptr;
}

bool Push(MessageQueue &queue, const WindowMessage &message)
{
  if (queue.count == QueueCapacity)
    return false;
  // The ring wraps: with head 254 and count 3 the message goes to slot (254 + 3) % 256 = 1.
  queue.items[(queue.head + queue.count) % QueueCapacity] = message;
  queue.count++;
  queue.posted = true;
  return true;
}

bool Matches(const WindowMessage &message, WindowHandle window, uint32_t first, uint32_t last)
{
  // Thread messages have a null window, so a window filter passes them over.
  if (window && message.window != window)
    return false;
  if (first == 0 && last == 0)
    return true;
  return message.message >= first && message.message <= last;
}

// Finds the first matching message; with remove it is taken out and the
// ones behind it move up, keeping their order.
bool Take(MessageQueue &queue, WindowMessage &out, WindowHandle window, uint32_t first, uint32_t last,
          bool remove)
{
  // Cleared even if nothing matches or the message stays queued, so a later WaitForPostedMessage
  // sleeps until a newer post.
  queue.posted = false;
  for (int i = 0; i < queue.count; i++) {
    const WindowMessage &candidate = queue.items[(queue.head + i) % QueueCapacity];
    if (!Matches(candidate, window, first, last))
      continue;
    out = candidate;
    if (remove) {
      // Closes the gap from the front: with head 254, taking i = 2 copies slot 255 to 0 and 254 to
      // 255, then head becomes 255.
      for (int j = i; j > 0; j--)
        queue.items[(queue.head + j) % QueueCapacity] = queue.items[(queue.head + j - 1) % QueueCapacity];
      queue.head = (queue.head + 1) % QueueCapacity;
      queue.count--;
    }
    return true;
  }
  return false;
}

// The caller holds the lock. Both ThreadMain and CloseThreadHandle call this, and the later of the
// two frees the record.
void FreeIfDone(PlatformThread &thread)
{
  if (thread.finished && !thread.handleOpen) {
    if (thread.thread.joinable())
      thread.thread.detach();
    thread.used = false;
  }
}

void ThreadMain(PlatformThread *thread)
{
  current.record = thread;
  current.id = thread->id;
  const uint32_t code = thread->proc(thread->argument);
  // proc has run without the lock; the result and the flag are set under it, so a waiter that sees
  // finished also sees the exit code.
  std::lock_guard<std::mutex> lock(table.mutex);
  thread->exitCode = code;
  thread->finished = true;
  thread->queue.count = 0;
  FreeIfDone(*thread);
  table.changed.notify_all();
}

} // namespace

ThreadHandle CreateThread(ThreadProc proc, uintptr_t argument, ThreadId *id)
{
  if (id)
    *id = 0;
  if (threadCreationFails || !proc)
    return nullptr;
  std::lock_guard<std::mutex> lock(table.mutex);
  PlatformThread *slot = nullptr;
  for (PlatformThread &candidate : table.records)
    if (!candidate.used) {
      slot = &candidate;
      break;
    }
  if (!slot)
    return nullptr;
  if (slot->thread.joinable())
    slot->thread.join(); // a finished thread whose record was given up
  slot->used = true;
  slot->handleOpen = true;
  slot->finished = false;
  slot->id = table.nextId++;
  slot->exitCode = 0;
  slot->proc = proc;
  slot->argument = argument;
  slot->queue = MessageQueue{};
  // The lock is held past this assignment, so a thread that ends at once waits in ThreadMain
  // before touching its record's std::thread.
  slot->thread = std::thread(ThreadMain, slot);
  if (id)
    *id = slot->id;
  return slot;
}

ThreadId CurrentThreadId()
{
  // Threads without a record get their number on first asking; PostThreadMessage finds no record
  // for it and returns false.
  if (current.id == 0)
    current.id = table.nextId++;
  return current.id;
}

ThreadId GetThreadId(ThreadHandle thread)
{
  std::lock_guard<std::mutex> lock(table.mutex);
  return thread && thread->used ? thread->id : 0;
}

bool PostThreadMessage(ThreadId id, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (id == 0)
    return false;
  const WindowMessage entry{nullptr, message, wParam, lParam};
  std::lock_guard<std::mutex> lock(table.mutex);
  for (PlatformThread &thread : table.records)
    if (thread.used && !thread.finished && thread.id == id) {
      const bool queued = Push(thread.queue, entry);
      table.changed.notify_all();
      return queued;
    }
  return false;
}

bool PostToGuiQueue(const WindowMessage &message)
{
  bool queued;
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    queued = Push(table.gui, message);
  }
  table.changed.notify_all();
  if (queued)
    WakeGuiThread();
  return queued;
}

bool TakeFromGuiQueue(WindowMessage &message)
{
  std::lock_guard<std::mutex> lock(table.mutex);
  return Take(table.gui, message, nullptr, 0, 0, true);
}

void ClearGuiQueue()
{
  std::lock_guard<std::mutex> lock(table.mutex);
  table.gui = MessageQueue{};
}

bool PeekMessage(WindowMessage &message, WindowHandle window, uint32_t first, uint32_t last, bool remove)
{
  MessageQueue *queue = CurrentQueue();
  if (!queue)
    return false;
  std::lock_guard<std::mutex> lock(table.mutex);
  return Take(*queue, message, window, first, last, remove);
}

WaitResult WaitForPostedMessage(uint32_t timeoutMs)
{
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  MessageQueue *queue = CurrentQueue();
  const bool gui = queue == &table.gui;
  std::unique_lock<std::mutex> lock(table.mutex);
  for (;;) {
    // Tested before the deadline, so a timeout of 0 still reports a message already posted.
    if (queue && queue->posted) {
      queue->posted = false;
      return WaitResult::MessagePosted;
    }
    if (timeoutMs != INFINITE && Clock::now() >= deadline)
      return WaitResult::Timeout;
    // The GUI thread keeps serving the calls of other table.records meanwhile.
    auto slice = gui ? Clock::now() + std::chrono::milliseconds(2) : deadline;
    if (timeoutMs != INFINITE && slice > deadline)
      slice = deadline;
    if (timeoutMs == INFINITE && !gui)
      table.changed.wait(lock);
    else
      table.changed.wait_until(lock, slice);
    if (gui) {
      // A served call may post a message, which takes this same non-recursive lock.
      lock.unlock();
      ServeGuiCalls();
      lock.lock();
    }
  }
}

bool WaitForThread(ThreadHandle thread, uint32_t timeoutMs, uint32_t *exitCode)
{
  using Clock = std::chrono::steady_clock;
  if (!thread)
    return false;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const bool gui = IsGuiThread();
  std::unique_lock<std::mutex> lock(table.mutex);
  for (;;) {
    if (!thread->used)
      return false;
    if (thread->finished) {
      if (exitCode)
        *exitCode = thread->exitCode;
      if (thread->thread.joinable()) {
        // Moved out so that no second waiter or FreeIfDone joins or detaches it again; the record
        // keeps the exit code until the handle is closed.
        std::thread finished = std::move(thread->thread);
        lock.unlock();
        finished.join();
      }
      return true;
    }
    if (timeoutMs != INFINITE && Clock::now() >= deadline)
      return false;
    auto slice = Clock::now() + std::chrono::milliseconds(gui ? 2 : 50);
    // A 120 ms wait off the GUI thread, if not signalled, wakes at about 50, 100 and 120 ms.
    if (timeoutMs != INFINITE && slice > deadline)
      slice = deadline;
    table.changed.wait_until(lock, slice);
    if (gui) {
      lock.unlock();
      ServeGuiCalls();
      lock.lock();
    }
  }
}

void CloseThreadHandle(ThreadHandle thread)
{
  if (!thread)
    return;
  std::lock_guard<std::mutex> lock(table.mutex);
  if (!thread->used || !thread->handleOpen)
    return;
  thread->handleOpen = false;
  // Detached now, since nobody can wait through the handle any more; the record stays taken until
  // ThreadMain ends.
  if (!thread->finished && thread->thread.joinable())
    thread->thread.detach();
  FreeIfDone(*thread);
}
