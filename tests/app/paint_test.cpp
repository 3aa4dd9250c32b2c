// The paint handler: the notice while the main window is not in front, and
// rows that could not be drawn being drawn later.
#include "program_fixture.h"

namespace {

using PaintTest = ProgramTest;

// Another program taking the desktop makes the window inactive: the notice
// is shown and the frame buffer left alone until the program is back.
TEST_F(PaintTest, InactiveWindowShowsTheNoticeAndLeavesTheFrameBuffer)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  ExpectedPicture picture;
  picture.Render(Program().currentImage, 64);
  ASSERT_EQ(FirstRowDiffering(picture), 240);
  const int scanOuts = TestScanOutCount();
  uint32_t shown[240 * 320];
  TestReadScreen(shown);

  TestDesktopApplicationActive(false);
  TestPumpFor(0);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(TestScreenPixel(120, 240), 0u); // black behind the text
  bool yellow = false;
  for (int y = 54; y < 90 && !yellow; ++y)
    for (int x = 0; x < 240 && !yellow; ++x)
      yellow = TestScreenPixel(x, y) == 0x0000FFFFu;
  EXPECT_TRUE(yellow);
  // The frame buffer is not touched meanwhile.
  EXPECT_EQ(FirstRowDiffering(picture), 240);

  // Back: the picture is on screen again.
  TestDesktopApplicationActive(true);
  TestPumpFor(0);
  EXPECT_EQ(GetActiveWindow(), Program().mainWindow);
  EXPECT_GT(TestScanOutCount(), scanOuts);
  uint32_t again[240 * 320];
  TestReadScreen(again);
  for (int y = 54; y < 294; ++y)
    ASSERT_EQ(std::memcmp(shown + y * 240, again + y * 240, 240 * sizeof(uint32_t)), 0) << y;
}

// The program's own message boxes and file choosers are no other program:
// the picture stays on screen behind them.
TEST_F(PaintTest, PictureStaysBehindTheProgramsOwnBoxesAndChoosers)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  uint32_t shown[240 * 320];
  TestReadScreen(shown);

  recorder.chosenFile = folder.File("missing.kvf");
  Command(IDM_OPEN);
  TestPumpFor(0);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  const ShownBox &box = recorder.boxes[0];
  EXPECT_TRUE(box.ownerWasActive);
  EXPECT_FALSE(box.noticeHasYellow);
  EXPECT_EQ(box.noticePixel, shown[240 * 240 + 120]);
  uint32_t again[240 * 320];
  TestReadScreen(again);
  for (int y = 54; y < 294; ++y)
    ASSERT_EQ(std::memcmp(shown + y * 240, again + y * 240, 240 * sizeof(uint32_t)), 0) << y;
}

TEST_F(PaintTest, RowsThatFoundNoFrameBufferAreDrawnLater)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  ExpectedPicture first;
  first.Render(Program().currentImage, 64);
  FractalView closer = MandelbrotView(64, Fixed32);
  closer.size = 1.0;
  OpenView(closer, "second.kvf");
  ExpectedPicture second;
  second.Render(Program().currentImage, 64);
  ASSERT_EQ(FirstRowDiffering(second), 240);

  // The paint that Back makes at once finds no frame buffer; nothing in
  // the program invalidates the square again, yet the next paint draws it.
  TestFailBeginDraw(1);
  const int paints = TestPaintCount(Program().mainWindow);
  ASSERT_TRUE(SendMessage(Program().mainWindow, WM_COMMAND, IDM_BACK, 0) == 0);
  EXPECT_EQ(TestPaintCount(Program().mainWindow), paints + 1);
  EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");
  EXPECT_EQ(FirstRowDiffering(second), 240); // nothing could be drawn
  TestPumpFor(0);
  EXPECT_EQ(TestPaintCount(Program().mainWindow), paints + 2);
  EXPECT_EQ(FirstRowDiffering(first), 240);
}

TEST_F(PaintTest, StatusLineRepaintsAtEveryTextChange)
{
  ASSERT_TRUE(Start());
  const int paints = TestPaintCount(Program().statusLine);
  SetStatusLineText(Program(), "File successfully saved.");
  SetStatusLineText(Program(), "File successfully saved.");
  EXPECT_EQ(TestPaintCount(Program().statusLine), paints + 2);
  // A text too long for the line is cut at the inner rectangle: nothing is
  // drawn in the 9-pixel margin at the right or above and below the insets.
  const std::string longText(300, 'W');
  SetStatusLineText(Program(), longText.c_str());
  EXPECT_EQ(StatusText(), longText);
  Rect client;
  ASSERT_TRUE(GetClientRect(Program().statusLine, client));
  Point origin = {0, 0};
  ASSERT_TRUE(ClientToScreen(Program().statusLine, origin));
  const uint32_t background = GetSysColor(COLOR_BACKGROUND);
  int textPixels = 0, outside = 0;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) {
      if (TestScreenPixel(origin.x + x, origin.y + y) == background)
        continue;
      const bool inner = x >= 9 && x < client.right - 9 && y >= 4 && y < client.bottom - 4;
      (inner ? textPixels : outside)++;
    }
  EXPECT_GT(textPixels, 100);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(TestPaintCount(Program().statusLine), paints + 3);
}

} // namespace
