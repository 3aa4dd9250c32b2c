/*
 * Checks the texts and numbers shown for an export, and the step that turns field values into an
 * ExportChoice. The status functions are compared with exact strings, which fixes both wording and
 * rounding. ExportChoiceOf fills a struct the caller owns, so that struct is examined after
 * success and after refusal.
 */
#include "platform/export_status.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/export_choice.h"

namespace {

TEST(ExportStatus, TimesAreHoursMinutesAndSeconds)
{
  EXPECT_EQ(TimeText(0), "0:00:00");
  EXPECT_EQ(TimeText(65), "0:01:05");
  EXPECT_EQ(TimeText(3599), "0:59:59");
  EXPECT_EQ(TimeText(3600), "1:00:00");
  EXPECT_EQ(TimeText(100 * 3600 + 61), "100:01:01");
}

TEST(ExportStatus, TheTimeLeftIsEstimatedFromTheRowsDone)
{
  // The time left is the elapsed time times the rows to do over the rows done: 10000 ms for 512 of
  // 2048 rows gives 10000 * 1536 / 512 = 30000 ms. For 999 ms and 1 of 240 rows, 999 * 239 =
  // 238761 ms is cut to 238 s, or 0:03:58.
  struct Case {
    int64_t elapsedMs;
    int rows, side;
    bool stopping;
    const char *text;
  } cases[] = {
      {1500, 0, 2048, false, "0:00:01 elapsed"},                   // no row yet: no estimate
      {10000, 512, 2048, false, "0:00:10 elapsed, 0:00:30 left"},
      {999, 1, 240, false, "0:00:00 elapsed, 0:03:58 left"},
      {61000, 2048, 2048, false, "0:01:01 elapsed, 0:00:00 left"},
      {10000, 512, 2048, true, "Cancelling..."},
      {10000, 0, 2048, true, "Cancelling..."},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ExportRunningText(c.elapsedMs, c.rows, c.side, c.stopping), c.text) << c.elapsedMs << " " << c.rows;
  EXPECT_EQ(ExportProgressValue(0, 2048), 0);
  EXPECT_EQ(ExportProgressValue(1, 2048), 0);
  // The scale ends at 1000 and rounds down: 1023 * 1000 / 2048 is about 499.5.
  EXPECT_EQ(ExportProgressValue(1023, 2048), 499);
  EXPECT_EQ(ExportProgressValue(2048, 2048), 1000);
}

TEST(ExportStatus, TheEndSaysWhatWasWrittenWhatFailedOrThatNothingWas)
{
  EXPECT_EQ(ExportEndText(true, "", "/tmp/kovra.png"), "Written: /tmp/kovra.png");
  EXPECT_EQ(ExportEndText(true, "ignored", "/tmp/kovra.png"), "Written: /tmp/kovra.png");
  EXPECT_EQ(ExportEndText(false, "Could not write /tmp/kovra.png: No space.", "/tmp/kovra.png"),
            "Could not write /tmp/kovra.png: No space.");
  EXPECT_EQ(ExportEndText(false, "", "/tmp/kovra.png"), "Cancelled: no file was written.");
}

TEST(ExportChoice, TheFieldsMakeTheChoiceAndSmoothColoursAreTrueColours)
{
  // An antialias of 0 to 3 gives 1 to 4 samples. True colour follows from colours 0 or colouring
  // 1, so {3, 1, 1} has it although colours is 1.
  struct Case {
    int antialias, colouring, colours;
    int samples;
    bool smooth, trueColor;
  } cases[] = {
      {0, 0, 0, 1, false, true},
      {1, 0, 1, 2, false, false},
      {3, 1, 1, 4, true, true},
      {2, 1, 0, 3, true, true},
  };
  for (const Case &c : cases) {
    ExportChoice choice{};
    ASSERT_TRUE(ExportChoiceOf(4096, c.antialias, c.colouring, c.colours, "/tmp/a.png", choice));
    EXPECT_EQ(choice.side, 4096);
    EXPECT_EQ(choice.antialias, c.samples);
    EXPECT_EQ(choice.smooth, c.smooth);
    EXPECT_EQ(choice.trueColor, c.trueColor);
    EXPECT_STREQ(choice.path, "/tmp/a.png");
  }
}

TEST(ExportChoice, APathThatDoesNotFitLeavesTheChoiceAsItWas)
{
  ExportChoice choice{};
  ASSERT_TRUE(ExportChoiceOf(240, 0, 0, 0, "/old.png", choice));
  // MaxPath counts the terminator, so this is the longest path that fits.
  const std::string fits(MaxPath - 1, 'a');
  ASSERT_TRUE(ExportChoiceOf(300, 0, 0, 0, fits, choice));
  EXPECT_EQ(std::string(choice.path), fits);
  EXPECT_FALSE(ExportChoiceOf(500, 1, 1, 1, std::string(MaxPath, 'b'), choice));
  EXPECT_EQ(choice.side, 300);
  EXPECT_EQ(std::string(choice.path), fits);
}

} // namespace
