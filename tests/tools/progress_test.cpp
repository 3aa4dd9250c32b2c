/*
 * Checks the line FormatProgress builds from rows done, total rows and seconds against fixed
 * strings.
 */
#include "progress.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressText, PercentRowsElapsedAndTimeLeft)
{
  // Time left is elapsed * (rows - done) / done: 12.4 * 12288 / 4096 = 37.2, shown as 0:00:37.
  // Percentages truncate, and 0.5 seconds rounds up.
  const struct {
    int done, rows;
    double seconds;
    const char *text;
  } cases[] = {
    {0, 16384, 0.2, "0% (0/16384 rows), 0:00:00 elapsed"},
    {4096, 16384, 12.4, "25% (4096/16384 rows), 0:00:12 elapsed, 0:00:37 left"},
    {16383, 16384, 3725.0, "99% (16383/16384 rows), 1:02:05 elapsed, 0:00:00 left"},
    {16384, 16384, 3725.0, "100% (16384/16384 rows), 1:02:05 elapsed"},
    {1, 240, 0.5, "0% (1/240 rows), 0:00:01 elapsed, 0:02:00 left"},
  };
  for (const auto &c : cases) {
    char text[160];
    FormatProgress(c.done, c.rows, c.seconds, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

} // namespace
