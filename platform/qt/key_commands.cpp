// The key commands of key_commands.h, looked at by the desktop keyboard
// after the menu bar's shortcuts.
#include "platform/key_commands.h"

#include "platform/qt/device_view.h"
#include "platform/qt/host_state.h"
#include "platform/qt/pointer_input.h"

using namespace backend;

namespace {


} // namespace

void SetKeyCommands(WindowHandle window, const KeyCommand *table, int count)
{
  OnGui([&] {
    HostState().commandWindow = table ? window : nullptr;
    HostState().commands = table;
    HostState().commandCount = table ? count : 0;
  });
}

namespace backend {

bool PressKeyCommand(uint32_t modifiers, uint32_t key)
{
  PlatformWindow *window = Lookup(HostState().commandWindow);
  if (!window || ModalDepth() > 0 || Lookup(GetActiveWindow()) != window)
    return false;
  for (int i = 0; i < HostState().commandCount; i++)
    if (HostState().commands[i].modifiers == modifiers && HostState().commands[i].key == key) {
      PostMessage(HostState().commandWindow, WM_COMMAND, MakeCommandWParam(HostState().commands[i].command, 0), 0);
      return true;
    }
  return false;
}

} // namespace backend
