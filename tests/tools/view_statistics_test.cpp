/*
 * Compares the formatted calculation time and the statistics lines of a view with expected text.
 * Statistics captures what WriteViewStatistics prints to a stream in memory, so the tests can
 * match whole outputs or single lines. The views cover plain values, a Julia parameter, very large
 * sums and a time of zero.
 */
#include "view_statistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(CalcTimeText, HoursMinutesSecondsHundredths)
{
  // Hundredths are cut off, not rounded: 59999 ms stays 0:00:59.99 instead of becoming a minute.
  // Hours run on past 24.
  const struct {
    uint32_t ms;
    const char *text;
  } cases[] = {
    {0, "0:00:00.00"},        {83456, "0:01:23.45"},     {3723004, "1:02:03.00"},
    {90000000, "25:00:00.00"}, {59999, "0:00:59.99"},     {4294967295u, "1193:02:47.29"},
  };
  for (const auto &c : cases) {
    char text[32];
    FormatCalcTime(c.ms, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.ms;
  }
}

std::string Statistics(const FractalView &view, uint64_t iterations, int side = 240)
{
  char *buffer = nullptr;
  size_t size = 0;
  std::FILE *out = open_memstream(&buffer, &size);
  WriteViewStatistics(out, view, iterations, side);
  // Closing flushes the stream and makes buffer and size final, so the text is copied only
  // afterwards. The buffer belongs to the caller, hence the free.
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

TEST(ViewStatistics, LinesOfAMandelbrotView)
{
  const FractalView view = {-2.0, -2.0, 4.0, 0.0, 0.0, Mandelbrot, 255, 2000, Fixed32};
  // 2000 ms give 1000000 * 1000 / 2000 = 500000 iterations and 57600 * 1000 / 2000 = 28800 pixels
  // per second.
  EXPECT_EQ(Statistics(view, 1000000), "Fractal: Mandelbrot\n"
                              "Re(z): -2 ... 2\n"
                              "Im(z): -2 ... 2\n"
                              "Re(\u03b4z): 0\n"
                              "Im(\u03b4z): 0\n"
                              "Calc. time: 0:00:02.00\n"
                              "Iterations: 1000000\n"
                              "Iter./sec: 500000\n"
                              "Pixels/sec: 28800\n");
}

TEST(ViewStatistics, ParameterOfAJuliaViewIsC)
{
  // The imaginary range is negated and swapped: it runs from -(y0 + size) = 0.1765... up to -y0 =
  // 0.3. The bounds are shown with 14 significant digits.
  const FractalView view = {0.1, -0.3, 0.123456789012345678, -0.7, 0.3, Julia, 255, 83456, Fixed32};
  const std::string text = Statistics(view, 0);
  EXPECT_NE(text.find("Fractal: Julia\n"), std::string::npos);
  EXPECT_NE(text.find("Re(z): 0.1 ... 0.22345678901235\n"), std::string::npos);
  EXPECT_NE(text.find("Im(z): 0.17654321098765 ... 0.3\n"), std::string::npos);
  EXPECT_NE(text.find("Re(c): -0.7\nIm(c): 0.3\n"), std::string::npos);
  EXPECT_NE(text.find("Calc. time: 0:01:23.45\n"), std::string::npos);
}

TEST(ViewStatistics, LargestSumsInSixtyFourBitsAndNoRateWithoutTime)
{
  // Every count at the largest limit: 240 x 240 x 32767, and a poster's
  // 16384 x 16384 x 32767, whose pixels times 1000 need 64 bits as well.
  FractalView view = {-2.0, -2.0, 4.0, 0.0, 0.0, Spider, 32767, 1, Fixed32};
  // At 1 ms each rate is the sum times 1000. This sum still fits in 32 bits, but its product does
  // not.
  std::string text = Statistics(view, 1887379200u);
  EXPECT_NE(text.find("Iterations: 1887379200\nIter./sec: 1887379200000\nPixels/sec: 57600000\n"),
            std::string::npos);
  text = Statistics(view, 8795824586752u, 16384);
  EXPECT_NE(text.find("Iterations: 8795824586752\nIter./sec: 8795824586752000\n"
                      "Pixels/sec: 268435456000\n"),
            std::string::npos)
      << text;
  // A time of zero would be a divisor of zero, so both rates become a dash while the iteration sum
  // is still printed.
  view.calcTime = 0;
  text = Statistics(view, 1887379200u);
  EXPECT_NE(text.find("Iterations: 1887379200\nIter./sec: -\nPixels/sec: -\n"), std::string::npos);
}

} // namespace
