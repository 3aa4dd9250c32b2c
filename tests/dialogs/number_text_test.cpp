/*
 * Checks reading and writing of the numbers in the dialog fields. ReadFieldNumber takes the
 * longest numeric start of a text and falls back to 0; FormatFieldNumber writes 16 significant
 * digits, FormatGeneral as many as asked for. Tables hold input and expected result, and single
 * tests cover the length limit, the locale and a short buffer.
 */
#include "dialogs/number_text.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

struct ReadCase {
  const char *text;
  double value;
};

TEST(ReadFieldNumber, TakesTheLongestNumericPrefix)
{
  // The comma ends a number, so 1,5 is 1; 0x starts a hexadecimal one, so 0x10 is 16; a lone sign
  // has no digits and gives 0.
  const ReadCase cases[] = {
    {"abc", 0.0},         {"1.5e", 1.5},      {"  -0.25xyz", -0.25}, {"", 0.0},
    {"\t 42", 42.0},      {"+3", 3.0},        {"1e3x", 1000.0},      {"-", 0.0},
    {".5", 0.5},          {"1,5", 1.0},       {"0x10", 16.0},        {"2.5e-1", 0.25},
  };
  for (const ReadCase &c : cases)
    EXPECT_EQ(ReadFieldNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ReadFieldNumber(nullptr), 0.0);
}

TEST(ReadFieldNumber, ReadsNoMoreThan255Characters)
{
  // 254 blanks and then "12": only the "1" lies within the first 255.
  std::string text(254, ' ');
  text += "12";
  EXPECT_EQ(ReadFieldNumber(text.c_str()), 1.0);
  std::string digits(300, '1');
  double value = ReadFieldNumber(digits.c_str());
  // 255 ones are about 1.1e254; all 300 would be about 1.1e299.
  EXPECT_GT(value, 1e254);
  EXPECT_LT(value, 1e255);
}

TEST(ReadFieldNumber, IgnoresTheUsersLocale)
{
  // A locale with a decimal comma, where the machine has one.
  if (setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && setlocale(LC_ALL, "C.UTF-8") == nullptr)
    GTEST_SKIP() << "no other locale on this machine";
  EXPECT_EQ(ReadFieldNumber("0.75"), 0.75);
  char buffer[32];
  FormatFieldNumber(0.75, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "0.75");
  // setlocale acts on the whole process. The checks above are EXPECTs, so a failed one still gets
  // here and later tests find the C locale.
  setlocale(LC_ALL, "C");
}

struct FormatCase {
  double value;
  const char *text;
};

TEST(FormatFieldNumber, SixteenSignificantDigitsWithoutTrailingZeros)
{
  // With 17 digits 0.1 would show as 0.10000000000000001.
  const FormatCase cases[] = {
    {0.1, "0.1"},       {1.0 / 3.0, "0.3333333333333333"}, {-0.7, "-0.7"}, {0.0, "0"},
    {1e20, "1e+20"},    {-2.5e-7, "-2.5e-07"},             {0.55, "0.55"}, {123456789012345678.0, "1.234567890123457e+17"},
  };
  for (const FormatCase &c : cases) {
    char buffer[64];
    int length = FormatFieldNumber(c.value, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text);
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(length, static_cast<int>(strlen(c.text)));
  }
}

TEST(FormatFieldNumber, CutsToTheBuffer)
{
  char buffer[4];
  FormatFieldNumber(1.0 / 3.0, buffer, sizeof buffer);
  // Three characters and the terminating zero fill the 4 bytes.
  EXPECT_STREQ(buffer, "0.3");
}

TEST(FormatGeneral, FourteenDigitsRoundTheLastPlace)
{
  char buffer[64];
  FormatGeneral(1.0 / 3.0, 14, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "0.33333333333333");
  FormatGeneral(-2.0, 14, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "-2");
}
