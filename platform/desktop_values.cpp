// What the desktop window keeps from one run to the next (its zoom, the
// folders the file choosers last used): values of a registry key of its own
// beside the program's settings, so those keep exactly their values.
#include "platform/desktop_values.h"

#include "platform/registry.h"

namespace {

const char DesktopKey[] = "Software\\Pramble\\Kovra\\Desktop";

} // namespace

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
