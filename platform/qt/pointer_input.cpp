/*
 * Translates a Qt mouse event into the device's own terms and passes it on at once, keeping no
 * state.
 */
#include "platform/qt/pointer_input.h"

#include <QMouseEvent>

#include "platform/device/mouse.h"

using device::MouseButton;

namespace {

MouseButton ButtonOf(Qt::MouseButton button)
{
  switch (button) {
  case Qt::NoButton:
    return MouseButton::None;
  case Qt::LeftButton:
    return MouseButton::Left;
  case Qt::RightButton:
    return MouseButton::Right;
  case Qt::MiddleButton:
    return MouseButton::Middle;
  default:
    return MouseButton::Other;
  }
}

} // namespace

namespace backend {

void MouseEventInput(const QMouseEvent &event, device::MouseEvent kind, int x, int y)
{
  // button() is the one that changed, None for a move, while buttons() tells whether the left one
  // is held down now.
  device::MouseInput(kind, ButtonOf(event.button()), event.buttons() & Qt::LeftButton,
                     event.modifiers() & Qt::ControlModifier, x, y);
}

} // namespace backend
