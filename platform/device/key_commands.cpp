// The key commands of key_commands.h, looked at by the desktop keyboard
// after the menu bar's shortcuts.
#include "platform/device/key_commands.h"

#include "platform/device/on_gui.h"
#include "platform/device/state.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"
#include "platform/key_commands.h"

namespace device {

void SetKeyCommands(WindowHandle window, const KeyCommand *table, int count)
{
  KeyCommands &k = TheDevice().keyCommands;
  k.window = table ? window : nullptr;
  k.table = table;
  k.count = table ? count : 0;
}

bool PressKeyCommand(uint32_t modifiers, uint32_t key)
{
  const KeyCommands &k = TheDevice().keyCommands;
  PlatformWindow *window = Lookup(k.window);
  if (!window || ModalDepth() > 0 || Lookup(device::GetActiveWindow()) != window)
    return false;
  for (int i = 0; i < k.count; i++)
    if (k.table[i].modifiers == modifiers && k.table[i].key == key) {
      device::PostMessage(k.window, WM_COMMAND, MakeCommandWParam(k.table[i].command, 0), 0);
      return true;
    }
  return false;
}

} // namespace device

void SetKeyCommands(WindowHandle window, const KeyCommand *table, int count)
{
  Gui<device::SetKeyCommands>(window, table, count);
}
