/*
 * Passes UTF-8 text between C buffers and the desktop clipboard, with each clipboard access run
 * through OnGui and its bool result handed back to the caller.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>

#include "platform/device/host_view.h"

using namespace backend;

bool SetClipboardText(const char *text)
{
  return OnGui([&]() -> bool {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !text)
      return false;
    clipboard->setText(QString::fromUtf8(text));
    return true;
  });
}

bool GetClipboardText(char *buffer, size_t size)
{
  if (!buffer || size == 0)
    return false;
  buffer[0] = '\0';
  return OnGui([&]() -> bool {
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QByteArray text = clipboard ? clipboard->text().toUtf8() : QByteArray();
    if (text.isEmpty())
      return false;
    // One byte is kept for the terminator: a buffer of 8 takes at most 7 bytes of text.
    const size_t length = std::min(static_cast<size_t>(text.size()), size - 1);
    std::memcpy(buffer, text.constData(), length);
    buffer[length] = '\0';
    return true;
  });
}
