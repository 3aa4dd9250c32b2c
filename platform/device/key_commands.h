// Desktop keys that are commands of a window (platform/key_commands.h).
#pragma once

#include <cstdint>

#include "platform/key_commands.h"

namespace device {

void SetKeyCommands(WindowHandle window, const KeyCommand *table, int count);
// A desktop key with the modifiers (MOD_*) that a window made a command:
// true if it posted the command.
bool PressKeyCommand(uint32_t modifiers, uint32_t key);

} // namespace device
