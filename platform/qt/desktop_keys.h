// The desktop keyboard on the emulated screen (desktop_keys.cpp): what the
// keys are to the screen and to its dialogs is the device's
// (device/desktop_keys.h, device/dialog_keys.h).
#pragma once

#include <cstdint>

#include <Qt>

namespace backend {

// The modifiers held, as MOD_*.
uint32_t ModifiersOf(Qt::KeyboardModifiers held);

} // namespace backend
