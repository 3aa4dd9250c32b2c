// The program started on the offscreen desktop, with a registry file of its
// own in a fresh folder, message boxes, file choosers and help recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "app/main_window.h"
#include "tests/app/shown_program.h"
#include "app/program.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "display/render.h"
#include "display/max_iter_color.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "platform/file_chooser.h"
#include "platform/power.h"
#include "platform/qt_testing/test_driver.h"
#include "platform/window.h"
#include "store/commands.h"
#include "store/fractal_file.h"
#include "store/settings.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

struct ShownBox {
  std::string text;
  std::string caption; // "(none)" for a null caption
  uint32_t flags;
  bool ownerWasActive;
  uint32_t noticePixel; // the screen low in the image square while the box was up
  bool noticeHasYellow; // some pixel of the image square's top rows was the notice's yellow
};

struct ChooserCall {
  bool save;
  std::string filterName, filterPattern, title, defaultExtension;
  uint32_t flags;
  uint32_t fileNameSize;
};

// What the seams saw, and what they answer.
struct Recorder {
  std::vector<ShownBox> boxes;
  std::vector<ChooserCall> choosers;
  std::string chosenFile; // empty: the chooser is cancelled
  int boxAnswer = IDOK;
};
inline Recorder recorder;

inline int RecordBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags)
{
  ShownBox box;
  box.text = text ? text : "";
  box.caption = caption ? caption : "(none)";
  box.flags = flags;
  box.ownerWasActive = owner != nullptr && GetActiveWindow() == owner;
  box.noticePixel = TestScreenPixel(120, 240);
  box.noticeHasYellow = false;
  for (int y = 54; y < 90 && !box.noticeHasYellow; ++y)
    for (int x = 0; x < 240; ++x)
      if (TestScreenPixel(x, y) == 0x0000FFFF) {
        box.noticeHasYellow = true;
        break;
      }
  recorder.boxes.push_back(box);
  return recorder.boxAnswer;
}

inline bool RecordChooser(FileChooser &chooser, bool save)
{
  ChooserCall call;
  call.save = save;
  call.filterName = chooser.filterName ? chooser.filterName : "";
  call.filterPattern = chooser.filterPattern ? chooser.filterPattern : "";
  call.title = chooser.title ? chooser.title : "";
  call.defaultExtension = chooser.defaultExtension ? chooser.defaultExtension : "(none)";
  call.flags = chooser.flags;
  call.fileNameSize = chooser.fileNameSize;
  recorder.choosers.push_back(call);
  if (recorder.chosenFile.empty())
    return false;
  // The user chose a path the buffer cannot hold: the chooser says so.
  if (recorder.chosenFile.size() + 1 > chooser.fileNameSize) {
    chooser.pathTooLong = true;
    return false;
  }
  std::memcpy(chooser.fileName, recorder.chosenFile.c_str(), recorder.chosenFile.size() + 1);
  return true;
}

inline std::string StatusText()
{
  char text[512] = {};
  TestWindowText(Program().statusLine, text, sizeof text);
  return text;
}

inline bool ButtonEnabled(uint32_t command)
{
  bool enabled = false;
  return TestToolbarButtonEnabled(command, enabled) && enabled;
}

inline std::string Tooltip(uint32_t command)
{
  char text[64] = {};
  if (!TestToolbarTooltip(command, text, sizeof text))
    return "(none)";
  return text;
}

inline bool PumpUntil(bool (*condition)(void *), int timeoutMs = 20000, void *context = nullptr)
{
  return TestPumpUntil(condition, context, timeoutMs);
}

inline bool TaskEnded(void *) { return !TaskRunning(Program()) && TestShownMenuBarId() == 103; }
inline bool CancelBarShown(void *) { return TestShownMenuBarId() == 104; }
// The file chooser has been asked more often than *context (a size_t) times:
// the command ran, and with it the start of its task. A fast pass may start
// and end within one round of messages, so its Cancel bar is not always seen.
inline bool ChooserAsked(void *context) { return recorder.choosers.size() > *static_cast<size_t *>(context); }
// A pass has ended and shown its type (after the status line was emptied).
inline bool TypeShown(void *) { return StatusText().rfind("Fractal type: ", 0) == 0; }
inline bool Drawing(void *)
{
  return StatusText().rfind("Drawing: ", 0) == 0;
}

