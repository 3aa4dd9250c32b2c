// The engine's worker threads: a process-wide set of threads that sleep until
// a piece of work wants them.
#include "engine/worker_threads.h"

#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct WorkerThreads {
  std::mutex mutex;
  std::condition_variable wanted;  // the sleeping threads wait on it
  std::deque<ThreadWork *> waiting; // work with threads still to start on it
  std::vector<std::thread> threads;
  int claimed = 0;  // threads promised to waiting work, not started on it yet
  int busy = 0;     // threads running a piece of work
};

// Made on first use and never destroyed, the one such object of the engine:
// joining its threads at the program's end could wait for ever on a pass
// nobody stops, while ending the process ends them wherever they are.
WorkerThreads &Threads()
{
  static WorkerThreads *const threads = new WorkerThreads;
  return *threads;
}

[[noreturn]] void Sleeper(WorkerThreads &all)
{
  std::unique_lock<std::mutex> lock(all.mutex);
  for (;;) {
    all.wanted.wait(lock, [&] { return !all.waiting.empty(); });
    ThreadWork &work = *all.waiting.front();
    if (--work.unclaimed == 0)
      all.waiting.pop_front();
    --all.claimed;
    ++all.busy;
    void (*run)(void *) = work.run;
    void *context = work.context;
    lock.unlock();
    run(context);
    lock.lock();
    --all.busy;
    // Under the lock: the caller may end the work as soon as it sees 0.
    if (--work.running == 0)
      work.finished.notify_all();
  }
}

} // namespace

int StartWork(ThreadWork &work, int threads)
{
  WorkerThreads &all = Threads();
  std::lock_guard<std::mutex> lock(all.mutex);
  int idle = static_cast<int>(all.threads.size()) - all.claimed - all.busy;
  while (idle < threads) {
    try {
      all.threads.emplace_back(Sleeper, std::ref(all));
    } catch (const std::system_error &) {
      break; // fewer threads, or none
    }
    ++idle;
  }
  const int started = idle < threads ? idle : threads;
  work.unclaimed = started;
  work.running = started;
  if (started > 0) {
    all.claimed += started;
    all.waiting.push_back(&work);
    for (int i = 0; i < started; ++i)
      all.wanted.notify_one();
  }
  return started;
}

void WaitForWork(ThreadWork &work)
{
  WorkerThreads &all = Threads();
  std::unique_lock<std::mutex> lock(all.mutex);
  work.finished.wait(lock, [&] { return work.running == 0; });
}
