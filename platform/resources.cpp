/*
 * Looks up strings by number in a table built in at compile time and copies them out, cut to the
 * caller's buffer.
 */
#include "platform/resources.h"

#include <cstring>

namespace {

struct StringResource {
  uint32_t id;
  const char *text;
};

const StringResource stringTable[] = {
#include "resources/string_table.inc"
};

} // namespace

int LoadString(uint32_t id, char *buffer, int size)
{
  if (!buffer || size <= 0)
    return 0;
  buffer[0] = '\0';
  for (const StringResource &entry : stringTable) {
    if (entry.id != id)
      continue;
    const size_t length = std::strlen(entry.text);
    // Counted in bytes: with size 5, "Options" gives "Opti" and returns 4.
    const size_t copied = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
    std::memcpy(buffer, entry.text, copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
  }
  return 0;
}
