/*
 * Checks the text behind the information dialog without opening a window: the time format, the sum
 * of the image counts and the finished HTML rows. The tests that need an image share one and fill
 * it before use, so their order does not matter. Rows are compared by index, which fixes their
 * order as well as their text.
 */
#include "dialogs/information_document.h"

#include <string>

#include <gtest/gtest.h>

namespace {

IterationImage image;

// Joins the rows in order, so that a search can run past the end of a row.
std::string Joined(const InformationDocument &document)
{
  std::string all;
  for (const auto &row : document.rows)
    all += row;
  return all;
}

TEST(FormatCalcTime, HoursMinutesSecondsHundredths)
{
  // Time is cut to hundredths, not rounded: 83456 ms is 1 min 23 s 456 ms and shows .45, 9 ms
  // shows .00. Hours run on past 24, up to 4294967295 ms = 1193 h 2 min 47 s 295 ms.
  struct Case {
    uint32_t ms;
    const char *text;
  } cases[] = {
    {83456, "0:01:23.45"},   {3723004, "1:02:03.00"}, {90000000, "25:00:00.00"},
    {0, "0:00:00.00"},       {9, "0:00:00.00"},       {4294967295u, "1193:02:47.29"},
  };
  for (const Case &c : cases) {
    char buffer[32];
    FormatCalcTime(c.ms, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text) << c.ms;
  }
}

TEST(SumImageCounts, LargestImageDoesNotWrap)
{
  for (uint16_t &count : image.counts)
    count = 32767;
  EXPECT_EQ(SumImageCounts(image, 240), 1887379200u);
  // Every count is 65535: past 32 bits.
  for (uint16_t &count : image.counts)
    count = 65535;
  // The total is 3774816000, more than a signed 32-bit integer holds (2147483647).
  EXPECT_EQ(SumImageCounts(image, 240), 57600ull * 65535ull);
  // The second argument is the side of the square: 2 counts 2 * 2 pixels.
  EXPECT_EQ(SumImageCounts(image, 2), 4ull * 65535ull);
}

TEST(BuildInformationDocument, NewMandelbrotView)
{
  for (uint16_t &count : image.counts)
    count = 0;
  FractalView view{};
  view.type = Mandelbrot;
  view.x0 = -2.0;
  view.y0 = -2.0;
  view.size = 4.0;
  view.calcTime = 2000;
  // 1000000 = 40000 pixels of 25.
  for (int i = 0; i < 40000; i++)
    image.counts[i] = 25;

  InformationDocument document;
  BuildInformationDocument(view, image, 240, document);
  EXPECT_STREQ(document.rows[0], "<HTML><BODY bgcolor=\"white\"><TABLE BORDER=0 WIDTH=100%>");
  EXPECT_STREQ(document.rows[1], "<tr><td><b>Fractal:</b><td>");
  EXPECT_STREQ(document.rows[2], "Mandelbrot");
  EXPECT_STREQ(document.rows[3], "<tr><td><p><br><b>Re(z):</b><td><p><br>-2");
  // The far edge is x0 + size: -2 + 4.
  EXPECT_STREQ(document.rows[4], "<tr><td><b>...</b><td>2");
  // Picture rows run downwards, so the imaginary range is negated: from -(y0 + size) = -(-2 + 4) =
  // -2 up to -y0 = 2.
  EXPECT_STREQ(document.rows[5], "<tr><td><b>Im(z):</b><td>-2");
  EXPECT_STREQ(document.rows[6], "<tr><td><b>...</b><td>2");
  // The two bytes are the UTF-8 form of the Greek delta. The z after them is no hex digit and so
  // ends the escape.
  EXPECT_STREQ(document.rows[7], "<tr><td><p><br><b>Re(\xCE\xB4z):</b><td><p><br>0");
  EXPECT_STREQ(document.rows[8], "<tr><td><b>Im(\xCE\xB4z):</b><td>0");
  EXPECT_STREQ(document.rows[9], "<tr><td><p><br><b>Calc. time:</b><td><p><br>0:00:02.00");
  EXPECT_STREQ(document.rows[10], "<tr><td><b>Iterations:</b><td>1000000");
  EXPECT_STREQ(document.rows[11], "<tr><td><b>Iter./sec:</b><td>500000");
  EXPECT_STREQ(document.rows[12], "<tr><td><b>Pixels/sec:</b><td>28800");
  EXPECT_STREQ(document.rows[13], "</TABLE></BODY></HTML>");
}

TEST(BuildInformationDocument, JuliaRegionAndParameter)
{
  for (uint16_t &count : image.counts)
    count = 1;
  FractalView view{};
  view.type = Julia;
  view.x0 = -0.5;
  view.y0 = 0.25;     // the top row has imaginary part -0.25
  view.size = 1.0 / 3.0;
  view.paramRe = -0.7;
  view.paramIm = 0.3;
  view.calcTime = 1;
  InformationDocument document;
  BuildInformationDocument(view, image, 240, document);
  std::string all = Joined(document);
  EXPECT_NE(all.find("<b>Re(c):</b><td><p><br>-0.7"), std::string::npos);
  // The less-than sign of the next tag pins the end of the number, so 0.30000000000000004 would
  // not pass.
  EXPECT_NE(all.find("<b>Im(c):</b><td>0.3<"), std::string::npos);
  EXPECT_STREQ(document.rows[3], "<tr><td><p><br><b>Re(z):</b><td><p><br>-0.5");
  // -0.5 + 1/3, rounded to 14 significant digits.
  EXPECT_STREQ(document.rows[4], "<tr><td><b>...</b><td>-0.16666666666667");
  EXPECT_STREQ(document.rows[5], "<tr><td><b>Im(z):</b><td>-0.58333333333333");
  EXPECT_STREQ(document.rows[6], "<tr><td><b>...</b><td>-0.25");
  // One millisecond: the rates are the products themselves, in 64 bits.
  EXPECT_STREQ(document.rows[11], "<tr><td><b>Iter./sec:</b><td>57600000");
  EXPECT_STREQ(document.rows[12], "<tr><td><b>Pixels/sec:</b><td>57600000");
}

TEST(BuildInformationDocument, ZeroTimeShowsNoRate)
{
  for (uint16_t &count : image.counts)
    count = 32767;
  FractalView view{};
  view.type = Spider;
  view.size = 4.0;
  view.calcTime = 0;
  InformationDocument document;
  BuildInformationDocument(view, image, 240, document);
  EXPECT_STREQ(document.rows[9], "<tr><td><p><br><b>Calc. time:</b><td><p><br>0:00:00.00");
  EXPECT_STREQ(document.rows[10], "<tr><td><b>Iterations:</b><td>1887379200");
  // With no time measured a dash stands in for the quotient; the sum in the row before is still
  // shown.
  EXPECT_STREQ(document.rows[11], "<tr><td><b>Iter./sec:</b><td>-");
  EXPECT_STREQ(document.rows[12], "<tr><td><b>Pixels/sec:</b><td>-");
}

TEST(BuildInformationDocument, LargestSumTimesThousandNeedsSixtyFourBits)
{
  for (uint16_t &count : image.counts)
    count = 32767;
  FractalView view{};
  view.type = Mandelbrot;
  view.size = 4.0;
  view.calcTime = 3;
  InformationDocument document;
  BuildInformationDocument(view, image, 240, document);
  // 1887379200000 / 3, formed without wrapping at 32 bits.
  EXPECT_STREQ(document.rows[11], "<tr><td><b>Iter./sec:</b><td>629126400000");
  // 57600 pixels * 1000 / 3 ms.
  EXPECT_STREQ(document.rows[12], "<tr><td><b>Pixels/sec:</b><td>19200000");
}

} // namespace
