// The desktop window's texts kept from one run to the next (the folders the
// file choosers last used), as values of its own (platform/desktop_values.h).
#include <QString>

#include <cstring>

#include "platform/desktop_values.h"
#include "platform/qt/desktop_settings.h"
#include "platform/registry.h"

namespace backend {

bool ReadDesktopText(const char *name, QString &text)
{
  char data[MaxRegistryData];
  uint32_t size = sizeof data;
  if (!ReadDesktopValue(name, REG_SZ, data, size) || size == 0 || data[size - 1] != '\0')
    return false;
  text = QString::fromUtf8(data);
  return true;
}

void WriteDesktopText(const char *name, const QString &text)
{
  const QByteArray bytes = text.toUtf8();
  QString stored;
  if (ReadDesktopText(name, stored) && stored == text)
    return; // unchanged: the file is not written again
  WriteDesktopValue(name, REG_SZ, bytes.constData(), static_cast<uint32_t>(bytes.size()) + 1);
}

} // namespace backend
