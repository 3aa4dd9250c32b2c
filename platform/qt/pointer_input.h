// The desktop window's mouse events (pointer_input.cpp): press, double
// click, move and release, handed to the device (device/mouse.h) at a device
// point. Not for the program.
#pragma once

#include "platform/device/mouse.h"

class QMouseEvent;

namespace backend {

void MouseEventInput(const QMouseEvent &event, device::MouseEvent kind, int x, int y);

} // namespace backend
