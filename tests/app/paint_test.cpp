// The paint handler: the notice while the main window is not in front, and
// rows that could not be drawn being drawn later.
#include "program_fixture.h"

namespace {

using PaintTest = ProgramTest;

TEST_F(PaintTest, InactiveWindowShowsTheNoticeAndLeavesTheFrameBuffer)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  ExpectedPicture picture;
  picture.Render(currentImage, 64);
  ASSERT_EQ(FirstRowDiffering(picture), 240);
  const int scanOuts = TestScanOutCount();
  uint32_t shown[240 * 320];
  TestReadScreen(shown);

  // Any message box makes the main window inactive: an unreadable file.
  recorder.chosenFile = folder.File("missing.kvf");
  Command(IDM_OPEN);
  TestPumpFor(0);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  const ShownBox &box = recorder.boxes[0];
  EXPECT_FALSE(box.ownerWasActive);
  EXPECT_EQ(box.noticePixel, 0u); // black behind the text
  EXPECT_TRUE(box.noticeHasYellow);
  // The frame buffer was not touched meanwhile.
  EXPECT_EQ(FirstRowDiffering(picture), 240);

  // Active again: the picture is back on screen.
  EXPECT_EQ(GetActiveWindow(), mainWindow);
  EXPECT_GT(TestScanOutCount(), scanOuts);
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
  first.Render(currentImage, 64);
  FractalView closer = MandelbrotView(64, Fixed32);
  closer.size = 1.0;
  OpenView(closer, "second.kvf");
  ExpectedPicture second;
  second.Render(currentImage, 64);
  ASSERT_EQ(FirstRowDiffering(second), 240);

  // The paint that Back makes at once finds no frame buffer; nothing in
  // the program invalidates the square again, yet the next paint draws it.
  TestFailBeginDraw(1);
  const int paints = TestPaintCount(mainWindow);
  ASSERT_TRUE(SendMessage(mainWindow, WM_COMMAND, IDM_BACK, 0) == 0);
  EXPECT_EQ(TestPaintCount(mainWindow), paints + 1);
  EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");
  EXPECT_EQ(FirstRowDiffering(second), 240); // nothing could be drawn
  TestPumpFor(0);
  EXPECT_EQ(TestPaintCount(mainWindow), paints + 2);
  EXPECT_EQ(FirstRowDiffering(first), 240);
}

TEST_F(PaintTest, StatusLineRepaintsAtEveryTextChange)
{
  ASSERT_TRUE(Start());
  const int paints = TestPaintCount(statusLine);
  SetStatusLineText("File successfully saved.");
  SetStatusLineText("File successfully saved.");
  EXPECT_EQ(TestPaintCount(statusLine), paints + 2);
  // A text too long for the line is cut at the inner rectangle: nothing is
  // drawn in the 9-pixel margin at the right or above and below the insets.
  const std::string longText(300, 'W');
  SetStatusLineText(longText.c_str());
  EXPECT_EQ(StatusText(), longText);
  Rect client;
  ASSERT_TRUE(GetClientRect(statusLine, client));
  Point origin = {0, 0};
  ASSERT_TRUE(ClientToScreen(statusLine, origin));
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
  EXPECT_EQ(TestPaintCount(statusLine), paints + 3);
}

} // namespace
