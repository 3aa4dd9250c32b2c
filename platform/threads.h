// Threads and their message queues.
//
// Every thread made by CreateThread has a queue from the moment it is
// created, so a message posted right after creation is not lost; the GUI
// thread has one too (the one GetMessage reads). A queue holds up to 256
// messages. Tasks look into their own queue with PeekMessage and wait on it
// with WaitForPostedMessage.
#pragma once

#include <cstdint>

#include "platform/gui_calls.h"
#include "platform/window.h"

using ThreadId = uint32_t;           // 0 is no thread
struct PlatformThread;
using ThreadHandle = PlatformThread *;
using ThreadProc = uint32_t (*)(uintptr_t argument);

constexpr uint32_t INFINITE = 0xFFFFFFFFu;

// Starts proc(argument) at once on a new thread; null (and *id 0) if it
// cannot be created. At most 8 threads have handles at a time.
ThreadHandle CreateThread(ThreadProc proc, uintptr_t argument, ThreadId *id);
ThreadId CurrentThreadId();
ThreadId GetThreadId(ThreadHandle thread);

// Queues a thread message (window null) for the thread; false if the thread
// has ended or its queue is full.
bool PostThreadMessage(ThreadId thread, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Looks at the current thread's queue without waiting for the first message
// whose number lies in first..last (0..0: any) and, with remove, takes it out.
// The other messages stay where they are. A null window takes any message of
// the queue; a window only the messages posted to it.
bool PeekMessage(WindowMessage &message, WindowHandle window, uint32_t first, uint32_t last, bool remove);

// Waits until the timeout (milliseconds, INFINITE) runs out or a message is
// posted to the current thread. A message posted since the thread last looked
// at its queue (PeekMessage or this wait) ends the wait at once, so a stop
// request posted just before the wait is not slept through.
enum class WaitResult { Timeout, MessagePosted };
WaitResult WaitForPostedMessage(uint32_t timeoutMs);

// Waits up to timeoutMs for the thread to end; true if it has ended
// (*exitCode then holds its result). On the GUI thread the wait keeps serving
// the synchronous calls of other threads, so a task that sets a window text
// while the GUI waits for it is not deadlocked.
bool WaitForThread(ThreadHandle thread, uint32_t timeoutMs, uint32_t *exitCode);
// Gives up the handle. A thread that still runs goes on to its end and then
// frees its record and queue.
void CloseThreadHandle(ThreadHandle thread);

// Test seam: while set, CreateThread fails.
extern bool threadCreationFails;
