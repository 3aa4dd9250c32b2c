// The device screen as a Qt image over the device's own pixels (screen_image.cpp).
#pragma once

#include <QImage>

namespace backend {

// Over the pixels the device draws into now (device::DrawingPixels: the
// device screen, or the shown screen while it is composed). Never copied
// but with copy(): a shallow copy would paint beside the device.
QImage &DeviceScreen();

} // namespace backend
