// The one clipping rule of the screen, for contexts, borders and controls.
#pragma once

#include "platform/device/region.h"
#include "platform/device/state.h"

namespace device {

// What of the area (screen coordinates) of the window can be seen: inside
// its parents' client areas, not under its children, its siblings made
// after it, nor the top-level windows in front of its own.
Region VisibleRegion(const PlatformWindow *window, const Rect &area);

} // namespace device
