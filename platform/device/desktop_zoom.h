// The desktop window's zoom, as a host keeps it: how many desktop pixels show
// one device pixel (desktop_zoom.cpp). KOVRA_ZOOM forces it; otherwise the
// zoom the user chose last (kept with the desktop window's values); the first
// time, the largest that fits with whole blocks of physical pixels.
#pragma once

#include <cstdint>

namespace device {

constexpr int MaxZoom = 16;
// KOVRA_ZOOM's zoom (0 when not set or not valid).
int ForcedZoom();
// The zoom to start with when one is forced or remembered; 0 when the
// fitting one is to be taken.
int KeptZoom();
// Keeps the chosen zoom (1..MaxZoom) for the next run.
void RememberZoom(int zoom);
// The largest zoom that fits the desktop's available area (in desktop
// pixels), its pixel ratio taken into account.
int FittingZoomOf(int areaWidth, int areaHeight, double pixelRatio);

// The window's own request of a size, until the window system reports it.
struct ZoomRequest {
  bool pending;
  int width, height;
};
// The zoom for a size the window manager gave (0: none to set), msSince the
// time of the request still pending.
int ZoomForGivenSize(ZoomRequest &request, int width, int height, int64_t msSince, int zoom);

} // namespace device
