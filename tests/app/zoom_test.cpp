// Zooming from the main window: a square marked by stylus or moved by the
// cursor keys, the enlarged preview shown before the first new row.
#include "program_fixture.h"

#include <cstdio>

namespace {

using ZoomTest = ProgramTest;

bool FirstRowsDrawing(void *)
{
  unsigned percent = 0;
  return std::sscanf(StatusText().c_str(), "Drawing: %u%%", &percent) == 1 && percent >= 1;
}

// Screen row of client row y.
int ScreenRow(int clientRow) { return clientRow + 26; }

TEST_F(ZoomTest, StylusSquareZoomsWithThePreviewFirst)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  const FractalView whole = Program().currentView;

  // Drag from image (40, 30) to (100, 110): the square grows to the larger side.
  TestDrag(40, ScreenRow(28 + 30), 100, ScreenRow(28 + 110), 8);
  TestPumpFor(0);
  ASSERT_EQ(Program().selection.active, 1);
  EXPECT_EQ(Program().selection.x0, 40);
  EXPECT_EQ(Program().selection.y0, 28 + 30);
  EXPECT_TRUE(ButtonEnabled(IDM_ZOOM));
  // The outline is drawn in the selection colour (white by default).
  EXPECT_EQ(TestFrameBufferWord(40, 54 + 30), ColorToPixel(settings.ZSColor));
  const ZoomSelection marked = Program().selection;

  // The preview the Zoom command must show, from the stored picture.
  IterationImage preview = {};
  ASSERT_TRUE(QuickZoomPreview(Program().history, preview, marked.x0, marked.y0, marked.x1, marked.y1,
                               true, ZoomLayoutOf(Program().layout)));
  FractalView zoomed = whole;
  ZoomIntoSquare(marked, zoomed, ZoomLayoutOf(Program().layout));
  zoomed.maxIter = 3000; // slow enough to watch the rows come in
  UseOneWorker();         // one after the other
  Program().currentView.maxIter = 3000;
  Program().currentView.arithmetic = Floating;
  ExpectedPicture previewPicture;
  previewPicture.Render(preview, 3000);

  Command(IDM_ZOOM);
  ASSERT_TRUE(PumpUntil(FirstRowsDrawing, 60000));
  EXPECT_EQ(Program().selection.active, 0);
  EXPECT_EQ(Program().currentView.x0, zoomed.x0);
  EXPECT_EQ(Program().currentView.y0, zoomed.y0);
  EXPECT_EQ(Program().currentView.size, zoomed.size);
  // Rows not computed yet still show the enlarged old picture. Rows that come
  // fast may be shown several at once, each with its progress text, so the
  // text shown names a row at most two above the last one shown.
  unsigned percent = 0;
  ASSERT_EQ(std::sscanf(StatusText().c_str(), "Drawing: %u%%", &percent), 1);
  const int firstNotShown = static_cast<int>(((percent + 1) * 240 + 99) / 100) + 2;
  for (int row : {firstNotShown, 239}) {
    if (row <= 239) {
      EXPECT_TRUE(RowShows(previewPicture, row)) << row << " at " << percent << "%";
    }
  }

  ASSERT_TRUE(PumpUntil(TaskEnded, 300000));
  EXPECT_EQ(Program().history.count, 2);
  EXPECT_FALSE(ButtonEnabled(IDM_ZOOM));
  ExpectedPicture final;
  final.Render(Program().currentImage, 3000);
  EXPECT_EQ(FirstRowDiffering(final), 240);
}

TEST_F(ZoomTest, CursorKeysMoveTheSquareInsideTheImage)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  TestDrag(1, ScreenRow(28 + 1), 11, ScreenRow(28 + 11), 4);
  TestPumpFor(0);
  ASSERT_EQ(Program().selection.active, 1);
  const ZoomSelection start = Program().selection;

  struct KeyStep {
    uintptr_t key;
    int dx, dy;
  };
  // Left twice: the second is refused at the edge; up likewise.
  const KeyStep steps[] = {{VK_LEFT, -1, 0}, {VK_LEFT, 0, 0}, {VK_UP, 0, -1},
                           {VK_UP, 0, 0},    {VK_RIGHT, 1, 0}, {VK_DOWN, 0, 1}};
  int x = start.x0, y = start.y0;
  for (const KeyStep &step : steps) {
    TestPressKey(static_cast<uint32_t>(step.key));
    TestPumpFor(0);
    x += step.dx;
    y += step.dy;
    EXPECT_EQ(Program().selection.x0, x) << step.key;
    EXPECT_EQ(Program().selection.y0, y) << step.key;
    EXPECT_EQ(Program().selection.x1 - Program().selection.x0, start.x1 - start.x0);
    EXPECT_EQ(Program().selection.y1 - Program().selection.y0, start.y1 - start.y0);
  }
  // The outline follows the square on screen.
  EXPECT_EQ(TestFrameBufferWord(Program().selection.x0, 26 + Program().selection.y0), ColorToPixel(settings.ZSColor));

  const ZoomSelection moved = Program().selection;
  FractalView expected = Program().currentView;
  ZoomIntoSquare(moved, expected, ZoomLayoutOf(Program().layout));
  // The pass is fast: it may end in the round that starts it.
  SetStatusLineText(Program(), "");
  Command(IDM_ZOOM);
  ASSERT_TRUE(PumpUntil(TypeShown));
  EXPECT_EQ(Program().currentView.x0, expected.x0);
  EXPECT_EQ(Program().currentView.y0, expected.y0);
  EXPECT_EQ(Program().currentView.size, expected.size);
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_EQ(Program().history.count, 2);

  // Without a selection, Left steps back and Right forward.
  TestPressKey(VK_LEFT);
  TestPumpFor(0);
  EXPECT_EQ(Program().history.current, Program().history.oldest);
  TestPressKey(VK_UP);
  TestPumpFor(0);
  EXPECT_EQ(Program().history.current, Program().history.oldest);
  TestPressKey(VK_RIGHT);
  TestPumpFor(0);
  EXPECT_EQ(Program().history.current, Program().history.newest);
}

TEST_F(ZoomTest, DoubleTapDropsTheSquareAndZoomThenDoesNothingNew)
{
  ASSERT_TRUE(Start());
  // Before any view a tap does nothing at all.
  TestTap(100, 120);
  TestPumpFor(0);
  EXPECT_EQ(Program().selection.active, 0);
  OpenView(MandelbrotView(64, Fixed32));
  // Zoom before any square was ever marked does nothing.
  const FractalView whole = Program().currentView;
  SendMessage(Program().mainWindow, WM_COMMAND, IDM_ZOOM, 0);
  TestPumpFor(0);
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_EQ(Program().currentView.size, whole.size);
  EXPECT_EQ(Program().history.count, 1);

  TestTap(100, 120);
  TestPumpFor(0);
  EXPECT_EQ(Program().selection.active, 1);
  EXPECT_TRUE(ButtonEnabled(IDM_ZOOM));
  TestDoubleTap(100, 120);
  TestPumpFor(0);
  EXPECT_EQ(Program().selection.active, 0);
  EXPECT_FALSE(ButtonEnabled(IDM_ZOOM));
  ExpectedPicture picture;
  picture.Render(Program().currentImage, 64);
  EXPECT_EQ(FirstRowDiffering(picture), 240);
}

} // namespace
