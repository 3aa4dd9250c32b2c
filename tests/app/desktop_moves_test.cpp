// Moving around with the desktop's pointer and keys, through the real
// window: the wheel zooms about the pointer, a right or middle drag and Shift
// with an arrow pan, Ctrl+click and J open the Julia set of a point and go
// back, Ctrl+C and Ctrl+V copy and paste a location.
#include "program_fixture.h"

#include <QtCore/qnamespace.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/view_moves.h"
#include "platform/qt_testing/dialog_test_driver.h"
#include "platform/qt_testing/desktop_test_driver.h"
#include "store/location_text.h"

namespace {

class DesktopMovesTest : public ProgramTest {
protected:
  // The view as a new start computes it: through Open of a file.
  struct Picture OpenedPicture(const FractalView &view, const char *name);
};

// Screen row of image row r.
int Row(int r) { return 54 + r; }

// The history is the task's while it runs: it is read only once no task is
// there (the task's last push comes before its end is handled).
int countWanted = 0;
bool HistoryReached(void *) { return TaskEnded(nullptr) && Program().history.count == countWanted; }

bool PumpToCount(int count, int timeoutMs = 30000)
{
  countWanted = count;
  return PumpUntil(HistoryReached, timeoutMs);
}

struct Picture {
  uint16_t counts[ImagePixels];
};

Picture Shown()
{
  Picture p;
  std::memcpy(p.counts, Program().currentImage.counts, sizeof p.counts);
  return p;
}

bool SamePicture(const Picture &a, const Picture &b) { return std::memcmp(a.counts, b.counts, sizeof a.counts) == 0; }

Picture DesktopMovesTest::OpenedPicture(const FractalView &view, const char *name)
{
  OpenView(view, name);
  return Shown();
}

TEST_F(DesktopMovesTest, WheelNotchesZoomAboutThePointerWhichStaysInPlace)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  const FractalView whole = Program().currentView;
  double re = 0, im = 0;
  PointOfPixel(whole, 60, 100, 240, re, im);

  // Two notches in quick succession: one view, four times closer.
  TestWheel(60, Row(100), 120);
  TestWheel(60, Row(100), 120);
  ASSERT_TRUE(PumpToCount(2));
  EXPECT_EQ(Program().currentView.size, whole.size / 4);
  double reAfter = 0, imAfter = 0;
  PointOfPixel(Program().currentView, 60, 100, 240, reAfter, imAfter);
  const double pitch = Program().currentView.size / 240;
  EXPECT_NEAR(reAfter, re, pitch * 1e-9);
  EXPECT_NEAR(imAfter, im, pitch * 1e-9);
  EXPECT_EQ(Program().currentView.maxIter, 64u);
  EXPECT_EQ(Program().currentView.type, Mandelbrot);
  const FractalView closer = Program().currentView;
  const Picture zoomed = Shown();

  // A high-resolution wheel: four turns of a quarter notch are one notch.
  for (int i = 0; i < 4; i++)
    TestWheel(60, Row(100), 30);
  ASSERT_TRUE(PumpToCount(3));
  EXPECT_EQ(Program().currentView.size, whole.size / 8);

  // Towards the user: out again, about the same point.
  TestWheel(60, Row(100), -120);
  ASSERT_TRUE(PumpToCount(4));
  EXPECT_EQ(Program().currentView.size, closer.size);
  PointOfPixel(Program().currentView, 60, 100, 240, reAfter, imAfter);
  EXPECT_NEAR(reAfter, re, pitch * 1e-9);

  // What was computed is the view itself, as Open computes it.
  FractalView again = closer;
  again.calcTime = 0;
  EXPECT_TRUE(SamePicture(zoomed, OpenedPicture(again, "closer.kvf")));
  EXPECT_EQ(Program().history.count, 5);
  EXPECT_TRUE(recorder.boxes.empty());
}

bool FirstRowsDrawing(void *)
{
  unsigned percent = 0;
  return std::sscanf(StatusText().c_str(), "Drawing: %u%%", &percent) == 1 && percent >= 1;
}

