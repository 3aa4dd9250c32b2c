// The user's input as the host delivers it to the device (GUI thread). The
// device turns it into the messages the handheld would queue.
#pragma once

#include <cstdint>

#include "platform/device/state.h"

namespace device {

// The stylus on the device screen (device pixels).
void StylusInput(Stylus kind, int x, int y);
// A key of the handheld (VK_*, or KeyF1 for the help request).
constexpr uint32_t KeyF1 = 0x70;
void KeyInput(uint32_t key);
// The desktop window gained or lost the desktop's focus.
void DesktopFocusChanged(bool focused);
// The desktop gave the program's windows up to another program, or gave
// them back: the window in front becomes inactive, then active again.
void DesktopApplicationActive(bool active);
// A key of the desktop keyboard (MOD_* held, VK_* or KeyF1 and up) that is
// not the desktop window's own: a shortcut of the bar shown, a window's key
// command, or a key of the handheld; false when nothing takes it.
bool DesktopKeyInput(uint32_t modifiers, uint32_t vk);
// The desktop window's close button.
void DesktopCloseRequested();
// A timer of the device's fired (DeviceHost::StartTimer).
void TimerFired(DeviceTimer timer);

} // namespace device
