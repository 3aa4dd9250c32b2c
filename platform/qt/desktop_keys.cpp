// The desktop keyboard on the emulated screen: Qt's key codes are the
// device's numbers of the desktop keys (device/desktop_keys.h); its
// modifiers become MOD_*.
#include <QKeyEvent>

#include "platform/menu_bar.h"
#include "platform/qt/desktop_keys.h"

namespace backend {

uint32_t ModifiersOf(Qt::KeyboardModifiers held)
{
  uint32_t modifiers = 0;
  if (held & Qt::AltModifier)
    modifiers |= MOD_ALT;
  if (held & Qt::ControlModifier)
    modifiers |= MOD_CONTROL;
  if (held & Qt::ShiftModifier)
    modifiers |= MOD_SHIFT;
  return modifiers;
}

} // namespace backend
