#include "platform/device/mouse.h"

#include "platform/desktop_messages.h"
#include "platform/device/input.h"
#include "platform/device/pointer.h"

namespace device {

namespace {

// The mouse beyond the stylus: true if the event is one of the other
// buttons' or of Ctrl with the left button, and has been passed on; false if
// it is the stylus's.
bool OtherPointerInput(MouseEvent event, MouseButton button, bool control, int x, int y)
{
  const bool press = event == MouseEvent::Press || event == MouseEvent::DoubleClick;
  const Stylus kind = press ? Stylus::Down
                      : event == MouseEvent::Release ? Stylus::Up : Stylus::Move;
  if (kind == Stylus::Move) {
    if (OtherButtonCaptured() || OtherButtonHeld()) {
      OtherButtonInput(OtherButtonHeld() == MK_RBUTTON ? PointerButton::Right : PointerButton::Middle,
                       Stylus::Move, x, y);
      return true;
    }
    return ControlClickHeld();
  }
  if (button == MouseButton::Right || button == MouseButton::Middle) {
    OtherButtonInput(button == MouseButton::Right ? PointerButton::Right : PointerButton::Middle, kind,
                     x, y);
    return true;
  }
  if (button != MouseButton::Left)
    return false;
  if ((press && control) || (!press && ControlClickHeld())) {
    ControlClickInput(kind, x, y);
    return true;
  }
  return false;
}

} // namespace

void MouseInput(MouseEvent event, MouseButton button, bool leftHeld, bool control, int x, int y)
{
  if (OtherPointerInput(event, button, control, x, y))
    return;
  switch (event) {
  case MouseEvent::Press:
    if (button == MouseButton::Left)
      StylusInput(Stylus::Down, x, y);
    break;
  case MouseEvent::DoubleClick:
    if (button == MouseButton::Left)
      StylusInput(Stylus::DoubleDown, x, y);
    break;
  case MouseEvent::Move:
    if (leftHeld)
      StylusInput(Stylus::Move, x, y);
    break;
  case MouseEvent::Release:
    if (button == MouseButton::Left)
      StylusInput(Stylus::Up, x, y);
    break;
  }
}

} // namespace device
