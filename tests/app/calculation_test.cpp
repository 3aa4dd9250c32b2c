// Calculations started from the main window: Open, Back and Forward,
// Recalculate, Cancel, and a start that cannot make its thread.
#include "program_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "app/calculation_host.h"
#include "app/menu_bar.h"
#include "platform/threads.h"

namespace {

using CalculationTest = ProgramTest;

struct Progress {
  int percent = -1;
  bool sawDrawing = false;
};

// Stops pumping once the pass is a third of the way down.
bool ThirdDrawn(void *context)
{
  Progress *progress = static_cast<Progress *>(context);
  unsigned percent = 0;
  if (std::sscanf(StatusText().c_str(), "Drawing: %u%%", &percent) != 1)
    return false;
  progress->sawDrawing = true;
  progress->percent = static_cast<int>(percent);
  return percent >= 30;
}

TEST_F(CalculationTest, OpenComputesRowByRowAndEndsWithTheType)
{
  ASSERT_TRUE(Start());
  const FractalView view = MandelbrotView();
  const std::string path = folder.File("whole.kvf");
  ASSERT_TRUE(SaveFractalFile(nullptr, path.c_str(), view, nullptr));
  recorder.chosenFile = path;
  const int paintsBefore = TestPaintCount(Program().mainWindow);
  const int beepsBefore = TestBeepCount();
  // One worker, slower per row than the GUI's hand-over: the pumping below
  // comes back between rows and finds the pass in the middle, rather than
  // handing over a whole image that many workers computed ahead.
  setenv("KOVRA_THREADS", "1", 1);

  Command(IDM_OPEN);
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  ASSERT_EQ(recorder.choosers.size(), 1u);
  EXPECT_FALSE(recorder.choosers[0].save);
  EXPECT_EQ(recorder.choosers[0].title, "Open File");
  EXPECT_EQ(recorder.choosers[0].filterName, "Kovra (*.kvf)");
  EXPECT_EQ(recorder.choosers[0].filterPattern, "*.kvf");
  EXPECT_EQ(recorder.choosers[0].flags, OFN_HIDEREADONLY);
  EXPECT_EQ(recorder.choosers[0].fileNameSize, 260u);

  // While the pass runs only Cancel is offered.
  bool enabled = false;
  EXPECT_FALSE(TestToolbarButtonEnabled(IDM_NEW, enabled));
  EXPECT_TRUE(TestToolbarButtonEnabled(IDM_CANCEL, enabled) && enabled);

  Progress progress;
  ASSERT_TRUE(PumpUntil(ThirdDrawn, 60000, &progress));
  // The rows above the one in progress are on screen, the last still shows
  // the picture from before (all zero counts).
  IterationImage before = {};
  ExpectedPicture old;
  old.Render(before, view.maxIter);
  const int rowInProgress = progress.percent * 240 / 100;
  EXPECT_TRUE(RowShows(old, 239));
  ExpectedPicture partial;
  partial.Render(Program().currentImage, view.maxIter);
  EXPECT_GE(FirstRowDiffering(partial), rowInProgress - 3);

  ASSERT_TRUE(PumpUntil(TaskEnded, 120000));
  EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");
  ExpectedPicture final;
  final.Render(Program().currentImage, view.maxIter);
  EXPECT_EQ(FirstRowDiffering(final), 240);
  EXPECT_GE(TestPaintCount(Program().mainWindow) - paintsBefore, 240);
  EXPECT_EQ(TestBeepCount() - beepsBefore, 1);
  EXPECT_EQ(Program().history.count, 1);
  EXPECT_EQ(Program().currentView.x0, view.x0);
  EXPECT_EQ(Program().currentView.maxIter, view.maxIter);

  EXPECT_EQ(TestShownMenuBarId(), 103);
  for (uint32_t command : {IDM_NEW, IDM_OPEN, IDM_SAVE, IDM_INFO, IDM_RECALC})
    EXPECT_TRUE(ButtonEnabled(command)) << command;
  for (uint32_t command : {IDM_BACK, IDM_FORWARD, IDM_ZOOM})
    EXPECT_FALSE(ButtonEnabled(command)) << command;
  bool slideshow = true;
  ASSERT_TRUE(TestMenuItemEnabled(IDM_SLIDESHOW, slideshow));
  EXPECT_FALSE(slideshow);
  unsetenv("KOVRA_THREADS");
}

// KOVRA_THREADS sets the workers of the pass; the picture is the same with
// any number of them, and with a value that means nothing.
TEST_F(CalculationTest, AnyNumberOfWorkersGivesTheSamePicture)
{
  ASSERT_TRUE(Start());
  FractalView view = MandelbrotView(300, Fixed64);
  view.x0 = -0.8;
  view.y0 = -0.3;
  view.size = 0.5;
  std::vector<uint16_t> first;
  for (const char *threads : {"1", "2", "16", "", "lots"}) {
    setenv("KOVRA_THREADS", threads, 1);
    OpenView(view);
    EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot") << threads;
    ExpectedPicture picture;
    picture.Render(Program().currentImage, view.maxIter);
    EXPECT_EQ(FirstRowDiffering(picture), 240) << threads;
    const std::vector<uint16_t> counts(Program().currentImage.counts, Program().currentImage.counts + ImagePixels);
    if (first.empty())
      first = counts;
    EXPECT_TRUE(counts == first) << "KOVRA_THREADS=" << threads;
  }
  unsetenv("KOVRA_THREADS");
}

// Rows handed over together are each shown from the counts of the hand-over
// (the pass reuses its buffers as soon as the call returns), with the texts
// in order.
TEST_F(CalculationTest, RowsHandedOverTogetherAreShownAsHandedOver)
{
  ASSERT_TRUE(Start());
  std::memset(Program().currentImage.counts, 0, sizeof Program().currentImage.counts);
  const int rows = 7;
  std::vector<uint16_t> reused(static_cast<size_t>(rows) * Program().layout.ImageSide);
  char texts[rows][32];
  const char *nextProgress[rows];
  for (int j = 0; j < rows; ++j) {
    std::fill(reused.begin() + j * Program().layout.ImageSide, reused.begin() + (j + 1) * Program().layout.ImageSide, static_cast<uint16_t>(100 + j));
    std::snprintf(texts[j], sizeof texts[j], "row %d", j);
    nextProgress[j] = j % 2 == 0 ? texts[j] : nullptr;
  }
  ShowCalculatedRows(Program(), {0, rows, Program().layout.ImageSide, reused.data(), nextProgress});
  std::fill(reused.begin(), reused.end(), uint16_t{0xFFFF});
  for (int j = 0; j < rows; ++j)
    for (int k = 0; k < Program().layout.ImageSide; ++k)
      ASSERT_EQ(Program().currentImage.counts[j * Program().layout.ImageSide + k], 100 + j) << "row " << j << ", column " << k;
  EXPECT_EQ(Program().currentImage.counts[rows * Program().layout.ImageSide], 0);
  EXPECT_EQ(StatusText(), "row 6");

  // A single row, as a stop leaves the last one before it.
  std::fill(reused.begin(), reused.begin() + Program().layout.ImageSide, uint16_t{42});
  const char *none[1] = {nullptr};
  ShowCalculatedRows(Program(), {rows, 1, Program().layout.ImageSide, reused.data(), none});
  std::fill(reused.begin(), reused.end(), uint16_t{0});
  EXPECT_EQ(Program().currentImage.counts[rows * Program().layout.ImageSide], 42);
  EXPECT_EQ(Program().currentImage.counts[rows * Program().layout.ImageSide + Program().layout.ImageSide - 1], 42);
}

TEST_F(CalculationTest, UnreadableFileStartsNothing)
{
  ASSERT_TRUE(Start());
  recorder.chosenFile = folder.File("missing.kvf");
  Command(IDM_OPEN);
  TestPumpFor(100);
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_EQ(TestShownMenuBarId(), 103);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].caption, "(none)");
  EXPECT_EQ(recorder.boxes[0].flags & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(CalculationTest, BackAndForwardShowStoredViewsWithTheirCounts)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  ExpectedPicture first;
  first.Render(Program().currentImage, 64);
  FractalView julia = MandelbrotView(64, Fixed32);
  julia.type = Julia;
  julia.paramRe = -0.8;
  julia.paramIm = 0.156;
  julia.x0 = -1.6;
  julia.size = 3.2;
  OpenView(julia, "second.kvf");
  ExpectedPicture second;
  second.Render(Program().currentImage, 64);
  EXPECT_EQ(StatusText(), "Fractal type: Julia");
  EXPECT_EQ(Program().history.count, 2);
  EXPECT_TRUE(ButtonEnabled(IDM_BACK));
  EXPECT_FALSE(ButtonEnabled(IDM_FORWARD));
  EXPECT_EQ(Tooltip(IDM_BACK), "Back (1)");
  EXPECT_EQ(Tooltip(IDM_FORWARD), "Forward (0)");
  // The main bar came back after the second view: the slideshow is offered.
  bool slideshow = false;
  ASSERT_TRUE(TestMenuItemEnabled(IDM_SLIDESHOW, slideshow));
  EXPECT_TRUE(slideshow);

  Command(IDM_BACK);
  TestPumpFor(0);
  EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");
  EXPECT_EQ(FirstRowDiffering(first), 240);
  EXPECT_EQ(Tooltip(IDM_BACK), "Back (0)");
  EXPECT_EQ(Tooltip(IDM_FORWARD), "Forward (1)");
  EXPECT_FALSE(ButtonEnabled(IDM_BACK));
  EXPECT_TRUE(ButtonEnabled(IDM_FORWARD));
  EXPECT_FALSE(TaskRunning(Program()));

  Command(IDM_FORWARD);
  TestPumpFor(0);
  EXPECT_EQ(StatusText(), "Fractal type: Julia");
  EXPECT_EQ(FirstRowDiffering(second), 240);
  EXPECT_EQ(Tooltip(IDM_BACK), "Back (1)");
  EXPECT_EQ(Tooltip(IDM_FORWARD), "Forward (0)");
}