// Zooming out shows the old picture shrunk into its place at once, and
// nothing (count 0) around it until the rows arrive.
TEST_F(DesktopMovesTest, WheelOutShowsTheOldPictureShrunkFirst)
{
  ASSERT_TRUE(Start());
  FractalView view = MandelbrotView(3000, Floating);
  view.x0 = -1.0;
  view.y0 = -0.5;
  view.size = 1.0;
  OpenView(view);
  IterationImage expected = {};
  MappedPreview(Program().history.images[Program().history.current], expected, ZoomPreviewMap(120, 120, -1), true, 240);
  ExpectedPicture preview;
  preview.Render(expected, 3000);
  UseOneWorker();
  TestWheel(120, Row(120), -120);
  ASSERT_TRUE(PumpUntil(FirstRowsDrawing, 60000));
  EXPECT_EQ(Program().currentView.size, 2.0);
  // The bottom rows: the lower half of the shrunk picture, then zeros.
  for (int row : {200, 239})
    EXPECT_TRUE(RowShows(preview, row)) << row;
  EXPECT_EQ(expected.counts[239 * 240 + 120], 0);
  EXPECT_NE(expected.counts[150 * 240 + 120], 0);
  ASSERT_TRUE(PumpUntil(TaskEnded, 300000));
  EXPECT_EQ(Program().history.count, 2);
}

TEST_F(DesktopMovesTest, DragsWithTheOtherButtonsAndShiftArrowsPan)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  const FractalView whole = Program().currentView;
  const double s = whole.size;

  // The picture follows the pointer: 30 columns right, 20 rows up.
  TestOtherButtonDrag(true, 100, Row(100), 130, Row(80), 5);
  ASSERT_TRUE(PumpToCount(2));
  EXPECT_EQ(Program().currentView.x0, whole.x0 - (30 * s) / 240);
  EXPECT_EQ(Program().currentView.y0, whole.y0 - (-20 * s) / 240);
  EXPECT_EQ(Program().currentView.size, s);
  const FractalView moved = Program().currentView;
  const Picture panned = Shown();
  // The columns that were on the picture before have the same counts.
  EXPECT_EQ(panned.counts[100 * 240 + 130], Program().history.images[0].counts[120 * 240 + 100]);

  // The middle button as well; a drag that ends where it started changes
  // nothing and shows the picture as it was.
  TestOtherButtonDrag(false, 50, Row(50), 50, Row(90), 4);
  ASSERT_TRUE(PumpToCount(3));
  EXPECT_EQ(Program().currentView.y0, moved.y0 - (40 * s) / 240);
  const Picture third = Shown();
  TestOtherButtonDrag(true, 80, Row(50), 80, Row(50), 2);
  TestPumpFor(300);
  EXPECT_EQ(Program().history.count, 3);
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_TRUE(SamePicture(Shown(), third));
  TestOtherButtonDrag(false, 50, Row(50), 70, Row(50), 4);
  ASSERT_TRUE(PumpToCount(4));

  // Shift with an arrow: a quarter of the picture; the plain arrow still
  // steps back as it always did.
  const FractalView beforeKeys = Program().currentView;
  TestPressDesktopKeys(Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_TRUE(PumpToCount(5));
  EXPECT_EQ(Program().currentView.x0, beforeKeys.x0 - (60 * s) / 240);
  EXPECT_EQ(Program().currentView.y0, beforeKeys.y0);
  TestPressDesktopKeys(Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_TRUE(PumpToCount(6));
  EXPECT_EQ(Program().currentView.y0, beforeKeys.y0 - (-60 * s) / 240);
  TestPressDesktopKeys(Qt::Key_Left, Qt::NoModifier);
  TestPumpFor(0);
  EXPECT_EQ(Program().history.count, 6);
  EXPECT_EQ(Program().history.current, 4);

  FractalView again = moved;
  again.calcTime = 0;
  EXPECT_TRUE(SamePicture(panned, OpenedPicture(again, "moved.kvf")));
}

TEST_F(DesktopMovesTest, ControlClickOpensTheJuliaSetOfThePointAndComesBack)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  const FractalView whole = Program().currentView;

  TestControlClick(150, Row(120));
  ASSERT_TRUE(PumpToCount(2));
  FractalView julia = {};
  julia.type = Julia;
  julia.x0 = -2;
  julia.y0 = -2;
  julia.size = 4;
  PointOfPixel(whole, 150, 120, 240, julia.paramRe, julia.paramIm);
  julia.maxIter = 64;
  julia.arithmetic = Fixed32;
  EXPECT_EQ(Program().currentView.type, Julia);
  EXPECT_EQ(Program().currentView.paramRe, julia.paramRe);
  EXPECT_EQ(Program().currentView.paramIm, julia.paramIm);
  EXPECT_EQ(Program().currentView.x0, -2.0);
  EXPECT_EQ(Program().currentView.size, 4.0);
  EXPECT_EQ(Program().currentView.maxIter, 64u);
  EXPECT_EQ(Program().currentView.arithmetic, Fixed32);
  EXPECT_FALSE(Program().selection.active);
  const Picture fromPoint = Shown();
  EXPECT_TRUE(SamePicture(fromPoint, OpenedPicture(julia, "julia.kvf")));
  ASSERT_EQ(Program().history.count, 3);

  // Back on the Julia set (any view of it): to the Mandelbrot view it was
  // left from, which is still in the history; nothing is computed.
  TestControlClick(10, Row(10));
  TestPumpFor(0);
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_EQ(Program().history.count, 3);
  EXPECT_EQ(Program().history.current, 0);
  EXPECT_EQ(Program().currentView.type, Mandelbrot);
  EXPECT_EQ(Program().currentView.x0, whole.x0);
  EXPECT_EQ(Program().currentView.size, whole.size);

  // J with a zoom square takes its centre; without one it does nothing.
  TestPressDesktopKeys(Qt::Key_J, Qt::NoModifier);
  TestPumpFor(200);
  EXPECT_EQ(Program().history.count, 3);
  TestDrag(100, Row(100), 110, Row(110), 2);
  TestPumpFor(0);
  ASSERT_TRUE(Program().selection.active);
  TestPressDesktopKeys(Qt::Key_J, Qt::NoModifier);
  ASSERT_TRUE(PumpToCount(2)); // the newer entries after the current one went
  double re = 0, im = 0;
  PointOfPixel(whole, 105, 105, 240, re, im);
  EXPECT_EQ(Program().currentView.type, Julia);
  EXPECT_EQ(Program().currentView.paramRe, re);
  EXPECT_EQ(Program().currentView.paramIm, im);
}

