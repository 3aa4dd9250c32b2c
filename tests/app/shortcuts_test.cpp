// The desktop keyboard's shortcuts: each does what a tap on its bar entry
// does, only while the bar shown has that entry enabled; the handheld's own
// keys stay as they were. Ctrl with +, - and 0 zooms the screen.
#include "program_fixture.h"

#include <QtCore/qnamespace.h>

#include "platform/registry.h"

namespace {

using ShortcutTest = ProgramTest;

void Keys(int key, int modifiers = Qt::NoModifier)
{
  TestPressDesktopKeys(key, modifiers);
  TestPumpFor(0);
}

TEST_F(ShortcutTest, EachDoesWhatItsEntryDoesOnlyWhileItIsEnabled)
{
  ASSERT_TRUE(Start());
  // No view yet: Save, Information, Back, Forward and Recalculate are grey.
  Keys(Qt::Key_S, Qt::ControlModifier);
  Keys(Qt::Key_I, Qt::ControlModifier);
  Keys(Qt::Key_Left, Qt::AltModifier);
  Keys(Qt::Key_F5);
  EXPECT_TRUE(recorder.choosers.empty());
  EXPECT_TRUE(recorder.boxes.empty());
  EXPECT_FALSE(TaskRunning(Program()));

  // Ctrl+N is the New button (whose dialog this build leaves out).
  Keys(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, "The New fractal dialog is not available yet.");

  // Ctrl+O is Open, with the chooser the button opens.
  const std::string first = folder.File("first.kvf");
  ASSERT_TRUE(SaveFractalFile(nullptr, first.c_str(), MandelbrotView(64, Fixed32), nullptr));
  recorder.chosenFile = first;
  Keys(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(recorder.choosers.size(), 1u);
  EXPECT_EQ(recorder.choosers[0].title, "Open File");
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_EQ(Program().history.count, 1);

  // Ctrl+S is Save now that there is a view.
  recorder.chosenFile = folder.File("saved.kvf");
  Keys(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(recorder.choosers.size(), 2u);
  EXPECT_EQ(recorder.choosers[1].title, "Save File As");
  EXPECT_EQ(StatusText(), "File successfully saved.");

  // F5 recalculates in place; while the task runs only Escape (Cancel)
  // works, and the handheld's keys are ignored as before.
  OpenView(MandelbrotView(65, Fixed32), "second.kvf");
  ASSERT_EQ(Program().history.count, 2);
  // A long pass, as Options could ask for.
  UseOneWorker();
  const FractalView deep = LongView();
  Program().currentView.x0 = deep.x0;
  Program().currentView.y0 = deep.y0;
  Program().currentView.size = deep.size;
  Program().currentView.maxIter = deep.maxIter;
  Program().currentView.arithmetic = deep.arithmetic;
  Keys(Qt::Key_F5);
  ASSERT_TRUE(PumpUntil(Drawing));
  EXPECT_EQ(TestShownMenuBarId(), 104);
  Keys(Qt::Key_Left, Qt::AltModifier);
  Keys(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(recorder.boxes.size(), 1u); // no New dialog
  EXPECT_TRUE(TaskRunning(Program()));
  Keys(Qt::Key_Escape);
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_EQ(StatusText(), "Calculation aborted...");
  EXPECT_EQ(Program().history.count, 2);
  EXPECT_EQ(Program().currentView.maxIter, 65u); // the history's view is back

  // Alt+Left and Alt+Right step through the history as Back and Forward do.
  Keys(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Program().currentView.maxIter, 64u);
  Keys(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Program().currentView.maxIter, 65u);

  // Ctrl+I is Information (left out of this build as well).
  Keys(Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(recorder.boxes.size(), 2u);
  EXPECT_EQ(recorder.boxes[1].text, "The Information dialog is not available yet.");
}

// With a selection on the image, the plain arrows move it as the handheld's
// cursor keys do; Alt+Left is Back and never moves it.
TEST_F(ShortcutTest, HandheldKeysStayAsTheyWere)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  OpenView(MandelbrotView(65, Fixed32), "second.kvf");
  TestDrag(100, 100, 130, 130, 3);
  TestPumpFor(0);
  ASSERT_EQ(Program().selection.active, 1);
  const int x0 = Program().selection.x0;
  Keys(Qt::Key_Left);
  EXPECT_EQ(Program().selection.x0, x0 - 1);
  EXPECT_EQ(Program().currentView.maxIter, 65u);
  Keys(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Program().currentView.maxIter, 64u); // Back
  EXPECT_EQ(Program().selection.x0, x0 - 1);
  // Escape without a task is no command; the main window ignores it.
  Keys(Qt::Key_Escape);
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_TRUE(recorder.boxes.empty());
}

// Ctrl+Minus and Ctrl+Plus step the zoom by one as far as the desktop has
// room, Ctrl+0 gives the zoom that fits; the chosen zoom is kept for the next
// start in a key of its own, unless KOVRA_ZOOM forces one.
TEST_F(ShortcutTest, ZoomKeysStepTheScreenAndTheZoomIsRemembered)
{
  TestStopPlatform();
  setenv("KOVRA_ZOOM", "3", 1);
  ASSERT_TRUE(TestStartPlatform());
  TestSetMessageBoxPresenter(RecordBox);
  SetFileChooserHandler(RecordChooser);
  ASSERT_TRUE(Start());
  const int fitting = TestFittingZoom();
  ASSERT_LT(fitting, 3) << "the test needs a desktop with no room for zoom 3";
  ASSERT_EQ(TestDesktopZoom(), 3);
  Keys(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(TestDesktopZoom(), 2);
  int width = 0, height = 0;
  TestDesktopWindowSize(width, height);
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 640);
  Keys(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(TestDesktopZoom(), 2); // no room for more
  const std::string stored = ReadWholeFile(registryPath);
  EXPECT_NE(stored.find("[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra\\Desktop]\n\"Zoom\"=dword:00000002"),
            std::string::npos)
      << stored;
  // The program's own key is not touched by it.
  EXPECT_EQ(stored.find("[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]"), std::string::npos) << stored;
  Keys(Qt::Key_Minus, Qt::ControlModifier);
  Keys(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(TestDesktopZoom(), 1);
  Keys(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(TestDesktopZoom(), fitting);
  Keys(Qt::Key_Plus, Qt::ControlModifier);
  Keys(Qt::Key_Minus, Qt::ControlModifier);
  Keys(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(TestDesktopZoom(), 1);
  Keys(Qt::Key_Equal, Qt::ControlModifier); // Ctrl+= is Ctrl+Plus without Shift
  EXPECT_EQ(TestDesktopZoom(), std::min(2, fitting));

  // A size from the window manager gives the largest whole zoom it holds,
  // and the window snaps to it.
  TestResizeDesktopWindow(250, 330);
  TestPumpFor(0);
  EXPECT_EQ(TestDesktopZoom(), 1);
  TestDesktopWindowSize(width, height);
  EXPECT_EQ(width, 240);
  EXPECT_EQ(height, 320);
  TestResizeDesktopWindow(730, 650);
  TestPumpFor(0);
  EXPECT_EQ(TestDesktopZoom(), 2);
  TestDesktopWindowSize(width, height);
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 640);
  EXPECT_NE(ReadWholeFile(registryPath).find("\"Zoom\"=dword:00000002"), std::string::npos);

  // The next start takes the zoom chosen last, unless KOVRA_ZOOM says otherwise.
  FinishProgram(Program());
  TestStopPlatform();
  {
    RegistryKey key;
    ASSERT_TRUE(RegistryCreateKey("Software\\Pramble\\Kovra\\Desktop", nullptr, &key));
    const uint8_t two[4] = {2, 0, 0, 0};
    ASSERT_TRUE(RegistrySetValue(key, "Zoom", REG_DWORD, two, 4));
    ASSERT_TRUE(RegistryCloseKey(key));
  }
  setenv("KOVRA_ZOOM", "", 1);
  ASSERT_TRUE(TestStartPlatform());
  EXPECT_EQ(TestDesktopZoom(), 2);
  TestStopPlatform();
  setenv("KOVRA_ZOOM", "1", 1);
  ASSERT_TRUE(TestStartPlatform());
  EXPECT_EQ(TestDesktopZoom(), 1);
  TestSetMessageBoxPresenter(RecordBox);
  SetFileChooserHandler(RecordChooser);
}

} // namespace
