#include "dialogs/number_text.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

// The desktop toolkit switches the process to the user's locale at start, so
// the plain C functions cannot be trusted with the decimal point: reading
// goes through an explicit C locale and writing through to_chars, which is
// defined to write what printf does in the C locale.
static locale_t CLocale()
{
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

double ReadFieldNumber(const char *text)
{
  if (text == nullptr)
    return 0.0;
  char limited[FieldTextLimit + 1];
  size_t length = strnlen(text, FieldTextLimit);
  memcpy(limited, text, length);
  limited[length] = '\0';
  char *end = nullptr;
  locale_t c = CLocale();
  double value = c != static_cast<locale_t>(nullptr) ? strtod_l(limited, &end, c) : strtod(limited, &end);
  if (end == limited)
    return 0.0;
  return value;
}

int FormatGeneral(double value, int digits, char *buffer, size_t size)
{
  if (size == 0)
    return 0;
  char text[64];
  std::to_chars_result result =
    std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, digits);
  size_t length = result.ec == std::errc() ? static_cast<size_t>(result.ptr - text) : 0;
  if (length >= size)
    length = size - 1;
  memcpy(buffer, text, length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

int FormatFieldNumber(double value, char *buffer, size_t size)
{
  return FormatGeneral(value, 16, buffer, size);
}
