// Number text of the dialog fields, always in the C locale whatever the
// user's locale is.
#pragma once

#include <cstddef>

// The most characters of a field that are ever read; the rest is ignored.
constexpr int FieldTextLimit = 255;

// Reads a number the way the C library's wide strtod does in the C locale:
// leading blanks are skipped, the longest prefix that forms a number is
// converted, and text without such a prefix gives 0. Only the first
// FieldTextLimit characters are looked at. A null text reads as 0.
double ReadFieldNumber(const char *text);

// "%.16g" in the C locale: 0.1 gives "0.1", one third "0.3333333333333333".
// Returns the length written; the text is always terminated when size > 0.
int FormatFieldNumber(double value, char *buffer, size_t size);

// "%.<digits>g" in the C locale, 1 <= digits <= 17.
int FormatGeneral(double value, int digits, char *buffer, size_t size);
