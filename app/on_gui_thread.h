// A task's typed way to the GUI thread: the call runs there while the task
// waits (RunOnGuiThread), so what it changes of the state the GUI thread
// owns never meets a paint or a handler of that thread.
#pragma once

#include <type_traits>

#include "platform/gui_calls.h"

template <class Call>
void OnGuiThread(Call &&call)
{
  using Callable = std::remove_reference_t<Call>;
  RunOnGuiThread([](void *context) { (*static_cast<Callable *>(context))(); }, &call);
}
