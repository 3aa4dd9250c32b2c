// The desktop keyboard on the emulated screen: the handheld's keys (the
// arrows as its cursor keys, Enter, F1 for help), the program's shortcuts
// for its bar commands, and the desktop window's own keys (zoom, quit).
#include <QKeyEvent>

#include "platform/menu_bar.h"
#include "platform/qt/desktop_keys.h"
#include "platform/qt/device_view.h"
#include "platform/qt/pointer_input.h"

using namespace backend;

namespace {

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

// The virtual key of a desktop key; 0 for one the program has no name for.
uint32_t VirtualKeyOf(int key)
{
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<uint32_t>(key); // the same codes
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    return static_cast<uint32_t>(KeyF1 + (key - Qt::Key_F1));
  switch (key) {
  case Qt::Key_Left:
    return VK_LEFT;
  case Qt::Key_Right:
    return VK_RIGHT;
  case Qt::Key_Up:
    return VK_UP;
  case Qt::Key_Down:
    return VK_DOWN;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return VK_RETURN;
  case Qt::Key_Escape:
    return VK_ESCAPE;
  default:
    return 0;
  }
}

// Ctrl with +, - and 0 zooms; Ctrl+Q is the desktop window's close button.
WindowKeyAction WindowKey(int key, uint32_t modifiers)
{
  if ((modifiers & ~MOD_SHIFT) != MOD_CONTROL)
    return WindowKeyAction::None;
  switch (key) {
  case Qt::Key_Plus:
  case Qt::Key_Equal:
    return WindowKeyAction::ZoomIn;
  case Qt::Key_Minus:
    return WindowKeyAction::ZoomOut;
  case Qt::Key_0:
    return WindowKeyAction::ZoomToFit;
  case Qt::Key_Q:
    if (modifiers != MOD_CONTROL)
      return WindowKeyAction::None;
    DesktopCloseRequested();
    return WindowKeyAction::Handled;
  default:
    return WindowKeyAction::None;
  }
}

} // namespace

namespace backend {

WindowKeyAction DesktopKeyPressed(int key, Qt::KeyboardModifiers held)
{
  const uint32_t modifiers = ModifiersOf(held);
  if (const WindowKeyAction action = WindowKey(key, modifiers); action != WindowKeyAction::None)
    return action;
  const uint32_t vk = VirtualKeyOf(key);
  return vk && device::DesktopKeyInput(modifiers, vk) ? WindowKeyAction::Handled : WindowKeyAction::None;
}

} // namespace backend
