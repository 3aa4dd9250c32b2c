#include "platform/qt/pointer_input.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

#include "platform/desktop_messages.h"
#include "platform/message_queue.h"
#include "platform/qt/device_view.h"
#include "platform/qt/host_state.h"

using namespace backend;

namespace {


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
  if (!Alive(w))
    return;
  const Point o = ClientOrigin(w);
  PostToGuiQueue(WindowMessage{HandleOf(w), message, wParam, MakePointLParam(x - o.x, y - o.y)});
}

void PostWheelBurst()
{
  const int notches = HostState().wheel.notches;
  HostState().wheel.notches = 0;
  if (notches == 0)
    return;
  if (PlatformWindow *target = TargetAt(HostState().wheel.x, HostState().wheel.y)) {
    const uint32_t delta = static_cast<uint32_t>(notches * WHEEL_DELTA) & 0xFFFFu;
    Post(target, WM_MOUSEWHEEL, static_cast<uintptr_t>(delta) << 16, HostState().wheel.x, HostState().wheel.y);
  }
}

} // namespace

namespace backend {

void WheelInput(int x, int y, int angleDelta)
{
  if (angleDelta == 0)
    return;
  if ((angleDelta > 0) != (HostState().wheel.pending > 0) && HostState().wheel.pending != 0)
    HostState().wheel.pending = 0;
  if (HostState().wheel.notches != 0 && (angleDelta > 0) != (HostState().wheel.notches > 0))
    PostWheelBurst(); // the other way: the burst so far is one view, this the next
  HostState().wheel.pending += angleDelta;
  const int whole = HostState().wheel.pending / WHEEL_DELTA; // towards zero
  HostState().wheel.pending -= whole * WHEEL_DELTA;
  // A burst never turns by more than the message can carry.
  HostState().wheel.notches = std::clamp(HostState().wheel.notches + whole, -100, 100);
  HostState().wheel.x = x;
  HostState().wheel.y = y;
  if (HostState().wheel.notches == 0)
    return;
  if (!HostState().wheel.timer) {
    HostState().wheel.timer = new QTimer();
    HostState().wheel.timer->setSingleShot(true);
    HostState().wheel.timer->callOnTimeout(PostWheelBurst);
  }
  HostState().wheel.timer->start(WheelBurstMs);
}

void EndWheelBurst()
{
  if (HostState().wheel.timer)
    HostState().wheel.timer->stop();
  PostWheelBurst();
}

void OtherButtonInput(PointerButton button, Stylus kind, int x, int y)
{
  const uintptr_t held = button == PointerButton::Right ? MK_RBUTTON : MK_MBUTTON;
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    if (HostState().otherButton.buttons)
      return; // the other of the two is held already
    HostState().otherButton = {TargetAt(x, y), held};
    Post(HostState().otherButton.window, button == PointerButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN, held, x, y);
    return;
  }
  if (HostState().otherButton.buttons != held)
    return;
  if (kind == Stylus::Move) {
    Post(HostState().otherButton.window, WM_MOUSEMOVE, held, x, y);
    return;
  }
  Post(HostState().otherButton.window, button == PointerButton::Right ? WM_RBUTTONUP : WM_MBUTTONUP, 0, x, y);
  HostState().otherButton = {nullptr, 0};
}

void ControlClickInput(Stylus kind, int x, int y)
{
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    HostState().controlClick = {TargetAt(x, y), MK_LBUTTON | MK_CONTROL};
    Post(HostState().controlClick.window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, x, y);
  } else if (kind == Stylus::Up && HostState().controlClick.buttons) {
    Post(HostState().controlClick.window, WM_LBUTTONUP, MK_CONTROL, x, y);
    HostState().controlClick = {nullptr, 0};
  }
}

bool PointerEventTaken(const QMouseEvent &event, int x, int y)
{
  const QEvent::Type type = event.type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  const Stylus kind = press ? Stylus::Down
                      : type == QEvent::MouseButtonRelease ? Stylus::Up : Stylus::Move;
  if (kind == Stylus::Move) {
    if (HostState().otherButton.window || HostState().otherButton.buttons) {
      OtherButtonInput(HostState().otherButton.buttons == MK_RBUTTON ? PointerButton::Right : PointerButton::Middle,
                       Stylus::Move, x, y);
      return true;
    }
    return HostState().controlClick.buttons != 0;
  }
  if (event.button() == Qt::RightButton || event.button() == Qt::MiddleButton) {
    OtherButtonInput(event.button() == Qt::RightButton ? PointerButton::Right : PointerButton::Middle, kind,
                     x, y);
    return true;
  }
  if (event.button() != Qt::LeftButton)
    return false;
  if ((press && (event.modifiers() & Qt::ControlModifier)) || (!press && HostState().controlClick.buttons)) {
    ControlClickInput(kind, x, y);
    return true;
  }
  return false;
}

void ResetPointerInput()
{
  delete HostState().wheel.timer;
  HostState().wheel = {0, 0, 0, 0, nullptr};
  HostState().otherButton = {nullptr, 0};
  HostState().controlClick = {nullptr, 0};
}

} // namespace backend
