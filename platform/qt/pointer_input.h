// The desktop pointer beyond the stylus, as the desktop window passes it on
// in device coordinates: the wheel, the right and middle buttons, Ctrl with
// the left button; and the key commands (key_commands.h). Not for the program.
#pragma once

#include <cstdint>

#include "platform/qt/device_view.h"

class QMouseEvent;

namespace backend {

// Gaps between wheel events up to this long keep a burst together; the burst
// is posted as one WM_MOUSEWHEEL once the wheel has been still this long.
constexpr int WheelBurstMs = 150;

// One wheel event with Qt's angle delta (120 a notch, less from a
// high-resolution wheel or a touchpad; positive away from the user). Turns
// below a notch add up; a change of direction starts afresh.
void WheelInput(int x, int y, int angleDelta);
// The burst gathered so far posted at once, as if the wheel had been still.
void EndWheelBurst();

// The right or middle button: down, moves and up, posted to the window
// under the press as its own messages (desktop_messages.h).
enum class PointerButton { Right, Middle };
void OtherButtonInput(PointerButton button, Stylus kind, int x, int y);

// Ctrl with the left button: a click (down and up) with MK_CONTROL, posted to
// the window under the press; the moves between are not passed on.
void ControlClickInput(Stylus kind, int x, int y);


// A mouse event of the desktop window (press, double click, move, release)
// at a device point: true if it is one of the above and has been passed on,
// false if it is the stylus's.
bool PointerEventTaken(const QMouseEvent &event, int x, int y);

void ResetPointerInput();

} // namespace backend
