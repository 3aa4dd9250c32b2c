// What every task does on its own thread to look for a stop request.
#pragma once

#include "platform/threads.h"
#include "platform/window.h"

// Removes a waiting WM_TASK_STOP from the calling thread's queue, leaving
// every other message; true if one was there.
inline bool TakeStopRequest()
{
  WindowMessage message;
  return PeekMessage(message, nullptr, WM_TASK_STOP, WM_TASK_STOP, true);
}