// The frame buffer word the renderer gives image pixel (column, row) for the
// live image and settings, rendered into memory with the program's inputs.
struct ExpectedPicture {
  std::vector<uint16_t> words;
  ExpectedPicture() : words(240 * 320) {}
  void Render(const IterationImage &image, uint32_t maxIter)
  {
    RenderInput in = {};
    in.image = &image;
    in.maxIter = maxIter;
    in.palette = &palette;
    in.relief = settings.Relief.on == 1;
    in.reliefDepth = settings.Relief.depth;
    in.maxIterColor = MaxIterColor(settings.MIColor.mode, settings.MIColor.index, palette, maxIter);
    in.imageSide = Program().layout.ImageSide;
    in.imageTop = Program().layout.ImageTop;
    in.imageScreenTop = Program().layout.ImageScreenTop;
    const FrameBuffer fb = {reinterpret_cast<uint8_t *>(words.data()), 2, 480};
    RenderImage(in, fb, LayoutRect{Program().layout.ImageRect.left, Program().layout.ImageRect.top, Program().layout.ImageRect.right, Program().layout.ImageRect.bottom});
  }
  uint16_t At(int column, int row) const { return words[(Program().layout.ImageScreenTop + row) * 240 + column]; }
};

// The first image row that the frame buffer shows differently from the
// picture, or 240 if it shows all of it.
inline int FirstRowDiffering(const ExpectedPicture &picture)
{
  for (int row = 0; row < 240; ++row)
    for (int column = 0; column < 240; ++column)
      if (TestFrameBufferWord(column, Program().layout.ImageScreenTop + row) != picture.At(column, row))
        return row;
  return 240;
}

inline bool RowShows(const ExpectedPicture &picture, int row)
{
  for (int column = 0; column < 240; ++column)
    if (TestFrameBufferWord(column, Program().layout.ImageScreenTop + row) != picture.At(column, row))
      return false;
  return true;
}

// The whole Mandelbrot set: a quarter of its points never escape, so a pass
// takes long enough to be watched row by row.
inline FractalView MandelbrotView(uint32_t maxIter = 2000, uint8_t arithmetic = Floating)
{
  FractalView view = {};
  view.x0 = -2.25;
  view.y0 = -1.5;
  view.size = 3.0;
  view.paramRe = 0.0;
  view.paramIm = 0.0;
  view.type = Mandelbrot;
  view.maxIter = maxIter;
  view.arithmetic = arithmetic;
  return view;
}

// A pass that runs for seconds on any machine, each row still short enough
// for a stop to be seen soon: at the highest limit, in the slowest format,
// computed by the one worker that UseOneWorker asks for. The square is a
// tiny one at the cusp 0.25 of the set, where orbits creep so slowly that
// none escapes or repeats within the limit: every pixel takes every step.
inline FractalView LongView()
{
  FractalView view = MandelbrotView(32767, Fixed64);
  view.x0 = 0.25 - 5e-11;
  view.y0 = -5e-11;
  view.size = 1e-10;
  return view;
}

inline void UseOneWorker() { setenv("KOVRA_THREADS", "1", 1); }

class ProgramTest : public ::testing::Test {
protected:
  // A fresh program for each test.
  std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
  TempFolder folder;
  std::string registryPath;
  bool started = false;

  void SetUp() override
  {
    SetProgramOfWindows(context.get());
    registryPath = folder.File("registry.reg");
    setenv("KOVRA_REGISTRY", registryPath.c_str(), 1);
    setenv("KOVRA_INSTANCE", folder.path.c_str() + 5, 1);
    recorder = Recorder();
    static const PowerStatus mains = {AC_LINE_ONLINE, 1};
    SetPowerStatusOverride(&mains, PowerStatusRecordSize);
    ASSERT_TRUE(TestStartPlatform());
    TestSetMessageBoxPresenter(RecordBox);
    SetFileChooserHandler(RecordChooser);
  }

  // Start-up as the entry point does it, then the first messages.
  bool Start()
  {
    ProbeScreenOff(Program());
    started = InitInstance(Program(), SW_SHOWNORMAL);
    if (started)
      TestPumpFor(0);
    return started;
  }

  void TearDown() override
  {
    FinishProgram(Program());
    TestStopPlatform();
    SetPowerStatusOverride(nullptr, 0);
    unsetenv("KOVRA_THREADS"); // a test that set it may have stopped early
    SetProgramOfWindows(nullptr);
  }

  // Opens the view through the Open command and waits for its end.
  void OpenView(const FractalView &view, const char *name = "view.kvf")
  {
    const std::string path = folder.File(name);
    ASSERT_TRUE(SaveFractalFile(nullptr, path.c_str(), view, nullptr));
    recorder.chosenFile = path;
    size_t asked = recorder.choosers.size();
    ASSERT_TRUE(TestPressCommand(IDM_OPEN));
    ASSERT_TRUE(PumpUntil(ChooserAsked, 20000, &asked));
    ASSERT_TRUE(PumpUntil(TaskEnded));
  }

  void Command(uint32_t command)
  {
    ASSERT_TRUE(TestPressCommand(command)) << command;
  }
};
