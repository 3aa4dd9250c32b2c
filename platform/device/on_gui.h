// Moving a call of the platform's API onto the GUI thread: the one place
// where that happens. The device's functions run on the GUI thread only;
// the API's functions (platform/*.h) are each one call of Gui<function>,
// which runs the device's function there while the caller waits (at once
// when the caller is the GUI thread) and hands back its result.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/gui_calls.h"

template <class F> auto OnGui(F &&f) -> decltype(f())
{
  using Function = std::remove_reference_t<F>;
  using Result = decltype(f());
  if constexpr (std::is_void_v<Result>) {
    RunOnGuiThread([](void *context) { (*static_cast<Function *>(context))(); }, &f);
  } else {
    struct Call {
      Function *function;
      Result result;
    } call{&f, Result{}};
    RunOnGuiThread([](void *context) {
      Call *c = static_cast<Call *>(context);
      c->result = (*c->function)();
    }, &call);
    return call.result;
  }
}

template <auto function, class... Args> auto Gui(Args &&...args)
{
  return OnGui([&] { return function(std::forward<Args>(args)...); });
}
