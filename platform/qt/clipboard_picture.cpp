// The picture on the desktop's clipboard, as an image.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/clipboard_picture.h"

bool CopyPictureToClipboard(const uint8_t *rgb, int width, int height)
{
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (!clipboard || width <= 0 || height <= 0)
    return false;
  // A deep copy: the clipboard keeps the image after the caller's buffer is gone.
  const QImage image =
      QImage(rgb, width, height, width * 3, QImage::Format_RGB888).copy();
  clipboard->setImage(image);
  return true;
}
