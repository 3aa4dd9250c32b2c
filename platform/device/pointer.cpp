/*
 * Turns wheel turns, the right and middle buttons and Ctrl-clicks into messages on the GUI queue.
 * A button press picks its window once and keeps it in a PointerCapture until the release, so
 * later events follow the press and not the point. The wheel instead gathers notches in a
 * WheelBurst and picks its window, at the last wheel position, only when the burst is posted.
 */
#include "platform/device/pointer.h"

#include <algorithm>

#include "platform/desktop_messages.h"
#include "platform/device/menu_bar.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"
#include "platform/message_queue.h"

namespace device {

namespace {

PointerState &Pointer() { return TheDevice().pointer; }

// The window under a point of the screen that takes pointer input: not the
// navigation bar nor the menu bar, which have taps of their own.
PlatformWindow *TargetAt(int x, int y)
{
  if (ModalDepth() > 0 || y < NavigationBarHeight)
    return nullptr;
  if (ShownMenuBar() && y >= MenuBarTop)
    return nullptr;
  return WindowAt(x, y);
}

void Post(PlatformWindow *w, uint32_t message, uintptr_t wParam, int x, int y)
{
  // A window captured at the press may be gone by the time of its move or release.
  if (!Alive(w))
    return;
  const Point o = ClientOrigin(w);
  PostToGuiQueue(WindowMessage{HandleOf(w), message, wParam, MakePointLParam(x - o.x, y - o.y)});
}

} // namespace

void PostWheelBurst()
{
  WheelBurst &wheel = Pointer().wheel;
  const int notches = wheel.notches;
  // Cleared even when no window takes the burst, so the turns are not carried over to a later one.
  wheel.notches = 0;
  if (notches == 0)
    return;
  if (PlatformWindow *target = TargetAt(wheel.x, wheel.y)) {
    // The delta is signed within the high word: -2 notches give -240, which is 0xFF10 there.
    const uint32_t delta = static_cast<uint32_t>(notches * WHEEL_DELTA) & 0xFFFFu;
    Post(target, WM_MOUSEWHEEL, static_cast<uintptr_t>(delta) << 16, wheel.x, wheel.y);
  }
}

void WheelInput(int x, int y, int angleDelta)
{
  WheelBurst &wheel = Pointer().wheel;
  if (angleDelta == 0)
    return;
  // A leftover of 80 is dropped by a turn of -50, leaving -50 and not 30.
  if ((angleDelta > 0) != (wheel.pending > 0) && wheel.pending != 0)
    wheel.pending = 0;
  if (wheel.notches != 0 && (angleDelta > 0) != (wheel.notches > 0))
    PostWheelBurst(); // the other way: the burst so far is one view, this the next
  wheel.pending += angleDelta;
  // 300 gives 2 notches and leaves 60; -300 gives -2 and leaves -60.
  const int whole = wheel.pending / WHEEL_DELTA; // towards zero
  wheel.pending -= whole * WHEEL_DELTA;
  // A burst never turns by more than the message can carry.
  wheel.notches = std::clamp(wheel.notches + whole, -100, 100);
  wheel.x = x;
  wheel.y = y;
  if (wheel.notches == 0)
    return;
  Host().StartTimer(DeviceTimer::WheelBurst, WheelBurstMs, false);
}

void EndWheelBurst()
{
  Host().StopTimer(DeviceTimer::WheelBurst);
  PostWheelBurst();
}

void OtherButtonInput(PointerButton button, Stylus kind, int x, int y)
{
  PointerCapture &other = Pointer().otherButton;
  const uintptr_t held = button == PointerButton::Right ? MK_RBUTTON : MK_MBUTTON;
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    if (other.buttons)
      return; // the other of the two is held already
    // Over no window the button still counts as held, with a null window, until its release.
    other = {TargetAt(x, y), held};
    Post(other.window, button == PointerButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN, held, x, y);
    return;
  }
  // With the right button held, the middle one's release must not end the capture.
  if (other.buttons != held)
    return;
  if (kind == Stylus::Move) {
    Post(other.window, WM_MOUSEMOVE, held, x, y);
    return;
  }
  Post(other.window, button == PointerButton::Right ? WM_RBUTTONUP : WM_MBUTTONUP, 0, x, y);
  other = {nullptr, 0};
}

uintptr_t OtherButtonHeld() { return Pointer().otherButton.buttons; }
bool OtherButtonCaptured() { return Pointer().otherButton.window != nullptr; }

void ControlClickInput(Stylus kind, int x, int y)
{
  PointerCapture &click = Pointer().controlClick;
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    click = {TargetAt(x, y), MK_LBUTTON | MK_CONTROL};
    Post(click.window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, x, y);
  } else if (kind == Stylus::Up && click.buttons) {
    // MK_CONTROL goes out even if Ctrl was let go before the button.
    Post(click.window, WM_LBUTTONUP, MK_CONTROL, x, y);
    click = {nullptr, 0};
  }
}

bool ControlClickHeld() { return Pointer().controlClick.buttons != 0; }

} // namespace device
