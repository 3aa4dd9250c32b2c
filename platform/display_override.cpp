/*
 * Builds the emulated display's properties from fixed defaults and an optional list of key=value
 * items. ParseDisplayOverride cuts the text at commas and each item at its first equals sign, then
 * ParseItem checks the value and stores it in a working copy. The row pitch and the inverted flag
 * are settled after the last item, so they do not depend on where size, format or inverted stand
 * in the list. The caller's display receives the copy only when the whole text was valid.
 */
#include "platform/display_override.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>


namespace {

constexpr int DefaultWidth = 240;
constexpr int DefaultHeight = 320;
constexpr long MaxSide = 4096;
constexpr long MaxPitch = 65536;

// Parses a whole signed number (decimal, or hex after 0x); false for junk.
bool ParseNumber(const char *text, long &value)
{
  if (!*text)
    return false;
  char *end = nullptr;
  // strtol reports overflow through errno and does not clear it on success, so an old error would
  // reject a good number.
  errno = 0;
  value = std::strtol(text, &end, 0);
  return errno == 0 && end && *end == '\0';
}

bool ParseFlag(const char *text, bool &value)
{
  if (std::strcmp(text, "0") == 0)
    value = false;
  else if (std::strcmp(text, "1") == 0)
    value = true;
  else
    return false;
  return true;
}

bool ParseItem(const char *key, const char *value, EmulatedDisplay &display, bool &pitchGiven,
               bool &inverted, bool &invertedGiven)
{
  GXDisplayProperties &p = display.properties;
  long number = 0;
  if (std::strcmp(key, "size") == 0) {
    const char *x = std::strchr(value, 'x');
    if (!x || x == value)
      return false;
    // The width is copied out because ParseNumber accepts no trailing characters. The split is at
    // the first x, so 240x0x140 gives 240 by 320, while a hex width such as 0xF0x320 is refused.
    char width[16];
    const size_t length = static_cast<size_t>(x - value);
    if (length >= sizeof width)
      return false;
    std::memcpy(width, value, length);
    width[length] = '\0';
    long w = 0, h = 0;
    if (!ParseNumber(width, w) || !ParseNumber(x + 1, h) || w <= 0 || h <= 0 || w > MaxSide || h > MaxSide)
      return false;
    p.cxWidth = static_cast<uint32_t>(w);
    p.cyHeight = static_cast<uint32_t>(h);
  } else if (std::strcmp(key, "bpp") == 0) {
    if (!ParseNumber(value, number) || number < 0 || number > 64)
      return false;
    p.cBPP = static_cast<int32_t>(number);
  } else if (std::strcmp(key, "format") == 0) {
    // The layout names are tried before numbers, so 565 selects the 5-6-5 flag and not the number
    // 565.
    if (std::strcmp(value, "565") == 0)
      p.ffFormat = GXFormatDirect565;
    else if (std::strcmp(value, "555") == 0)
      p.ffFormat = GXFormatDirect555;
    else if (std::strcmp(value, "444") == 0)
      p.ffFormat = GXFormatDirect444;
    else if (ParseNumber(value, number) && number >= 0 && number <= 0xFFFFFFFFL)
      p.ffFormat = static_cast<uint32_t>(number);
    else
      return false;
  } else if (std::strcmp(key, "inverted") == 0) {
    if (!ParseFlag(value, inverted))
      return false;
    invertedGiven = true;
  } else if (std::strcmp(key, "xpitch") == 0 || std::strcmp(key, "ypitch") == 0) {
    // Pixels are 16-bit words: an odd pitch would put them off their alignment.
    if (!ParseNumber(value, number) || number < -MaxPitch || number > MaxPitch || number % 2 != 0)
      return false;
    if (key[0] == 'x')
      p.cbxPitch = static_cast<int32_t>(number);
    else {
      p.cbyPitch = static_cast<int32_t>(number);
      // Set for ypitch only: with xpitch alone the row pitch is still derived from the width.
      pitchGiven = true;
    }
  } else if (std::strcmp(key, "escape") == 0) {
    if (!ParseFlag(value, display.powerEscapeSupported))
      return false;
  } else {
    return false;
  }
  return true;
}

} // namespace

EmulatedDisplay DefaultEmulatedDisplay()
{
  EmulatedDisplay display{};
  display.properties.cxWidth = DefaultWidth;
  display.properties.cyHeight = DefaultHeight;
  display.properties.cbxPitch = 2;
  display.properties.cbyPitch = 2 * DefaultWidth;
  display.properties.cBPP = 16;
  display.properties.ffFormat = GXFormatDirect565;
  display.powerEscapeSupported = true;
  return display;
}

bool ParseDisplayOverride(const char *text, EmulatedDisplay &display)
{
  display = DefaultEmulatedDisplay();
  if (!text || !*text)
    return true;
  EmulatedDisplay parsed = display;
  bool pitchGiven = false, inverted = false, invertedGiven = false;
  const char *item = text;
  for (;;) {
    const char *end = std::strchr(item, ',');
    const size_t length = end ? static_cast<size_t>(end - item) : std::strlen(item);
    char buffer[64];
    // An empty item, as left by a doubled or trailing comma, is invalid; 63 characters is the
    // longest item that fits with its terminator.
    if (length == 0 || length >= sizeof buffer)
      return false;
    std::memcpy(buffer, item, length);
    buffer[length] = '\0';
    char *equals = std::strchr(buffer, '=');
    if (!equals)
      return false;
    *equals = '\0';
    if (!ParseItem(buffer, equals + 1, parsed, pitchGiven, inverted, invertedGiven))
      return false;
    if (!end)
      break;
    item = end + 1;
  }
  // For example, size=480x640 without ypitch gives 960 bytes a row; MaxSide keeps this product at
  // 8192 or less.
  if (!pitchGiven)
    parsed.properties.cbyPitch = static_cast<int32_t>(2 * parsed.properties.cxWidth);
  // Without an inverted item, the flag bit of a numeric format stays as given. With
  // format=0x480,inverted=0 it is cleared, leaving 0x80.
  if (invertedGiven) {
    if (inverted)
      parsed.properties.ffFormat |= GXFormatInverted;
    else
      parsed.properties.ffFormat &= ~GXFormatInverted;
  }
  display = parsed;
  return true;
}
