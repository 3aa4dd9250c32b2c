// The device's host over Qt (host.cpp).
#pragma once

#include <QImage>

#include "platform/device/host.h"

namespace backend {

DeviceHost &QtHost();
// Forgets the fonts the device made (at stop).
void ReleaseHostFonts();
// Ends the device's timers (at stop).
void ReleaseDeviceTimers();

} // namespace backend
