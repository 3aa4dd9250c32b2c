// The desktop keyboard on the emulated screen (desktop_keys.cpp).
#pragma once

#include <Qt>

namespace backend {

// What a key pressed on the desktop window asks of the window itself.
enum class WindowKeyAction { None, Handled, ZoomIn, ZoomOut, ZoomToFit };
// Handles the handheld's keys and the program's shortcuts; the window's own
// keys (zoom) come back for the window to carry out. None: the key means
// nothing to the screen.
WindowKeyAction DesktopKeyPressed(int key, Qt::KeyboardModifiers modifiers);

} // namespace backend
