// Between the device's plain records and Qt's: rectangles, regions, colours.
#pragma once

#include <cstdint>

#include <QColor>
#include <QRect>
#include <QRegion>

#include "platform/device/region.h"
#include "platform/geometry.h"

namespace backend {

inline QRect ToQRect(const Rect &r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

inline QRegion ToQRegion(const Region &region)
{
  QRegion out;
  for (const Rect &r : region.rects)
    out += ToQRect(r);
  return out;
}

// Colours of the window system are 0x00BBGGRR.
inline QRgb ToRgb(uint32_t colour)
{
  return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
              static_cast<int>((colour >> 16) & 0xFF));
}
inline uint32_t FromRgb(QRgb rgb)
{
  return static_cast<uint32_t>(qRed(rgb)) | static_cast<uint32_t>(qGreen(rgb)) << 8 |
         static_cast<uint32_t>(qBlue(rgb)) << 16;
}

} // namespace backend
