// Colour cycling and the slideshow: their steps, their end on Cancel, and
// what they leave behind; a task that still runs when the program ends.
#include "program_fixture.h"

#include <chrono>

namespace {

using TaskTest = ProgramTest;

struct OffsetTrace {
  std::vector<int> offsets;
  size_t wanted;
};

// Records every new offset the cycling shows until enough were seen.
bool OffsetsSeen(void *context)
{
  OffsetTrace *trace = static_cast<OffsetTrace *>(context);
  if (trace->offsets.empty() || trace->offsets.back() != palette.offset)
    trace->offsets.push_back(palette.offset);
  return trace->offsets.size() >= trace->wanted;
}

TEST_F(TaskTest, ColorCyclingRunsBothWaysAndEndsAtOffsetZero)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  settings.ccDelay = 30;

  struct Direction {
    uint32_t command;
    int expected[3]; // the offsets after the start at 0
  };
  const Direction directions[] = {{IDM_CYCLE_IN, {255, 254, 253}}, {IDM_CYCLE_OUT, {1, 2, 3}}};
  for (const Direction &direction : directions) {
    Command(direction.command);
    ASSERT_TRUE(PumpUntil(CancelBarShown));
    OffsetTrace trace = {{0}, 4};
    ASSERT_TRUE(PumpUntil(OffsetsSeen, 20000, &trace));
    EXPECT_EQ(trace.offsets[1], direction.expected[0]) << direction.command;
    EXPECT_EQ(trace.offsets[2], direction.expected[1]) << direction.command;
    EXPECT_EQ(trace.offsets[3], direction.expected[2]) << direction.command;
    EXPECT_EQ(StatusText(), "Color cycling...");
    Command(IDM_CANCEL);
    ASSERT_TRUE(PumpUntil(TaskEnded));
    EXPECT_EQ(palette.offset, 0);
    EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");
    ExpectedPicture picture;
    picture.Render(Program().currentImage, 64);
    EXPECT_EQ(FirstRowDiffering(picture), 240);
  }
}

TEST_F(TaskTest, CyclingRepaintsWithTheShiftedColours)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  settings.ccDelay = 500;
  Command(IDM_CYCLE_OUT);
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  OffsetTrace trace = {{0}, 2};
  ASSERT_TRUE(PumpUntil(OffsetsSeen, 20000, &trace));
  TestPumpFor(50); // the repaint of the step, well inside the delay
  ASSERT_EQ(palette.offset, 1);
  ExpectedPicture shifted;
  shifted.Render(Program().currentImage, 64);
  EXPECT_EQ(FirstRowDiffering(shifted), 240);
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded));
}

TEST_F(TaskTest, TwoColourPaletteAlternates)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  palette.count = 2;
  RebuildPixelCache();
  settings.ccDelay = 10;
  Command(IDM_CYCLE_IN);
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  OffsetTrace trace = {{0}, 4};
  ASSERT_TRUE(PumpUntil(OffsetsSeen, 20000, &trace));
  EXPECT_EQ(trace.offsets, (std::vector<int>{0, 1, 0, 1}));
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_EQ(palette.offset, 0);
}

// The step has moved to the oldest view and painted it (one call on the GUI
// thread does both, so reading the position here races with nothing).
bool SlideshowShowsOldest(void *picture)
{
  return Program().history.current == Program().history.oldest &&
         FirstRowDiffering(*static_cast<const ExpectedPicture *>(picture)) == 240;
}

TEST_F(TaskTest, SlideshowWithLongDelayStopsAtOnce)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  FractalView second = MandelbrotView(64, Fixed32);
  second.size = 1.5;
  OpenView(second, "second.kvf");
  ExpectedPicture first;
  first.Render(Program().history.images[Program().history.oldest], 64);
  settings.ssDelay = 30;

  Command(IDM_SLIDESHOW);
  // The first step comes at once: from the newest view to the oldest.
  ASSERT_TRUE(PumpUntil(SlideshowShowsOldest, 5000, &first));
  TestPumpFor(0);
  EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");

  const auto stopAsked = std::chrono::steady_clock::now();
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded, 5000));
  const auto waited = std::chrono::steady_clock::now() - stopAsked;
  EXPECT_LT(waited, std::chrono::seconds(5));
  // The view shown last stays current.
  EXPECT_EQ(Program().history.current, Program().history.oldest);
  EXPECT_EQ(Program().currentView.size, 3.0);
  EXPECT_EQ(FirstRowDiffering(first), 240);
  EXPECT_TRUE(ButtonEnabled(IDM_FORWARD));
  EXPECT_FALSE(ButtonEnabled(IDM_BACK));
}

