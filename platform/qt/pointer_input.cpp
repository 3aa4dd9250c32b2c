#include "platform/qt/pointer_input.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

#include "platform/desktop_messages.h"
#include "platform/message_queue.h"

using namespace backend;

namespace {

// The window a press went to keeps the pointer until its release.
struct Capture {
  PlatformWindow *window;
  uintptr_t buttons; // MK_* held
};
Capture otherButton = {nullptr, 0};
Capture controlClick = {nullptr, 0};

struct WheelBurst {
  int pending;    // angle delta not yet a whole notch
  int notches;    // whole notches of the burst
  int x, y;       // where the pointer was at the last event
  QTimer *timer;
};
WheelBurst wheel = {0, 0, 0, 0, nullptr};

// The window under a point of the screen that takes pointer input: not the
// navigation bar nor the menu bar, which have taps of their own.
PlatformWindow *TargetAt(int x, int y)
{
  if (modalDepth > 0 || y < NavigationBarHeight)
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
  const int notches = wheel.notches;
  wheel.notches = 0;
  if (notches == 0)
    return;
  if (PlatformWindow *target = TargetAt(wheel.x, wheel.y)) {
    const uint32_t delta = static_cast<uint32_t>(notches * WHEEL_DELTA) & 0xFFFFu;
    Post(target, WM_MOUSEWHEEL, static_cast<uintptr_t>(delta) << 16, wheel.x, wheel.y);
  }
}

} // namespace

namespace backend {

void WheelInput(int x, int y, int angleDelta)
{
  if (angleDelta == 0)
    return;
  if ((angleDelta > 0) != (wheel.pending > 0) && wheel.pending != 0)
    wheel.pending = 0;
  if (wheel.notches != 0 && (angleDelta > 0) != (wheel.notches > 0))
    PostWheelBurst(); // the other way: the burst so far is one view, this the next
  wheel.pending += angleDelta;
  const int whole = wheel.pending / WHEEL_DELTA; // towards zero
  wheel.pending -= whole * WHEEL_DELTA;
  // A burst never turns by more than the message can carry.
  wheel.notches = std::clamp(wheel.notches + whole, -100, 100);
  wheel.x = x;
  wheel.y = y;
  if (wheel.notches == 0)
    return;
  if (!wheel.timer) {
    wheel.timer = new QTimer();
    wheel.timer->setSingleShot(true);
    wheel.timer->callOnTimeout(PostWheelBurst);
  }
  wheel.timer->start(WheelBurstMs);
}

void EndWheelBurst()
{
  if (wheel.timer)
    wheel.timer->stop();
  PostWheelBurst();
}

void OtherButtonInput(PointerButton button, Stylus kind, int x, int y)
{
  const uintptr_t held = button == PointerButton::Right ? MK_RBUTTON : MK_MBUTTON;
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    if (otherButton.buttons)
      return; // the other of the two is held already
    otherButton = {TargetAt(x, y), held};
    Post(otherButton.window, button == PointerButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN, held, x, y);
    return;
  }
  if (otherButton.buttons != held)
    return;
  if (kind == Stylus::Move) {
    Post(otherButton.window, WM_MOUSEMOVE, held, x, y);
    return;
  }
  Post(otherButton.window, button == PointerButton::Right ? WM_RBUTTONUP : WM_MBUTTONUP, 0, x, y);
  otherButton = {nullptr, 0};
}

void ControlClickInput(Stylus kind, int x, int y)
{
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    controlClick = {TargetAt(x, y), MK_LBUTTON | MK_CONTROL};
    Post(controlClick.window, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, x, y);
  } else if (kind == Stylus::Up && controlClick.buttons) {
    Post(controlClick.window, WM_LBUTTONUP, MK_CONTROL, x, y);
    controlClick = {nullptr, 0};
  }
}

bool PointerEventTaken(const QMouseEvent &event, int x, int y)
{
  const QEvent::Type type = event.type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  const Stylus kind = press ? Stylus::Down
                      : type == QEvent::MouseButtonRelease ? Stylus::Up : Stylus::Move;
  if (kind == Stylus::Move) {
    if (otherButton.window || otherButton.buttons) {
      OtherButtonInput(otherButton.buttons == MK_RBUTTON ? PointerButton::Right : PointerButton::Middle,
                       Stylus::Move, x, y);
      return true;
    }
    return controlClick.buttons != 0;
  }
  if (event.button() == Qt::RightButton || event.button() == Qt::MiddleButton) {
    OtherButtonInput(event.button() == Qt::RightButton ? PointerButton::Right : PointerButton::Middle, kind,
                     x, y);
    return true;
  }
  if (event.button() != Qt::LeftButton)
    return false;
  if ((press && (event.modifiers() & Qt::ControlModifier)) || (!press && controlClick.buttons)) {
    ControlClickInput(kind, x, y);
    return true;
  }
  return false;
}

void ResetPointerInput()
{
  delete wheel.timer;
  wheel = {0, 0, 0, 0, nullptr};
  otherButton = {nullptr, 0};
  controlClick = {nullptr, 0};
}

} // namespace backend