TEST_F(CalculationTest, RecalculateReplacesTheEntryWithTheNewLimit)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(16, Fixed32));
  const IterationImage shallow = Program().currentImage;
  Program().currentView.maxIter = 200; // as the Options dialog would set it
  Command(IDM_RECALC);
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_EQ(Program().history.count, 1);
  EXPECT_EQ(Program().history.views[Program().history.current].maxIter, 200u);
  EXPECT_EQ(Program().currentView.maxIter, 200u);
  bool deeper = false;
  for (int i = 0; i < ImagePixels; ++i)
    if (Program().currentImage.counts[i] > 16)
      deeper = true;
  EXPECT_TRUE(deeper);
  EXPECT_NE(std::memcmp(shallow.counts, Program().currentImage.counts, sizeof shallow.counts), 0);
  ExpectedPicture picture;
  picture.Render(Program().currentImage, 200);
  EXPECT_EQ(FirstRowDiffering(picture), 240);
  EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");
}

TEST_F(CalculationTest, CancelRestoresThePreviousPicture)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  const FractalView shown = Program().currentView;
  const IterationImage stored = Program().currentImage;
  ExpectedPicture picture;
  picture.Render(stored, 64);

  UseOneWorker();
  const FractalView deep = LongView();
  const std::string path = folder.File("deep.kvf");
  ASSERT_TRUE(SaveFractalFile(nullptr, path.c_str(), deep, nullptr));
  recorder.chosenFile = path;
  Command(IDM_OPEN);
  ASSERT_TRUE(PumpUntil(Drawing));
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_EQ(StatusText(), "Calculation aborted...");
  EXPECT_EQ(Program().history.count, 1);
  EXPECT_EQ(Program().currentView.x0, shown.x0);
  EXPECT_EQ(Program().currentView.maxIter, shown.maxIter);
  EXPECT_EQ(std::memcmp(stored.counts, Program().currentImage.counts, sizeof stored.counts), 0);
  EXPECT_EQ(FirstRowDiffering(picture), 240);
  EXPECT_EQ(TestShownMenuBarId(), 103);
  EXPECT_TRUE(ButtonEnabled(IDM_SAVE));
  EXPECT_FALSE(ButtonEnabled(IDM_BACK));
}

