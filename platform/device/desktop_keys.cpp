/*
 * Turns a key pressed on the desktop into an action for the desktop window or a virtual key for
 * the screen. The window's own shortcuts are tried first; only a key they leave alone is
 * translated and handed to DesktopKeyInput.
 */
#include "platform/device/desktop_keys.h"

#include "platform/device/input.h"
#include "platform/menu_bar.h"
#include "platform/messages.h"

namespace device {

namespace {

// The virtual key of a desktop key; 0 for one the program has no name for.
uint32_t VirtualKeyOf(int key)
{
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return static_cast<uint32_t>(key); // the same codes
  // Both ranges run without gaps, so the distance from F1 carries over: F3 becomes KeyF1 + 2.
  if (key >= desktop_key::F1 && key <= desktop_key::F12)
    return static_cast<uint32_t>(KeyF1 + (key - desktop_key::F1));
  switch (key) {
  case desktop_key::Left:
    return VK_LEFT;
  case desktop_key::Right:
    return VK_RIGHT;
  case desktop_key::Up:
    return VK_UP;
  case desktop_key::Down:
    return VK_DOWN;
  case desktop_key::Return:
  case desktop_key::Enter:
    return VK_RETURN;
  case desktop_key::Escape:
    return VK_ESCAPE;
  default:
    return 0;
  }
}

// Ctrl with +, - and 0 zooms; Ctrl+Q is the desktop window's close button.
WindowKeyAction WindowKey(int key, uint32_t modifiers)
{
  // Shift is ignored here because many keyboards need it to type a plus; any other extra modifier
  // rules the shortcut out.
  if ((modifiers & ~MOD_SHIFT) != MOD_CONTROL)
    return WindowKeyAction::None;
  switch (key) {
  case '+':
  case '=':
    return WindowKeyAction::ZoomIn;
  case '-':
    return WindowKeyAction::ZoomOut;
  case '0':
    return WindowKeyAction::ZoomToFit;
  case 'Q':
    // Here Shift does count: Ctrl+Shift+Q goes on to the screen.
    if (modifiers != MOD_CONTROL)
      return WindowKeyAction::None;
    DesktopCloseRequested();
    return WindowKeyAction::Handled;
  default:
    return WindowKeyAction::None;
  }
}

} // namespace

WindowKeyAction DesktopKeyPressed(int key, uint32_t modifiers)
{
  if (const WindowKeyAction action = WindowKey(key, modifiers); action != WindowKeyAction::None)
    return action;
  const uint32_t vk = VirtualKeyOf(key);
  return vk && DesktopKeyInput(modifiers, vk) ? WindowKeyAction::Handled : WindowKeyAction::None;
}

} // namespace device
