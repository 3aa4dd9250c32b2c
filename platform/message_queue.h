// The GUI thread's message queue, for the backend's message loop. The
// queues of task threads are reached only through threads.h.
#pragma once

#include "platform/window.h"

// Queues a message for the GUI thread and wakes it; false if the queue is full.
bool PostToGuiQueue(const WindowMessage &message);
// Takes the oldest message of the GUI thread's queue; false if it is empty.
bool TakeFromGuiQueue(WindowMessage &message);
// Drops every queued message (at shut-down).
void ClearGuiQueue();

