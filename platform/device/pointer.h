// The desktop pointer beyond the stylus, as the host passes it on in device
// pixels: the wheel, the right and middle buttons, Ctrl with the left
// button (pointer.cpp). Each goes to the window under the point as the
// messages of desktop_messages.h; the navigation bar and the menu bar take
// none of it, nor does the screen while a desktop box is up.
#pragma once

#include <cstdint>

#include "platform/device/state.h"

namespace device {

// Gaps between wheel events up to this long keep a burst together; the burst
// is posted as one WM_MOUSEWHEEL once the wheel has been still this long.
constexpr int WheelBurstMs = 150;

// One wheel event with the desktop's angle delta (120 a notch, less from a
// high-resolution wheel or a touchpad; positive away from the user). Turns
// below a notch add up; a change of direction starts afresh.
void WheelInput(int x, int y, int angleDelta);
// The burst gathered so far posted at once, as if the wheel had been still.
void EndWheelBurst();

// The right or middle button: down, moves and up, posted to the window
// under the press as its own messages.
enum class PointerButton { Right, Middle };
void OtherButtonInput(PointerButton button, Stylus kind, int x, int y);
// The button of OtherButtonInput held now: MK_RBUTTON, MK_MBUTTON or 0; and
// whether the press went to a window.
uintptr_t OtherButtonHeld();
bool OtherButtonCaptured();

// Ctrl with the left button: a click (down and up) with MK_CONTROL, posted to
// the window under the press; the moves between are not passed on.
void ControlClickInput(Stylus kind, int x, int y);
bool ControlClickHeld();

// The wheel has been still: the burst is posted.
void PostWheelBurst();

} // namespace device
