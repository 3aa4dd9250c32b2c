// The desktop pointer beyond the stylus, as the desktop window passes it on
// (pointer_input.cpp): the right and middle buttons and Ctrl with the left
// button, handed to the device (device/pointer.h). Not for the program.
#pragma once

class QMouseEvent;

namespace backend {

// A mouse event of the desktop window (press, double click, move, release)
// at a device point: true if it is one of the above and has been passed on,
// false if it is the stylus's.
bool PointerEventTaken(const QMouseEvent &event, int x, int y);

} // namespace backend
