// The desktop window's zoom (zoom.cpp): the largest that fits the desktop,
// and the zoom to start with; device/desktop_zoom.h for KOVRA_ZOOM's and
// keeping the chosen one.
#pragma once

namespace backend {

int FittingZoom();
int StartZoom();

} // namespace backend
