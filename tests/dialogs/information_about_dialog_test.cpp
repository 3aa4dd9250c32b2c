/*
 * Opens the information and about dialogs as a user would and checks the text, links, keys and
 * scrolling met there. A test first assigns `script`, a callback that gets the open dialog's
 * handle, and then calls the dialog function, which returns once the script has ended the dialog.
 * The lambdas capture nothing, so what they see travels through statics and the two globals here,
 * and the test body checks these after the call. Message boxes and help addresses that the dialog
 * brings up are read back from `record`.
 */
#include "dialog_fixture.h"

#include "dialogs/about_texts.h"

namespace {

class InformationDialogTest : public DialogTest {};
class AboutDialogTest : public DialogTest {};

std::string seenText;
bool viewerFocused;

// Gives the first `pixels` points the same count and the rest zero, so the image's total is count
// * pixels: 25 * 40000 = 1000000.
void FillImage(uint16_t count, int pixels)
{
  for (int i = 0; i < ImagePixels; i++)
    Program().currentImage.counts[i] = i < pixels ? count : 0;
}

TEST_F(InformationDialogTest, ShowsTimeAndRatesOfTheLastCalculation)
{
  // At 2000 ms the rates are 1000000 / 2 = 500000 iterations and 57600 / 2 = 28800 pixels, so the
  // points with a zero count are included. At 83456 ms the quotients 11982.4 and 690.2 lose their
  // fractions, and the time is cut to .45, not rounded to .46. A time of zero has no rate and
  // shows a dash.
  struct Case {
    uint32_t calcTime;
    const char *time, *iterationRate, *pixelRate;
  } cases[] = {
    {2000, "0:00:02.00", "Iter./sec: 500000", "Pixels/sec: 28800"},
    {83456, "0:01:23.45", "Iter./sec: 11982", "Pixels/sec: 690"},
    {0, "0:00:00.00", "Iter./sec: -", "Pixels/sec: -"},
  };
  for (const Case &c : cases) {
    Program().currentView = FractalView{};
    Program().currentView.type = Julia;
    Program().currentView.x0 = -2.0;
    Program().currentView.y0 = -2.0;
    Program().currentView.size = 4.0;
    Program().currentView.paramRe = -0.7;
    Program().currentView.paramIm = 0.3;
    Program().currentView.calcTime = c.calcTime;
    FillImage(25, 40000); // 1000000 iterations
    script = [](WindowHandle dialog, int) {
      seenText = HtmlText(dialog);
      viewerFocused = TestDialogFocus(dialog) == GetDlgItem(dialog, IDC_HTML);
      EXPECT_TRUE(TestPressOkButton());
      Pump();
    };
    EXPECT_EQ(InformationDialog(nullptr, Program()), IDOK);
    EXPECT_TRUE(viewerFocused);
    EXPECT_NE(seenText.find("Fractal: Julia"), std::string::npos) << seenText;
    EXPECT_NE(seenText.find("Re(c): -0.7"), std::string::npos);
    EXPECT_NE(seenText.find("Im(c): 0.3"), std::string::npos);
    EXPECT_NE(seenText.find(std::string("Calc. time: ") + c.time), std::string::npos) << seenText;
    EXPECT_NE(seenText.find("Iterations: 1000000"), std::string::npos);
    EXPECT_NE(seenText.find(c.iterationRate), std::string::npos) << seenText;
    EXPECT_NE(seenText.find(c.pixelRate), std::string::npos) << seenText;
  }
}

TEST_F(InformationDialogTest, OnlyOkEndsItAndHelpOpensItsTopic)
{
  Program().currentView.type = Mandelbrot;
  Program().currentView.size = 4.0;
  static bool openAfterEscape;
  script = [](WindowHandle dialog, int) {
    // Escape is the cancel command, which this dialog ignores.
    TestPressKey(VK_ESCAPE);
    Pump();
    openAfterEscape = !TestDialogEnded(dialog);
    TestPressKey(TestKeyF1);
    Pump();
    TestPressOkButton();
    Pump();
  };
  EXPECT_EQ(InformationDialog(nullptr, Program()), IDOK);
  EXPECT_TRUE(openAfterEscape);
  // One entry, from F1; Escape must not have opened help.
  ASSERT_EQ(record.helpUrls.size(), 1u);
  EXPECT_NE(record.helpUrls[0].find("kovra.htm#info"), std::string::npos);
}

TEST_F(AboutDialogTest, EachTapOnTheMailLinkBringsUpTheBoxOnce)
{
  static bool stillOpen;
  static std::string labels;
  script = [](WindowHandle dialog, int) {
    WindowHandle viewer = GetDlgItem(dialog, IDC_HTML);
    ASSERT_TRUE(TestTapHtmlLink(viewer));
    Pump();
    ASSERT_TRUE(TestTapHtmlLink(viewer));
    Pump();
    // The dialog has to be open and also active again, which shows that the boxes gave control
    // back to it.
    stillOpen = !TestDialogEnded(dialog) && GetActiveWindow() == dialog;
    seenText = HtmlText(dialog);
    TestPressOkButton();
    Pump();
  };
  EXPECT_EQ(AboutDialog(nullptr, Program()), IDOK);
  // Two taps, two boxes: a link acting on both press and release would give four, one that works a
  // single time would give one.
  ASSERT_EQ(record.boxes.size(), 2u);
  for (const ShownBox &box : record.boxes) {
    EXPECT_EQ(box.text, "Please let me know what you think of this program...");
    EXPECT_EQ(box.caption, "E-mail me!");
    EXPECT_EQ(box.flags, MB_ICONEXCLAMATION | MB_OK);
  }
  EXPECT_TRUE(stillOpen);
  EXPECT_NE(seenText.find("License conditions:"), std::string::npos);
  EXPECT_NE(seenText.find("THE SOFTWARE IS PROVIDED \"AS IS\""), std::string::npos);
}

TEST_F(AboutDialogTest, LicenceScrollsInsideItsViewerAndTheHeadStays)
{
  static int before, after, maximum, afterBar;
  static uint32_t headBefore[240 * 80], headAfter[240 * 80];
  static bool tapOutsideLinkIsQuiet;
  script = [](WindowHandle dialog, int) {
    WindowHandle viewer = GetDlgItem(dialog, IDC_HTML);
    Pump();
    // Copies the strip of 240 x 80 pixels from row 26 down, which holds the head, to compare it
    // after the scrolling.
    for (int y = 0; y < 80; y++)
      for (int x = 0; x < 240; x++)
        headBefore[y * 240 + x] = TestScreenPixel(x, 26 + y);
    TestHtmlScroll(viewer, before, maximum);
    Rect r;
    // The rectangle is in screen coordinates, as the drag and the taps below need it.
    GetWindowRect(viewer, r);
    // Drag the page up with the stylus.
    TestDrag((r.left + r.right) / 2 - 20, r.bottom - 10, (r.left + r.right) / 2 - 20, r.top + 10, 8);
    Pump();
    TestHtmlScroll(viewer, after, maximum);
    for (int y = 0; y < 80; y++)
      for (int x = 0; x < 240; x++)
        headAfter[y * 240 + x] = TestScreenPixel(x, 26 + y);
    // A tap on the scroll bar below its handle pages down.
    TestTap(r.right - 4, r.bottom - 6);
    Pump();
    TestHtmlScroll(viewer, afterBar, maximum);
    // A tap on plain text is no link.
    TestTap(r.left + 20, r.bottom - 20);
    Pump();
    tapOutsideLinkIsQuiet = record.boxes.empty();
    TestPressOkButton();
    Pump();
  };
  EXPECT_EQ(AboutDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(before, 0);
  // A maximum of zero would mean that the whole text fits, and the scrolling checks would then say
  // nothing.
  EXPECT_GT(maximum, 0);
  EXPECT_GT(after, 0);
  EXPECT_GT(afterBar, after);
  EXPECT_TRUE(tapOutsideLinkIsQuiet);
  EXPECT_EQ(std::memcmp(headBefore, headAfter, sizeof headBefore), 0);
}

} // namespace
