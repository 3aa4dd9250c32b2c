// The key commands of key_commands.h, looked at by the desktop keyboard
// after the menu bar's shortcuts.
#include "platform/key_commands.h"

#include "platform/qt/backend.h"
#include "platform/qt/pointer_input.h"

using namespace backend;

namespace {

WindowHandle commandWindow = nullptr;
const KeyCommand *commands = nullptr;
int commandCount = 0;

} // namespace

void SetKeyCommands(WindowHandle window, const KeyCommand *table, int count)
{
  OnGui([&] {
    commandWindow = table ? window : nullptr;
    commands = table;
    commandCount = table ? count : 0;
  });
}

namespace backend {

bool PressKeyCommand(uint32_t modifiers, uint32_t key)
{
  PlatformWindow *window = Lookup(commandWindow);
  if (!window || modalDepth > 0 || Lookup(GetActiveWindow()) != window)
    return false;
  for (int i = 0; i < commandCount; i++)
    if (commands[i].modifiers == modifiers && commands[i].key == key) {
      PostMessage(commandWindow, WM_COMMAND, MakeCommandWParam(commands[i].command, 0), 0);
      return true;
    }
  return false;
}

} // namespace backend
