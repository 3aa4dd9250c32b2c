#include "platform/device/desktop_zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/desktop_values.h"
#include "platform/device/state.h"
#include "platform/registry.h"

namespace device {

namespace {

const char ZoomValue[] = "Zoom";

bool ValidZoom(long zoom) { return zoom >= 1 && zoom <= MaxZoom; }

int RememberedZoom()
{
  uint8_t bytes[4] = {};
  uint32_t size = sizeof bytes;
  const bool found = ReadDesktopValue(ZoomValue, REG_DWORD, bytes, size) && size == 4;
  const uint32_t zoom = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return found && ValidZoom(zoom) ? static_cast<int>(zoom) : 0;
}

} // namespace

int ForcedZoom()
{
  const char *forced = std::getenv("KOVRA_ZOOM");
  const long zoom = forced ? std::strtol(forced, nullptr, 10) : 0;
  return ValidZoom(zoom) ? static_cast<int>(zoom) : 0;
}

int KeptZoom()
{
  if (const int forced = ForcedZoom())
    return forced;
  return RememberedZoom();
}

void RememberZoom(int zoom)
{
  if (!ValidZoom(zoom) || RememberedZoom() == zoom)
    return;
  const uint8_t bytes[4] = {static_cast<uint8_t>(zoom), 0, 0, 0};
  WriteDesktopValue(ZoomValue, REG_DWORD, bytes, sizeof bytes);
}

int FittingZoomOf(int areaWidth, int areaHeight, double pixelRatio)
{
  // Leave room for the desktop's window frame and panels.
  const int fits = std::clamp(std::min((areaWidth - 16) / ScreenWidth, (areaHeight - 48) / ScreenHeight),
                              1, MaxZoom);
  // On a screen with a fractional pixel ratio a smaller zoom that makes every
  // device pixel a whole block of physical pixels is preferred, so the picture
  // stays sharp; when none does, the largest that fits.
  for (int zoom = fits; zoom >= 1; zoom--) {
    const double block = zoom * pixelRatio;
    if (std::abs(block - std::round(block)) < 1e-6)
      return zoom;
  }
  return fits;
}

// A size the window manager gave: the largest whole zoom it holds. The
// sizes of the window's own earlier requests, which the window system may
// still report after a later one, are passed over until the last request
// has arrived (or, should the window manager refuse it, for a second).
int ZoomForGivenSize(ZoomRequest &request, int width, int height, int64_t msSince, int zoom)
{
  if (request.pending) {
    const bool arrived = width == request.width && height == request.height;
    if (!arrived && msSince <= 1000)
      return 0;
    request.pending = false;
    if (arrived)
      return 0;
  }
  const int held = std::max(1, std::min(width / ScreenWidth, height / ScreenHeight));
  if (held != zoom || width != ScreenWidth * held || height != ScreenHeight * held)
    return held;
  return 0;
}

} // namespace device
