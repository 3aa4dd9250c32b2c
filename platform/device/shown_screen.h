// What the desktop window shows (shown_screen.cpp): the device screen with
// the navigation bar (the program's icon, the front window's title, its OK
// button or close box) and the bar in front drawn over it, or black while
// the display is blanked.
#pragma once

#include <cstdint>

namespace device {

// Composes it and gives its pixels (ScreenWidth words a row, 0xFFRRGGBB),
// kept until the next call.
const uint32_t *ComposeShownScreen();

} // namespace device