// The Cancel-only bar comes before the task's thread; a thread that cannot
// be made puts back the main bar as it was: its buttons, the marked square
// and the whole screen are as before.
TEST_F(TaskTest, FailedStartPutsTheBarBackAsItWas)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  OpenView(MandelbrotView(64, Fixed32), "second.kvf");
  TestDrag(40, 26 + 28 + 30, 100, 26 + 28 + 110, 8);
  TestPumpFor(0);
  ASSERT_EQ(Program().selection.active, 1);
  ASSERT_TRUE(ButtonEnabled(IDM_ZOOM));
  std::vector<uint32_t> before(240 * 320), after(240 * 320);
  TestReadScreen(before.data());

  for (uint32_t command : {IDM_SLIDESHOW, IDM_CYCLE_IN, IDM_CYCLE_OUT}) {
    threadCreationFails = true;
    Command(command);
    TestPumpFor(0);
    threadCreationFails = false;
    EXPECT_FALSE(TaskRunning(Program())) << command;
    EXPECT_EQ(TestShownMenuBarId(), 103) << command;
    EXPECT_EQ(Program().selection.active, 1) << command;
    EXPECT_TRUE(ButtonEnabled(IDM_ZOOM)) << command;
    EXPECT_TRUE(ButtonEnabled(IDM_SAVE)) << command;
    EXPECT_TRUE(ButtonEnabled(IDM_BACK)) << command;
    EXPECT_FALSE(ButtonEnabled(IDM_FORWARD)) << command;
    EXPECT_EQ(Tooltip(IDM_BACK), "Back (1)") << command;
    bool slideshow = false;
    EXPECT_TRUE(TestMenuItemEnabled(IDM_SLIDESHOW, slideshow) && slideshow) << command;
    TestReadScreen(after.data());
    EXPECT_TRUE(after == before) << command;
  }

  // With a thread the same start drops the square.
  Command(IDM_CYCLE_IN);
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  EXPECT_EQ(Program().selection.active, 0);
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_FALSE(ButtonEnabled(IDM_ZOOM));
}

// A task still running when the window goes is stopped and waited for
// before the display is closed, whatever it is doing.
class RunningAtExitTest : public ProgramTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(RunningAtExitTest, IsStoppedAndJoined)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  OpenView(MandelbrotView(64, Fixed32), "second.kvf");
  settings.ssDelay = 30;
  settings.ccDelay = 500;
  UseOneWorker();
  const FractalView deep = LongView();
  const std::string path = folder.File("deep.kvf");
  ASSERT_TRUE(SaveFractalFile(nullptr, path.c_str(), deep, nullptr));
  recorder.chosenFile = path;

  Command(GetParam());
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  TestPumpFor(50);
  ASSERT_TRUE(TaskRunning(Program()));
  TestCloseDesktopWindow();
  TestPumpFor(100);
  ASSERT_TRUE(TestQuitPosted(nullptr));
  EXPECT_FALSE(IsWindow(Program().mainWindow));
  EXPECT_TRUE(TaskRunning(Program()));
  EXPECT_NE(ReadWholeFile(registryPath).find("\"ssDelay\"=dword:0000001e"), std::string::npos);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(FinishProgram(Program()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(TaskRunning(Program()));
}

INSTANTIATE_TEST_SUITE_P(Tasks, RunningAtExitTest,
                         ::testing::Values(IDM_SLIDESHOW, IDM_CYCLE_IN, IDM_OPEN),
                         [](const ::testing::TestParamInfo<uint32_t> &info) {
                           switch (info.param) {
                           case IDM_SLIDESHOW: return std::string("Slideshow");
                           case IDM_CYCLE_IN: return std::string("ColorCycling");
                           default: return std::string("Calculation");
                           }
                         });

} // namespace
