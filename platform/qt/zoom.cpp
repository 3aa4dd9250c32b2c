// The desktop window's zoom: how many desktop pixels show one device pixel.
// KOVRA_ZOOM forces it; otherwise the zoom the user chose last (kept with the
// desktop window's values); the first time, the largest that fits with
// whole blocks of physical pixels.
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/qt/desktop_settings.h"
#include "platform/qt/device_view.h"
#include "platform/qt/zoom.h"
#include "platform/registry.h"

using namespace backend;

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

namespace backend {

int ForcedZoom()
{
  const char *forced = std::getenv("KOVRA_ZOOM");
  const long zoom = forced ? std::strtol(forced, nullptr, 10) : 0;
  return ValidZoom(zoom) ? static_cast<int>(zoom) : 0;
}

int FittingZoom()
{
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen)
    return 1;
  // Leave room for the desktop's window frame and panels.
  const QRect area = screen->availableGeometry();
  const int fits = std::clamp(std::min((area.width() - 16) / ScreenWidth, (area.height() - 48) / ScreenHeight),
                              1, MaxZoom);
  // On a screen with a fractional pixel ratio a smaller zoom that makes every
  // device pixel a whole block of physical pixels is preferred, so the picture
  // stays sharp; when none does, the largest that fits.
  const qreal ratio = screen->devicePixelRatio();
  for (int zoom = fits; zoom >= 1; zoom--) {
    const qreal block = zoom * ratio;
    if (std::abs(block - std::round(block)) < 1e-6)
      return zoom;
  }
  return fits;
}

int StartZoom()
{
  if (const int forced = ForcedZoom())
    return forced;
  if (const int remembered = RememberedZoom())
    return remembered;
  return FittingZoom();
}

void RememberZoom(int zoom)
{
  if (!ValidZoom(zoom) || RememberedZoom() == zoom)
    return;
  const uint8_t bytes[4] = {static_cast<uint8_t>(zoom), 0, 0, 0};
  WriteDesktopValue(ZoomValue, REG_DWORD, bytes, sizeof bytes);
}

} // namespace backend
