#include "platform/qt/pointer_input.h"

#include <QMouseEvent>

#include "platform/desktop_messages.h"
#include "platform/device/pointer.h"

using device::PointerButton;
using device::Stylus;

namespace backend {

bool PointerEventTaken(const QMouseEvent &event, int x, int y)
{
  const QEvent::Type type = event.type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  const Stylus kind = press ? Stylus::Down
                      : type == QEvent::MouseButtonRelease ? Stylus::Up : Stylus::Move;
  if (kind == Stylus::Move) {
    if (device::OtherButtonCaptured() || device::OtherButtonHeld()) {
      device::OtherButtonInput(device::OtherButtonHeld() == MK_RBUTTON ? PointerButton::Right : PointerButton::Middle,
                               Stylus::Move, x, y);
      return true;
    }
    return device::ControlClickHeld();
  }
  if (event.button() == Qt::RightButton || event.button() == Qt::MiddleButton) {
    device::OtherButtonInput(event.button() == Qt::RightButton ? PointerButton::Right : PointerButton::Middle, kind,
                             x, y);
    return true;
  }
  if (event.button() != Qt::LeftButton)
    return false;
  if ((press && (event.modifiers() & Qt::ControlModifier)) || (!press && device::ControlClickHeld())) {
    device::ControlClickInput(kind, x, y);
    return true;
  }
  return false;
}

} // namespace backend
