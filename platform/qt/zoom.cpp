// The desktop window's zoom on this desktop: the largest that fits the
// primary screen, and the zoom to start with (device/desktop_zoom.h keeps
// the rules).
#include <QGuiApplication>
#include <QScreen>

#include "platform/device/desktop_zoom.h"
#include "platform/qt/zoom.h"

namespace backend {

int FittingZoom()
{
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen)
    return 1;
  const QRect area = screen->availableGeometry();
  return device::FittingZoomOf(area.width(), area.height(), screen->devicePixelRatio());
}

int StartZoom()
{
  if (const int kept = device::KeptZoom())
    return kept;
  return FittingZoom();
}

} // namespace backend
