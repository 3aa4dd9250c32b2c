/*
 * Checks the one-line text form of a fractal location: FormatLocationText writes a FractalView and
 * ParseLocationText reads it back. The tests fix the exact wording, send views through both
 * functions and compare the doubles bit for bit, then give the parser odd but valid lines and bad
 * ones. A refused line has to leave the view as it was, and a view of unknown type or format is
 * not written.
 */
#include "store/location_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

namespace {

FractalView View(int32_t type, uint8_t arithmetic, uint32_t maxIter, double x0, double y0, double size,
                 double re, double im)
{
  FractalView v = {};
  v.x0 = x0;
  v.y0 = y0;
  v.size = size;
  v.paramRe = re;
  v.paramIm = im;
  v.type = type;
  v.maxIter = maxIter;
  v.arithmetic = arithmetic;
  return v;
}

// Compares the bytes because == takes -0.0 and 0.0 as equal, so a lost sign of zero would pass
// unseen.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(LocationText, WritesTheNamedFieldsWithFullPrecision)
{
  char line[LocationTextSize];
  ASSERT_TRUE(FormatLocationText(View(Mandelbrot, Fixed32, 255, -2.25, -1.5, 3, 0, 0), line, sizeof line));
  EXPECT_STREQ(line, "kovra type=Mandelbrot format=fixed32 limit=255 x0=-2.25 y0=-1.5 size=3 re=0 im=0");
  // 0.1 has no exact double, so it takes 17 significant digits to read back the same value, while
  // 1e-300 comes out short because trailing zeros are dropped.
  ASSERT_TRUE(FormatLocationText(View(BarnsleyJ1, Floating, 32767, 0.1, -0.7, 1e-300, 0.6, 1.1), line, sizeof line));
  EXPECT_STREQ(line, "kovra type=BarnsleyJ1 format=floating limit=32767 x0=0.10000000000000001 "
                     "y0=-0.69999999999999996 size=1e-300 re=0.59999999999999998 "
                     "im=1.1000000000000001");
}

// Every type, every format and awkward doubles come back bit for bit, also
// when the process runs in a locale with a decimal comma.
TEST(LocationText, ReadsBackWhatItWrites)
{
  // A null result means the locale is not installed; the round trip then runs in the locale
  // already set, and there is nothing to put back.
  const char *comma = std::setlocale(LC_ALL, "de_DE.UTF-8");
  const double awkward[] = {-0.0, 5e-324, 1.7976931348623157e308, -1.0 / 3, 2.2250738585072014e-308};
  char line[LocationTextSize];
  for (int32_t type = 0; type < FractalTypeCount; type++)
    for (uint8_t format = 0; format <= Floating; format++) {
      const double a = awkward[(type + format) % 5];
      // The size is a constant because the parser refuses 0 and negative sizes, which the awkward
      // values include.
      const FractalView v = View(type, format, static_cast<uint32_t>(type * 1000), a, -a, 4.5e-17, a / 7, 0.25);
      ASSERT_TRUE(FormatLocationText(v, line, sizeof line));
      FractalView back = {};
      // The line has no field for calcTime, so the 99 shows that a successful parse resets it to
      // 0.
      back.calcTime = 99;
      char error[200] = "";
      ASSERT_TRUE(ParseLocationText(line, back, error, sizeof error)) << line << ": " << error;
      EXPECT_EQ(back.type, type);
      EXPECT_EQ(back.arithmetic, format);
      EXPECT_EQ(back.maxIter, v.maxIter);
      EXPECT_EQ(back.calcTime, 0u);
      for (auto [x, y] : {std::pair{back.x0, v.x0}, {back.y0, v.y0}, {back.size, v.size},
                          {back.paramRe, v.paramRe}, {back.paramIm, v.paramIm}})
        EXPECT_TRUE(SameBits(x, y)) << line;
    }
  // The locale belongs to the whole process and would otherwise reach the tests that run after
  // this one.
  if (comma)
    std::setlocale(LC_ALL, "C");
}

TEST(LocationText, TakesFieldsInAnyOrderAndCaseWithBlanksAround)
{
  FractalView v = {};
  char error[200] = "";
  ASSERT_TRUE(ParseLocationText("  KOVRA\tIM=0.5 re=-0.25 Size=1e-3 y0=+2 x0=-1 limit=0 format=Fixed64 "
                                "type=manowarj\r\n",
                                v, error, sizeof error))
      << error;
  EXPECT_EQ(v.type, ManowarJ);
  EXPECT_EQ(v.arithmetic, Fixed64);
  EXPECT_EQ(v.maxIter, 0u);
  EXPECT_EQ(v.x0, -1.0);
  EXPECT_EQ(v.y0, 2.0);
  EXPECT_EQ(v.size, 1e-3);
  EXPECT_EQ(v.paramRe, -0.25);
  EXPECT_EQ(v.paramIm, 0.5);
}

// A bad line says what is wrong and leaves the view alone.
TEST(LocationText, RefusesBadLinesWithAReason)
{
  // Holds every field but the type, so a case can put a bad type in front or a surplus field
  // behind.
  const std::string good = " format=fixed32 limit=255 x0=-2 y0=-2 size=4 re=0 im=0";
  const struct {
    std::string text;
    const char *reason;
  } cases[] = {
    {"", "does not begin with \"kovra\""},
    {"https://example.org/", "does not begin with \"kovra\""},
    {"kovra type=Mandelbrot" + good + " zoom=2", "there is no field \"zoom=2\""},
    {"kovra type=Mandelbrot" + good + " re=1", "given twice in \"re=1\""},
    {"kovra type=Mandel" + good, "no fractal type is named in \"type=Mandel\""},
    {"kovra type=Mandelbrot format=fixed16 limit=255 x0=-2 y0=-2 size=4 re=0 im=0", "fixed16"},
    {"kovra type=Mandelbrot format=fixed32 limit=32768 x0=-2 y0=-2 size=4 re=0 im=0", "0..32767"},
    {"kovra type=Mandelbrot format=fixed32 limit=-1 x0=-2 y0=-2 size=4 re=0 im=0", "0..32767"},
    {"kovra type=Mandelbrot format=fixed32 limit=255 x0=-2,5 y0=-2 size=4 re=0 im=0", "\"x0=-2,5\""},
    {"kovra type=Mandelbrot format=fixed32 limit=255 x0=nan y0=-2 size=4 re=0 im=0", "\"x0=nan\""},
    {"kovra type=Mandelbrot format=fixed32 limit=255 x0=-2 y0=inf size=4 re=0 im=0", "\"y0=inf\""},
    {"kovra type=Mandelbrot format=fixed32 limit=255 x0=-2 y0=-2 size=0 re=0 im=0", "greater than 0"},
    {"kovra type=Mandelbrot format=fixed32 limit=255 x0=-2 y0=-2 size=-4 re=0 im=0", "greater than 0"},
    {"kovra type=Mandelbrot format=fixed32 limit=255 x0=-2 y0=-2 size=4 re=0", "missing: \"im\""},
    {"kovra type=Mandelbrot format=fixed32 limit=255 x0 y0=-2 size=4 re=0 im=0", "name and a value"},
  };
  for (const auto &c : cases) {
    // Each field differs from its value in the lines, so a partial write would show: the case
    // without im has seven valid fields before it fails.
    FractalView v = View(Julia, Floating, 7, 1, 2, 3, 4, 5);
    const FractalView before = v;
    char error[200] = "";
    EXPECT_FALSE(ParseLocationText(c.text.c_str(), v, error, sizeof error)) << c.text;
    EXPECT_EQ(std::string(error).rfind("This is not a Kovra location: ", 0), 0u) << error;
    EXPECT_NE(std::string(error).find(c.reason), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(std::memcmp(&v, &before, sizeof v), 0) << c.text;
  }
}

TEST(LocationText, NamesOnlyKnownTypesAndFormats)
{
  // The buffer starts non-empty so that the check for an empty string proves the refusal cleared
  // it.
  char line[LocationTextSize] = "x";
  EXPECT_FALSE(FormatLocationText(View(8, Fixed32, 255, 0, 0, 1, 0, 0), line, sizeof line));
  EXPECT_STREQ(line, "");
  EXPECT_FALSE(FormatLocationText(View(Julia, 3, 255, 0, 0, 1, 0, 0), line, sizeof line));
  // Type and format are known here, but "kovra type=Julia" alone takes 16 of the 20 bytes, so the
  // line cannot fit.
  EXPECT_FALSE(FormatLocationText(View(Julia, Fixed32, 255, 0, 0, 1, 0, 0), line, 20));
}

} // namespace