// A file can ask for a limit of 4 294 967 295, so that one row would take
// hours: Cancel and the end of the program act on the row under way. The
// bounds leave room for loaded and sanitized builds; a stop that waited for
// the end of the row would take hours.
class EndlessPassTest : public ProgramTest {
protected:
  void StartEndlessPass()
  {
    ASSERT_TRUE(Start());
    OpenView(MandelbrotView(64, Fixed32), "first.kvf");
    FractalView endless = LongView();
    endless.maxIter = UINT32_MAX;
    endless.arithmetic = Floating;
    const std::string path = folder.File("endless.kvf");
    ASSERT_TRUE(SaveFractalFile(nullptr, path.c_str(), endless, nullptr));
    recorder.chosenFile = path;
    Command(IDM_OPEN);
    ASSERT_TRUE(PumpUntil(Drawing));
    TestPumpFor(30);
    ASSERT_TRUE(TaskRunning(Program()));
  }
};

TEST_F(EndlessPassTest, CancelActsAtOnce)
{
  StartEndlessPass();
  const auto start = std::chrono::steady_clock::now();
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(StatusText(), "Calculation aborted...");
  EXPECT_EQ(Program().currentView.maxIter, 64u);
}

TEST_F(EndlessPassTest, QuitActsAtOnce)
{
  StartEndlessPass();
  const auto start = std::chrono::steady_clock::now();
  TestCloseDesktopWindow();
  EXPECT_TRUE(FinishProgram(Program()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(TaskRunning(Program()));
}

TEST_F(CalculationTest, KeysAndTapsAreIgnoredWhileATaskRuns)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  UseOneWorker();
  const FractalView deep = LongView();
  const std::string path = folder.File("deep.kvf");
  ASSERT_TRUE(SaveFractalFile(nullptr, path.c_str(), deep, nullptr));
  recorder.chosenFile = path;
  Command(IDM_OPEN);
  ASSERT_TRUE(PumpUntil(Drawing));
  TestTap(100, 100);
  TestPressKey(VK_LEFT);
  TestPumpFor(0);
  EXPECT_EQ(Program().selection.active, 0);
  EXPECT_TRUE(TaskRunning(Program()));
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded));
}

