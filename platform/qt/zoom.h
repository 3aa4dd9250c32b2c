// The desktop window's zoom (zoom.cpp): KOVRA_ZOOM's zoom (0 when not set
// or not valid), the largest that fits the desktop, the zoom to start with,
// and keeping the chosen one.
#pragma once

namespace backend {

constexpr int MaxZoom = 16;
int ForcedZoom();
int FittingZoom();
int StartZoom();
void RememberZoom(int zoom);

} // namespace backend
