// The engine's worker threads, kept from one pass to the next: starting a
// thread costs tens of microseconds on some systems, as much as a whole row,
// so a pass wakes sleeping threads instead of starting new ones. The threads
// are made when first needed, as many as the passes running at the same time
// ask for, and end when the program does.
#pragma once

#include <condition_variable>

// One piece of work run on several threads at once: run(context) on each.
// Lives with the caller until WaitForWork returns.
struct ThreadWork {
  void (*run)(void *context);
  void *context;
  int unclaimed = 0;  // threads still to start on it
  int running = 0;    // threads started or to start that have not returned
  std::condition_variable finished;
};

// Starts work on up to `threads` threads; returns how many (fewer, or none,
// when no more threads can be made).
int StartWork(ThreadWork &work, int threads);
// Returns once every thread StartWork gave the work has returned from it.
void WaitForWork(ThreadWork &work);