// Taps and drags in the picture while passes run and end: each pass still
// adds its view to the history, the picture is that of the view, and in the
// thread sanitizer build the handlers that read the history on the GUI thread
// never race with a task that changes it.
TEST_F(CalculationTest, TapsInThePictureDuringPassesLeaveEveryPassWhole)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  setenv("KOVRA_THREADS", "2", 1);
  const FractalView view = MandelbrotView(600, Floating);
  const std::string path = folder.File("tapped.kvf");
  ASSERT_TRUE(SaveFractalFile(nullptr, path.c_str(), view, nullptr));
  recorder.chosenFile = path;
  const int rounds = 12;
  for (int round = 0; round < rounds; ++round) {
    size_t asked = recorder.choosers.size();
    Command(IDM_OPEN);
    ASSERT_TRUE(PumpUntil(ChooserAsked, 20000, &asked));
    // Taps until the end of the pass is handled, the last ones while the
    // task stores its view.
    for (int tap = 0; !TaskEnded(nullptr) && tap < 2000; ++tap) {
      const int x = 10 + 27 * (tap % 8);
      const int y = 54 + 10 + 25 * (tap % 8);
      TestTap(x, y);
      TestDrag(x, y, x + 12, y + 12, 2);
      TestPumpFor(0);
    }
    ASSERT_TRUE(PumpUntil(TaskEnded)) << round;
    EXPECT_EQ(Program().history.count, std::min(round + 2, 10)) << round;
    EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot") << round;
    TestDoubleTap(120, 54 + 120); // no selection left for the next round's picture
    TestPumpFor(0);
    ExpectedPicture picture;
    picture.Render(Program().currentImage, view.maxIter);
    EXPECT_EQ(FirstRowDiffering(picture), 240) << round;
  }
  unsetenv("KOVRA_THREADS");
}

int AcceptNewFractal(WindowHandle owner, ProgramContext &)
{
  // What the dialog does with the bar: the main bar gives way to an empty one.
  Program().menuBar.ShowEmptyFor(owner);
  Program().currentView = MandelbrotView(64, Fixed32);
  return IDOK;
}

int CancelNewFractal(WindowHandle owner, ProgramContext &)
{
  Program().menuBar.ShowEmptyFor(owner);
  return IDCANCEL;
}

TEST_F(CalculationTest, NewFractalBringsTheMainBarBackEvenWithoutAThread)
{
  ASSERT_TRUE(Start());
  Program().dialogs.newFractal = AcceptNewFractal;
  threadCreationFails = true;
  Command(IDM_NEW);
  TestPumpFor(0);
  threadCreationFails = false;
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_EQ(TestShownMenuBarId(), 103);
  EXPECT_TRUE(ButtonEnabled(IDM_OPEN));
  EXPECT_FALSE(ButtonEnabled(IDM_ZOOM));

  // A started calculation and a cancelled dialog end with the same bar. The
  // pass is fast: it may end in the round that starts it.
  SetStatusLineText(Program(), "");
  Command(IDM_NEW);
  ASSERT_TRUE(PumpUntil(TypeShown));
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_EQ(Program().history.count, 1);
  Program().dialogs.newFractal = CancelNewFractal;
  Command(IDM_NEW);
  TestPumpFor(0);
  EXPECT_EQ(TestShownMenuBarId(), 103);
  EXPECT_TRUE(ButtonEnabled(IDM_SAVE));
  EXPECT_TRUE(ButtonEnabled(IDM_RECALC));
  EXPECT_FALSE(ButtonEnabled(IDM_ZOOM));
  Program().dialogs.newFractal = nullptr;
}

TEST_F(CalculationTest, FailedThreadLeavesTheBarAndTheView)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  threadCreationFails = true;
  Program().currentView.maxIter = 100;
  Command(IDM_RECALC);
  TestPumpFor(0);
  threadCreationFails = false;
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_EQ(TestShownMenuBarId(), 103);
  EXPECT_EQ(Program().currentView.maxIter, 100u);
  EXPECT_TRUE(recorder.boxes.empty());
}

} // namespace
