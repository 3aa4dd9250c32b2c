// What the desktop window keeps from one run to the next (its zoom, the
// folders the file choosers last used): values of a registry key of its own
// beside the program's settings, so those keep exactly their values.
#include <QString>

#include <cstring>

#include "platform/qt/desktop_settings.h"
#include "platform/registry.h"

namespace {

const char DesktopKey[] = "Software\\Pramble\\Kovra\\Desktop";

} // namespace

namespace backend {

bool ReadDesktopValue(const char *name, uint32_t wantedType, void *data, uint32_t &size)
{
  RegistryKey key;
  if (!RegistryCreateKey(DesktopKey, nullptr, &key))
    return false;
  uint32_t type = 0;
  const bool found = RegistryQueryValue(key, name, &type, data, &size) && type == wantedType;
  RegistryCloseKey(key);
  return found;
}

void WriteDesktopValue(const char *name, uint32_t type, const void *data, uint32_t size)
{
  RegistryKey key;
  if (!RegistryCreateKey(DesktopKey, nullptr, &key))
    return;
  RegistrySetValue(key, name, type, data, size);
  RegistryCloseKey(key);
}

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
