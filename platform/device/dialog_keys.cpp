/*
 * Finds a dialog's key in stages: the key alone picks a virtual key, then the Shift and Ctrl rules
 * replace it or add flags. What is still 0 at the end is no dialog key.
 */
#include "platform/device/dialog_keys.h"

#include "platform/device/desktop_keys.h"
#include "platform/device/dialogs.h"
#include "platform/menu_bar.h"
#include "platform/messages.h"

namespace device {

uintptr_t DialogKeyOf(int key, uint32_t modifiers)
{
  uintptr_t vk = 0;
  switch (key) {
  case desktop_key::Tab:
    vk = VK_TAB;
    break;
  case desktop_key::Backtab:
    vk = VK_TAB | ShiftFlag;
    break;
  case desktop_key::Backspace:
    vk = VK_BACK;
    break;
  case desktop_key::Delete:
    vk = VK_DELETE;
    break;
  case desktop_key::Home:
    vk = VK_HOME;
    break;
  case desktop_key::End:
    vk = VK_END;
    break;
  case desktop_key::PageUp:
    vk = VK_PRIOR;
    break;
  case desktop_key::PageDown:
    vk = VK_NEXT;
    break;
  default:
    break;
  }
  // Selecting with Shift and the arrows, Home and End; Ctrl+A, Ctrl+C,
  // Ctrl+X and Ctrl+V for the focused field and the desktop's clipboard.
  const bool shift = modifiers & MOD_SHIFT, control = modifiers & MOD_CONTROL;
  // Without Shift the arrows stay 0, since DesktopKeyPressed translates them as cursor keys.
  if ((key == desktop_key::Left || key == desktop_key::Right) && shift && !control)
    vk = key == desktop_key::Left ? VK_LEFT : VK_RIGHT;
  // Shift+Home becomes 0x10024: VK_HOME with ShiftFlag.
  if ((vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT) && shift)
    vk |= ShiftFlag;
  // The letter's code doubles as its virtual key, so Ctrl+C becomes 0x20043.
  if (control && !(modifiers & MOD_ALT) && (key == 'A' || key == 'C' || key == 'X' || key == 'V'))
    vk = static_cast<uintptr_t>(key) | ControlFlag;
  return vk;
}

} // namespace device
