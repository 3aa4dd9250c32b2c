// Ending the program: minimising with either "Close" value, the settings
// kept in the registry file from one start to the next, and a second copy.
#include "program_fixture.h"

#include <QtCore/qnamespace.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

using EndingTest = ProgramTest;

// Every way out saves the settings and ends the loop with exit code 0.
struct EndCase {
  const char *name;
  void (*end)();
  bool windowDestroyed;
};

class EndingWayTest : public ProgramTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingWayTest, SavesAndEnds)
{
  ASSERT_TRUE(Start());
  ASSERT_EQ(settings.Close, 1);
  settings.ssDelay = 9;
  GetParam().end();
  TestPumpFor(100);
  int exitCode = -1;
  ASSERT_TRUE(TestQuitPosted(&exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(IsWindow(Program().mainWindow), !GetParam().windowDestroyed);
  EXPECT_EQ(TestShownMenuBarId(), -1);
  const std::string stored = ReadWholeFile(registryPath);
  EXPECT_NE(stored.find("\"ssDelay\"=dword:00000009"), std::string::npos) << stored;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingWayTest,
    ::testing::Values(EndCase{"MinimisedWithCloseSet", TestPressCloseBox, false},
                      EndCase{"DesktopCloseButton", TestCloseDesktopWindow, true},
                      EndCase{"OkCommand", [] { PostMessage(Program().mainWindow, WM_COMMAND, IDOK, 0); },
                              true},
                      EndCase{"CtrlQ", [] { TestPressDesktopKeys(Qt::Key_Q, Qt::ControlModifier); }, true}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

TEST_F(EndingTest, MinimisingGoesOnWhenCloseIsOff)
{
  ASSERT_TRUE(Start());
  settings.Close = 0;
  TestPressCloseBox();
  TestPumpFor(100);
  EXPECT_FALSE(TestQuitPosted(nullptr));
  EXPECT_EQ(TestShownMenuBarId(), 103);
  EXPECT_EQ(ReadWholeFile(registryPath), "");
  // Still at work: a view can be opened.
  OpenView(MandelbrotView(64, Fixed32));
  EXPECT_EQ(Program().history.count, 1);
}

TEST_F(EndingTest, ClosingSavesTheSettingsForTheNextStart)
{
  ASSERT_TRUE(Start());
  settings.ssDelay = 17;
  settings.ccDelay = 250;
  settings.Close = 0;
  Program().currentView.maxIter = 999;
  TestCloseDesktopWindow();
  TestPumpFor(100);
  ASSERT_TRUE(TestQuitPosted(nullptr));
  ASSERT_TRUE(FinishProgram(Program()));
  TestStopPlatform();

  // A new start in a clean state reads them back.
  SetDefaultSettings(Program().currentView);
  settings.loaded = false;
  ASSERT_TRUE(TestStartPlatform());
  TestSetMessageBoxPresenter(RecordBox);
  ASSERT_TRUE(Start());
  EXPECT_EQ(settings.ssDelay, 17u);
  EXPECT_EQ(settings.ccDelay, 250u);
  EXPECT_EQ(settings.Close, 0);
  EXPECT_EQ(Program().currentView.maxIter, 999u);
  EXPECT_TRUE(recorder.boxes.empty());
}

// A settings save that fails at exit keeps the old file and says so on
// standard error; the program ends as it always does.
TEST_F(EndingTest, AFailedSettingsSaveIsReportedAtExit)
{
  ASSERT_TRUE(Start());
  settings.ssDelay = 17;
  fileFaults.failReplace = 1;
  ::testing::internal::CaptureStderr();
  TestCloseDesktopWindow();
  TestPumpFor(100);
  const std::string said = ::testing::internal::GetCapturedStderr();
  fileFaults = {};
  int exitCode = -1;
  ASSERT_TRUE(TestQuitPosted(&exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(said.find("kovra: the settings were not saved to " + registryPath +
                      ": it could not be written: Input/output error\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(ReadWholeFile(registryPath), "") << "no file, as before the run";
}

TEST_F(EndingTest, MessageLoopRunsUntilTheWindowCloses)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32), "first.kvf");
  OpenView(MandelbrotView(64, Fixed32), "second.kvf");
  settings.ssDelay = 30;
  Command(IDM_SLIDESHOW);
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  TestCloseDesktopWindow();
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_FALSE(IsWindow(Program().mainWindow));
  EXPECT_TRUE(FinishProgram(Program()));
  EXPECT_FALSE(TaskRunning(Program()));
}

#ifdef KOVRA_PROGRAM
TEST_F(EndingTest, SecondStartRaisesTheFirstAndEnds)
{
  ASSERT_TRUE(Start());
  const int raisesBefore = TestRaiseRequestCount();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char program[] = KOVRA_PROGRAM;
  char *argv[] = {program, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program, nullptr, nullptr, argv, environ), 0);
  int status = 0;
  bool ended = false;
  // Pump while the second copy runs, so the first can answer it.
  for (int i = 0; i < 1000 && !ended; ++i) {
    TestPumpFor(10);
    ended = waitpid(child, &status, WNOHANG) == child;
  }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_TRUE(ended);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  TestPumpFor(50);
  EXPECT_EQ(TestRaiseRequestCount(), raisesBefore + 1);
  // The second copy saved nothing.
  EXPECT_EQ(ReadWholeFile(registryPath), "");
}
#endif

} // namespace
