// Desktop keys that are commands of a window: a key (VK_*, or a letter as its
// upper-case ASCII code) pressed with exactly the given modifiers (MOD_* of
// menu_bar.h) posts WM_COMMAND (command, 0) to the window, while that window
// is the active one and no desktop box or chooser is up. The menu bar's
// shortcuts are looked at first. The table is kept, not copied; null clears
// it. GUI thread.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

struct KeyCommand {
  uint32_t modifiers;
  uint32_t key;
  uint32_t command;
};

void SetKeyCommands(WindowHandle window, const KeyCommand *table, int count);
