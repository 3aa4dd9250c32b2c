// The desktop's mouse on the desktop window, as the host passes it on in
// device pixels (mouse.cpp): the left button is the stylus; the right and
// middle buttons and Ctrl with the left button go to device/pointer.h.
#pragma once

#include "platform/device/state.h"

namespace device {

enum class MouseEvent { Press, DoubleClick, Move, Release };
// The button that went down or up (None for a move), as the desktop names it.
enum class MouseButton { None, Left, Right, Middle, Other };

// leftHeld: the left button is down now (a move of the stylus); control:
// Ctrl is held.
void MouseInput(MouseEvent event, MouseButton button, bool leftHeld, bool control, int x, int y);

} // namespace device
