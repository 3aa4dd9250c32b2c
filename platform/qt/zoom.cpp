// The desktop window's zoom: how many desktop pixels show one device pixel.
// KOVRA_ZOOM forces it; otherwise the zoom the user chose last, which is kept
// in the registry file under a key of its own beside the program's settings,
// so those keep their sixteen values; the first time, the largest that fits.
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

#include "platform/qt/backend.h"
#include "platform/registry.h"

using namespace backend;

namespace {

const char DesktopKey[] = "Software\\Pramble\\Kovra\\Desktop";
const char ZoomValue[] = "Zoom";

bool ValidZoom(long zoom) { return zoom >= 1 && zoom <= MaxZoom; }

int RememberedZoom()
{
  RegistryKey key;
  if (!RegistryCreateKey(DesktopKey, nullptr, &key))
    return 0;
  uint8_t bytes[4] = {};
  uint32_t type = 0, size = sizeof bytes;
  const bool found = RegistryQueryValue(key, ZoomValue, &type, bytes, &size) && type == REG_DWORD && size == 4;
  RegistryCloseKey(key);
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
  const int zoom = std::min((area.width() - 16) / ScreenWidth, (area.height() - 48) / ScreenHeight);
  return std::clamp(zoom, 1, MaxZoom);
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
  RegistryKey key;
  if (!RegistryCreateKey(DesktopKey, nullptr, &key))
    return;
  const uint8_t bytes[4] = {static_cast<uint8_t>(zoom), 0, 0, 0};
  RegistrySetValue(key, ZoomValue, REG_DWORD, bytes, sizeof bytes);
  RegistryCloseKey(key);
}

} // namespace backend
