/*
 * Converts a fractal view to a one-line text and back. Both directions take the type and format
 * names from the same tables, so a written name is recognised when read. The reader splits the
 * line into blank-separated name=value tokens, checks each one into a local view, and copies that
 * view out after all fields have been seen. Failures go through Refuse, which builds the sentence
 * for the user.
 */
#include "store/location_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Indexed by the view's arithmetic value, so the order must match that enumeration, with Floating
// as the last entry.
const char formatNames[][10] = {"fixed32", "fixed64", "floating"};

// The type's display name without its blanks: "Barnsley J1" is "BarnsleyJ1".
void TypeToken(int32_t type, char (&token)[32])
{
  // The type indexes the table unchecked, so callers pass values from 0 to FractalTypeCount - 1.
  // The loop keeps one byte back for the terminator, which cuts a token at 31 characters.
  size_t n = 0;
  for (const char *c = fractalTypeTable[type].name; *c && n + 1 < sizeof token; c++)
    if (*c != ' ')
      token[n++] = *c;
  token[n] = '\0';
}

// The first word is a slice of the input without a terminator, hence its length. Comparing lengths
// first keeps b[i] in range and stops prefixes from matching: "fixed" is not "fixed32".
bool SameWord(const char *a, size_t aLength, const char *b)
{
  if (std::strlen(b) != aLength)
    return false;
  // tolower is undefined for negative values other than EOF, so each char passes through unsigned
  // char.
  for (size_t i = 0; i < aLength; i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The terminator is not a blank, so loops that skip blanks stop at the end of the text.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A finite double written the way FormatLocationText writes them (from_chars
// does not look at the locale).
bool ReadDouble(const char *text, size_t length, double &value)
{
  const char *end = text + length;
  const char *start = text;
  // from_chars accepts a leading minus but no plus, so the plus is stepped over here.
  if (start < end && *start == '+')
    start++;
  double read = 0;
  const std::from_chars_result result = std::from_chars(start, end, read);
  // The whole slice must be used up, which refuses "1.5x". An empty value or one out of range sets
  // ec, and isfinite refuses "inf" and "nan", which from_chars does read.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(read))
    return false;
  value = read;
  return true;
}

bool ReadLimit(const char *text, size_t length, uint32_t &value)
{
  unsigned long read = 0;
  // For an unsigned type from_chars takes no sign, so "-1" fails here instead of wrapping to a
  // large number.
  const std::from_chars_result result = std::from_chars(text, text + length, read);
  if (result.ec != std::errc() || result.ptr != text + length || read > 32767)
    return false;
  value = static_cast<uint32_t>(read);
  return true;
}

// The order is shared with fieldNames, and X0Field to ImField must stay consecutive because the
// parser subtracts X0Field to index its targets.
enum Field { TypeField, FormatField, LimitField, X0Field, Y0Field, SizeField, ReField, ImField, FieldCount };
const char fieldNames[FieldCount][8] = {"type", "format", "limit", "x0", "y0", "size", "re", "im"};

bool Refuse(char *error, size_t errorSize, const char *why, const char *what = nullptr)
{
  if (error && errorSize > 0) {
    if (what)
      std::snprintf(error, errorSize, "This is not a Kovra location: %s \"%s\".", why, what);
    else
      std::snprintf(error, errorSize, "This is not a Kovra location: %s.", why);
  }
  return false;
}

} // namespace

bool FormatLocationText(const FractalView &view, char *buffer, size_t size)
{
  if (!buffer || size == 0)
    return false;
  // Emptied first, so that each later failure leaves an empty text.
  buffer[0] = '\0';
  if (view.type < 0 || view.type >= FractalTypeCount || view.arithmetic > Floating)
    return false;
  char type[32];
  TypeToken(view.type, type);
  // to_chars with a precision is printf's "%.*g" in the C locale.
  char numbers[5][40];
  const double values[5] = {view.x0, view.y0, view.size, view.paramRe, view.paramIm};
  for (int i = 0; i < 5; i++) {
    // Seventeen significant digits are enough to restore any finite double exactly. to_chars
    // writes no terminator, so one byte is held back for it.
    const std::to_chars_result result = std::to_chars(numbers[i], numbers[i] + sizeof numbers[i] - 1,
                                                      values[i], std::chars_format::general, 17);
    if (result.ec != std::errc())
      return false;
    *result.ptr = '\0';
  }
  const int length = std::snprintf(buffer, size, "kovra type=%s format=%s limit=%u x0=%s y0=%s size=%s re=%s im=%s",
                                   type, formatNames[view.arithmetic], static_cast<unsigned>(view.maxIter),
                                   numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]);
  // snprintf returns the length the full line needs, so a result equal to size already means the
  // last character was lost. A cut line is cleared rather than handed out.
  if (length < 0 || static_cast<size_t>(length) >= size) {
    buffer[0] = '\0';
    return false;
  }
  return true;
}

bool ParseLocationText(const char *text, FractalView &view, char *error, size_t errorSize)
{
  if (!text)
    return Refuse(error, errorSize, "there is no text");
  const char *p = text;
  while (IsBlank(*p))
    p++;
  const char *word = p;
  while (*p && !IsBlank(*p))
    p++;
  if (!SameWord(word, static_cast<size_t>(p - word), "kovra"))
    return Refuse(error, errorSize, "it does not begin with \"kovra\"");

  FractalView read = {};
  bool seen[FieldCount] = {};
  for (;;) {
    while (IsBlank(*p))
      p++;
    if (!*p)
      break;
    const char *token = p;
    while (*p && !IsBlank(*p))
      p++;
    const size_t tokenLength = static_cast<size_t>(p - token);
    char shown[64];
    // The token has no terminator of its own; the precision bounds the copy and limits what the
    // message quotes to 48 characters.
    std::snprintf(shown, sizeof shown, "%.*s", static_cast<int>(tokenLength < 48 ? tokenLength : 48), token);
    const char *equals = static_cast<const char *>(std::memchr(token, '=', tokenLength));
    if (!equals)
      return Refuse(error, errorSize, "a field needs a name and a value, not", shown);
    const size_t nameLength = static_cast<size_t>(equals - token);
    const char *value = equals + 1;
    // For "x0=-2.25" the token has 8 characters, the name 2 and the value 8 - 2 - 1 = 5.
    const size_t valueLength = tokenLength - nameLength - 1;
    int field = -1;
    for (int f = 0; f < FieldCount; f++)
      if (SameWord(token, nameLength, fieldNames[f]))
        field = f;
    if (field < 0)
      return Refuse(error, errorSize, "there is no field", shown);
    if (seen[field])
      return Refuse(error, errorSize, "a field is given twice in", shown);
    seen[field] = true;
    bool good = false;
    switch (field) {
    case TypeField:
      for (int32_t t = 0; t < FractalTypeCount && !good; t++) {
        char name[32];
        TypeToken(t, name);
        if (SameWord(value, valueLength, name)) {
          read.type = t;
          good = true;
        }
      }
      if (!good)
        return Refuse(error, errorSize, "no fractal type is named in", shown);
      break;
    case FormatField:
      for (uint8_t f = 0; f <= Floating && !good; f++)
        if (SameWord(value, valueLength, formatNames[f])) {
          read.arithmetic = f;
          good = true;
        }
      if (!good)
        return Refuse(error, errorSize, "the number format is fixed32, fixed64 or floating, not", shown);
      break;
    case LimitField:
      if (!ReadLimit(value, valueLength, read.maxIter))
        return Refuse(error, errorSize, "the limit is a whole number 0..32767, not", shown);
      break;
    default: {
      // In the order of Field: SizeField is 5 and X0Field is 3, so index 2 selects read.size.
      double *targets[] = {&read.x0, &read.y0, &read.size, &read.paramRe, &read.paramIm};
      if (!ReadDouble(value, valueLength, *targets[field - X0Field]))
        return Refuse(error, errorSize, "a number is wrong in", shown);
      if (field == SizeField && !(read.size > 0))
        return Refuse(error, errorSize, "the size must be greater than 0 in", shown);
    }
    }
  }
  for (int f = 0; f < FieldCount; f++)
    if (!seen[f])
      return Refuse(error, errorSize, "a field is missing:", fieldNames[f]);
  read.calcTime = 0;
  view = read;
  return true;
}
