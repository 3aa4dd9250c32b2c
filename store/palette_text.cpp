/*
 * Parses integers from a buffered file with one character of lookahead. Peek refills the buffer
 * once position reaches length, and Take moves past what Peek showed. ReadPaletteTriple builds on
 * ReadPaletteInteger; both return false for a plain end and a read error alike, and failed in the
 * shared PaletteText tells the two apart afterwards.
 */
#include "store/palette_text.h"

bool OpenPaletteText(const char *path, PaletteText &text)
{
  // Equal length and position make the first Peek fill the buffer.
  text.length = text.position = 0;
  text.ended = text.failed = false;
  if (!OpenFileForReading(path, text.file))
    return false;
  if (!SeekFile(text.file, 4)) {
    CloseFile(text.file);
    return false;
  }
  return true;
}

// The next character without taking it; -1 at the end.
static int Peek(PaletteText &text)
{
  if (text.position == text.length) {
    if (text.ended)
      return -1;
    text.position = 0;
    if (!ReadFromFile(text.file, text.buffer, sizeof text.buffer, &text.length)) {
      text.length = 0;
      text.ended = text.failed = true;
      return -1;
    }
    if (text.length == 0) {
      text.ended = true;
      return -1;
    }
  }
  return text.buffer[text.position];
}

// Call only after Peek has returned a character: at the end, position would pass length and Peek
// would no longer see that the buffer is used up.
static void Take(PaletteText &text)
{
  text.position++;
}

static bool IsSpace(int c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static int DigitValue(int c, int base)
{
  int value;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else
    return -1;
  return value < base ? value : -1;
}

bool ReadPaletteInteger(PaletteText &text, int32_t *value)
{
  while (IsSpace(Peek(text)))
    Take(text);
  bool negative = false;
  if (Peek(text) == '+' || Peek(text) == '-') {
    negative = Peek(text) == '-';
    Take(text);
  }
  int base = 10;
  bool anyDigit = false;
  // 017 gives 15 and 0x1F gives 31; 08 gives 0 and leaves the 8 to be read as the next number.
  if (Peek(text) == '0') {
    Take(text);
    anyDigit = true; // a lone 0 is a number
    base = 8;
    if (Peek(text) == 'x' || Peek(text) == 'X') {
      Take(text);
      base = 16;
      anyDigit = false; // "0x" needs hexadecimal digits after it
    }
  }
  // The magnitude is kept in 64 bits and saturates at 2^31, which is all any
  // caller needs to tell "too large" from a colour level.
  constexpr uint64_t Limit = uint64_t{1} << 31;
  uint64_t magnitude = 0;
  for (int digit; (digit = DigitValue(Peek(text), base)) >= 0;) {
    Take(text);
    anyDigit = true;
    // Clamping after each digit keeps this product in range: it is at most 2^31 * 16 + 15, far
    // below 2^64.
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (magnitude > Limit)
      magnitude = Limit;
  }
  if (!anyDigit)
    return false;
  if (negative)
    *value = magnitude >= Limit ? INT32_MIN : -static_cast<int32_t>(magnitude);
  else
    *value = magnitude >= Limit ? INT32_MAX : static_cast<int32_t>(magnitude);
  return true;
}

// Collects into a local array first, so rgb is untouched on failure, though the characters read so
// far are consumed.
bool ReadPaletteTriple(PaletteText &text, int32_t rgb[3])
{
  int32_t values[3];
  for (int i = 0; i < 3; i++)
    if (!ReadPaletteInteger(text, &values[i]))
      return false;
  for (int i = 0; i < 3; i++)
    rgb[i] = values[i];
  return true;
}
