// The device's host over Qt (host.cpp).
#pragma once

#include <QImage>

#include "platform/device/host.h"

namespace backend {

DeviceHost &QtHost();
// The device screen as an image over the device's pixels; drawing into it
// changes the screen (tell the device with ScreenChanged). Never copied
// but with copy(): a shallow copy would paint beside the device.
QImage &DeviceScreen();
// Forgets the fonts the device made (at stop).
void ReleaseHostFonts();

} // namespace backend
