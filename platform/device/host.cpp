#include "platform/device/host.h"

#include <algorithm>
#include <cstring>

int CopyTextAnswer(const char *text, int length, char *buffer, int size)
{
  if (buffer && size > 0)
    std::memcpy(buffer, text, static_cast<size_t>(std::min(length, size)));
  return length;
}
