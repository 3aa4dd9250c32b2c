// The desktop keys a dialog of the emulated screen takes besides the cursor
// keys (dialog_keys.cpp): Tab, Backspace, Delete, Home, End, the page keys,
// selecting with Shift and the clipboard's Ctrl keys.
#pragma once

#include <cstdint>

namespace device {

// The dialog's key (DialogKeyInput's: VK_* with ShiftFlag and ControlFlag)
// of a desktop key (device/desktop_keys.h's numbers) with MOD_* held; 0 for
// a key that is none of them.
uintptr_t DialogKeyOf(int key, uint32_t modifiers);

} // namespace device