TEST_F(DesktopMovesTest, JuliaAtAPointOfTheOtherTypes)
{
  ASSERT_TRUE(Start());
  // A Julia-kind view opened without a Mandelbrot-kind one behind it goes to
  // its twin's default view.
  FractalView manowarJ = MandelbrotView(40, Fixed32);
  manowarJ.type = ManowarJ;
  manowarJ.paramRe = 0.1;
  OpenView(manowarJ);
  TestControlClick(120, Row(120));
  ASSERT_TRUE(PumpToCount(2));
  EXPECT_EQ(Program().currentView.type, Manowar);
  EXPECT_EQ(Program().currentView.x0, -2.0);
  EXPECT_EQ(Program().currentView.y0, -2.0);
  EXPECT_EQ(Program().currentView.size, 4.0);
  EXPECT_EQ(Program().currentView.paramRe, 0.0);
  EXPECT_EQ(Program().currentView.maxIter, 40u);

  TestControlClick(60, Row(60));
  ASSERT_TRUE(PumpToCount(3));
  EXPECT_EQ(Program().currentView.type, ManowarJ);

  // Barnsley M1 has Barnsley J1; Julia4 and Spider have no twin.
  FractalView barnsley = MandelbrotView(40, Fixed32);
  barnsley.type = BarnsleyM1;
  OpenView(barnsley, "barnsley.kvf");
  TestControlClick(60, Row(60));
  ASSERT_TRUE(PumpToCount(5));
  EXPECT_EQ(Program().currentView.type, BarnsleyJ1);
  for (int32_t type : {Julia4, Spider}) {
    FractalView alone = MandelbrotView(40, Fixed32);
    alone.type = type;
    OpenView(alone, "alone.kvf");
    const int count = Program().history.count;
    TestControlClick(60, Row(60));
    TestPumpFor(300);
    EXPECT_FALSE(TaskRunning(Program()));
    EXPECT_EQ(Program().history.count, count);
    EXPECT_EQ(Program().currentView.type, type);
  }
  // A Ctrl+click starts no zoom square.
  EXPECT_FALSE(Program().selection.active);
  EXPECT_FALSE(ButtonEnabled(IDM_ZOOM));
}

