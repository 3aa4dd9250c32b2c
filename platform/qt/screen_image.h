// The device screen as a Qt image over the device's own pixels (screen_image.cpp).
#pragma once

#include <QImage>

namespace backend {

// Drawing into it changes the device screen (tell the device with
// ScreenChanged). Never copied but with copy(): a shallow copy would paint
// beside the device.
QImage &DeviceScreen();

} // namespace backend
