/*
 * Wraps the pixels the device draws into as a QImage without copying them, and wraps anew only
 * when the device has switched to another buffer.
 */
#include "platform/qt/screen_image.h"

#include <QImage>

#include "platform/device/host_view.h"
#include "platform/qt/host_state.h"

namespace backend {

QImage &DeviceScreen()
{
  QtHostState &state = HostState();
  uint32_t *pixels = device::DrawingPixels();
  if (pixels != state.wrappedPixels) {
    state.wrappedPixels = pixels;
    state.screenImage = QImage(reinterpret_cast<uchar *>(pixels), ScreenWidth, ScreenHeight,
                               ScreenWidth * static_cast<int>(sizeof(uint32_t)), QImage::Format_RGB32);
  }
  return state.screenImage;
}

} // namespace backend