std::string Clipboard()
{
  char text[1024] = {};
  TestClipboardText(text, sizeof text);
  return text;
}

TEST_F(DesktopMovesTest, CopiedLocationPastesAsTheSameView)
{
  ASSERT_TRUE(Start());
  FractalView deep = MandelbrotView(500, Fixed64);
  deep.x0 = -0.7453;
  deep.y0 = -0.1127;
  deep.size = 6.5e-4;
  OpenView(deep, "deep.kvf");
  const Picture deepPicture = Shown();

  TestPressDesktopKeys(Qt::Key_C, Qt::ControlModifier);
  TestPumpFor(0);
  char line[LocationTextSize];
  ASSERT_TRUE(FormatLocationText(Program().currentView, line, sizeof line));
  EXPECT_EQ(Clipboard(), line);
  EXPECT_EQ(StatusText(), "Location copied.");

  OpenView(MandelbrotView(64, Fixed32));
  TestPressDesktopKeys(Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(PumpToCount(3));
  EXPECT_EQ(Program().currentView.x0, deep.x0);
  EXPECT_EQ(Program().currentView.y0, deep.y0);
  EXPECT_EQ(Program().currentView.size, deep.size);
  EXPECT_EQ(Program().currentView.arithmetic, Fixed64);
  EXPECT_EQ(Program().currentView.maxIter, 500u);
  EXPECT_TRUE(SamePicture(Shown(), deepPicture));
  EXPECT_TRUE(recorder.boxes.empty());

  // A text that is no location says why, and nothing changes.
  const FractalView shown = Program().currentView;
  for (const char *bad : {"hello", "kovra type=Mandelbrot size=0", ""}) {
    SCOPED_TRACE(bad);
    TestSetClipboardText(bad);
    recorder.boxes.clear();
    TestPressDesktopKeys(Qt::Key_V, Qt::ControlModifier);
    TestPumpFor(200);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_NE(recorder.boxes[0].text.find("location"), std::string::npos) << recorder.boxes[0].text;
    EXPECT_EQ(recorder.boxes[0].flags, MB_ERRORBOX);
    EXPECT_FALSE(TaskRunning(Program()));
    EXPECT_EQ(Program().history.count, 3);
    EXPECT_EQ(std::memcmp(&Program().currentView, &shown, sizeof shown), 0);
  }
}

// While a task runs the pointer and the keys of the desktop do nothing, as
// the stylus does nothing.
TEST_F(DesktopMovesTest, IgnoredWhileATaskRuns)
{
  UseOneWorker();
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  TestSetClipboardText("kovra type=Julia format=fixed32 limit=64 x0=-2 y0=-2 size=4 re=0 im=0");
  Program().currentView = LongView();
  Command(IDM_RECALC);
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  const FractalView running = Program().currentView;
  TestWheel(100, Row(100), 240);
  TestOtherButtonDrag(true, 100, Row(100), 140, Row(120), 3);
  TestControlClick(100, Row(100));
  TestPressDesktopKeys(Qt::Key_Left, Qt::ShiftModifier);
  TestPressDesktopKeys(Qt::Key_V, Qt::ControlModifier);
  TestPumpFor(400);
  EXPECT_TRUE(TaskRunning(Program()));
  EXPECT_EQ(std::memcmp(&Program().currentView, &running, sizeof running), 0);
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded));
  TestPumpFor(300);
  EXPECT_EQ(Program().history.count, 1);
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_TRUE(recorder.boxes.empty());
}

} // namespace
