// Files the desktop asks the program to open: named on the command line,
// dropped on the window, handed over by a second start.
#include "program_fixture.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/open_files.h"
#include "platform/open_requests.h"

// Sends open requests by each route (a direct call, a drop, a second process) and checks the
// common outcome: palettes are loaded first, then only the last view is computed, and a request
// waits while a task or a message box is in the way. SetUp writes two views and a three-colour
// palette, StartReceiving must run before a request can be served, and
// ExpectSecondViewInThreeColours waits for the shared end state. The declaration itself passes
// this process's environment on to the spawned program.
extern char **environ;

namespace {

// Differs from the first view's 64, so maxIter tells which of the two views is current.
constexpr uint32_t ViewLimit = 48;
const char ThreeColours[] = "KVPA 255 0 0  0 255 0  0 0 255\n";

class OpenFilesTest : public ProgramTest {
protected:
  std::string first, second, colours;

  void SetUp() override
  {
    // The base class goes first: the folder is used right after it.
    ProgramTest::SetUp();
    first = folder.File("first.kvf");
    second = folder.File("second.kvf");
    colours = folder.File("colours.kvp");
    FractalView view = MandelbrotView(64, Fixed32);
    ASSERT_TRUE(SaveFractalFile(nullptr, first.c_str(), view, nullptr));
    view.x0 = -1.0;
    view.size = 1.0;
    view.maxIter = ViewLimit;
    ASSERT_TRUE(SaveFractalFile(nullptr, second.c_str(), view, nullptr));
    WriteWholeFile(colours, ThreeColours);
  }

  bool StartReceiving()
  {
    if (!Start())
      return false;
    // Needs the main window, which exists only once Start has succeeded.
    ReceiveOpenRequests(Program().mainWindow);
    return true;
  }

  // The second view computed on its own, in the three colours: the only
  // entry of the history, and on the screen.
  void ExpectSecondViewInThreeColours()
  {
    // The order matters: TaskEnded alone could already hold before the request has been taken up.
    ASSERT_TRUE(PumpUntil(TypeShown));
    ASSERT_TRUE(PumpUntil(TaskEnded));
    EXPECT_EQ(palette.count, 3u);
    // The full path is kept, even when the palette was requested by a relative name.
    EXPECT_EQ(settings.palette, colours);
    // A second entry would mean that another view had been computed as well.
    EXPECT_EQ(Program().history.count, 1);
    EXPECT_EQ(Program().currentView.maxIter, ViewLimit);
    EXPECT_EQ(Program().currentView.x0, -1.0);
    EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");
    ExpectedPicture picture;
    picture.Render(Program().currentImage, ViewLimit);
    EXPECT_EQ(FirstRowDiffering(picture), 240);
    EXPECT_TRUE(recorder.boxes.empty());
  }
};

bool PaletteOfThree(void *) { return palette.count == 3; }

TEST_F(OpenFilesTest, PalettesFirstThenOnlyTheLastView)
{
  ASSERT_TRUE(StartReceiving());
  // Relative names are taken in the folder they were given in.
  ASSERT_EQ(chdir(folder.path.c_str()), 0);
  // The palette is named last but must be loaded before the view is drawn.
  RequestOpenFiles({"first.kvf", "second.kvf", "colours.kvp"});
  ExpectSecondViewInThreeColours();
}

TEST_F(OpenFilesTest, FailuresShowOpenAndLoadPaletteMessages)
{
  const std::string foreign = folder.File("foreign.kvp");
  WriteWholeFile(foreign, "GIF89a");
  const std::string shortView = folder.File("short.kvf");
  WriteWholeFile(shortView, "KVFf");
  // 300 letters in the name alone exceed the 259 characters a path may have.
  const std::string tooLong = folder.path + "/" + std::string(300, 'v') + ".kvf";
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> boxes;
  } cases[] = {
    {{folder.File("missing.kvf")}, {"Could not open file!"}},
    {{shortView}, {"Error reading from file!"}},
    {{foreign}, {"Unknown file type!"}},
    {{tooLong}, {"Could not open file!"}},
    // Each palette reports its own failure; the view is still opened.
    {{foreign, folder.File("missing.kvp"), second}, {"Unknown file type!", "Could not open file!"}},
  };
  ASSERT_TRUE(StartReceiving());
  const uint32_t colourCount = palette.count;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.files.front());
    recorder.boxes.clear();
    RequestOpenFiles(c.files);
    // Lets the request be taken up first; in the cases without a usable view no task starts and
    // the wait below ends at once.
    TestPumpFor(0);
    ASSERT_TRUE(PumpUntil(TaskEnded));
    ASSERT_EQ(recorder.boxes.size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); i++) {
      EXPECT_EQ(recorder.boxes[i].text, c.boxes[i]);
      EXPECT_EQ(recorder.boxes[i].caption, "(none)");
      EXPECT_EQ(recorder.boxes[i].flags, MB_ERRORBOX);
    }
    // Holds in the last case too, where both palettes fail and only the view opens.
    EXPECT_EQ(palette.count, colourCount);
    EXPECT_STREQ(settings.palette, "");
  }
  // Only the last case's view was computed.
  EXPECT_EQ(Program().history.count, 1);
  EXPECT_EQ(Program().currentView.maxIter, ViewLimit);
}

TEST_F(OpenFilesTest, ARequestWaitsForTheRunningTask)
{
  UseOneWorker();
  const std::string slow = folder.File("slow.kvf");
  ASSERT_TRUE(SaveFractalFile(nullptr, slow.c_str(), LongView(), nullptr));
  ASSERT_TRUE(StartReceiving());
  RequestOpenFiles({slow});
  // The slow view must be under way before the second request comes, or there would be nothing to
  // wait for.
  ASSERT_TRUE(PumpUntil(CancelBarShown));
  const uint32_t colourCount = palette.count;

  RequestOpenFiles({colours, second});
  TestPumpFor(200);
  EXPECT_TRUE(TaskRunning(Program()));
  EXPECT_EQ(palette.count, colourCount); // not recoloured under the running pass

  // Ending the task releases the waiting request. The history count of 1 checked next also shows
  // that the cancelled view left no entry.
  Command(IDM_CANCEL);
  ExpectSecondViewInThreeColours();
}

// A request that comes while an error box of the main window is up waits
// until the main window is done with that box.
int requestsSeenInsideBox;
// These are globals because the presenter is a plain function without a context argument.
bool taskRanInsideBox;
std::string secondPath;
// Takes the place of the recording presenter, still records the box, and makes a new request from
// inside it. Pumping here gives the program every chance to act on that request too early.
int AskWhileShown(WindowHandle owner, const char *text, const char *caption, uint32_t flags)
{
  RecordBox(owner, text, caption, flags);
  RequestOpenFiles({secondPath});
  TestPumpFor(100);
  requestsSeenInsideBox += OpenRequestWaiting() ? 1 : 0;
  // Stays true once set, so a later box cannot hide an early start.
  taskRanInsideBox = taskRanInsideBox || TaskRunning(Program());
  return IDOK;
}

TEST_F(OpenFilesTest, ARequestWaitsForTheBoxInFront)
{
  ASSERT_TRUE(StartReceiving());
  TestSetMessageBoxPresenter(AskWhileShown);
  secondPath = second;
  // Reset here since globals keep their values when the test is repeated in one process.
  requestsSeenInsideBox = 0;
  taskRanInsideBox = false;
  RequestOpenFiles({folder.File("missing.kvf")});
  ASSERT_TRUE(PumpUntil(TypeShown));
  ASSERT_TRUE(PumpUntil(TaskEnded));
  // One box was shown and the request was still waiting when it closed.
  EXPECT_EQ(requestsSeenInsideBox, 1);
  EXPECT_FALSE(taskRanInsideBox);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, "Could not open file!");
  EXPECT_EQ(Program().history.count, 1);
  EXPECT_EQ(Program().currentView.maxIter, ViewLimit);
}

TEST_F(OpenFilesTest, FilesDroppedOnTheWindowOpen)
{
  ASSERT_TRUE(StartReceiving());
  const char *notFiles[] = {"https://example.org/view.kvf"};
  // An address that is not a local file is refused at the drop and leaves no request behind.
  EXPECT_FALSE(TestDropFiles(notFiles, 1));
  TestPumpFor(50);
  EXPECT_FALSE(OpenRequestWaiting());

  const std::string urls[] = {"file://" + colours, "file://" + second};
  // Points into the strings of urls, which must outlive the call.
  const char *dropped[] = {urls[0].c_str(), urls[1].c_str()};
  ASSERT_TRUE(TestDropFiles(dropped, 2));
  ExpectSecondViewInThreeColours();
}

bool QuitPosted(void *) { return TestQuitPosted(nullptr); }

TEST_F(OpenFilesTest, TerminationClosesAsTheCloseButtonDoes)
{
  ASSERT_TRUE(StartReceiving());
  // 23 is 0x17, which the settings file shows as dword:00000017.
  settings.ssDelay = 23;
  // The default action of SIGTERM would end the test process, so the program has to be catching it
  // by now.
  ASSERT_EQ(raise(SIGTERM), 0);
  // The signal does not close the window on the spot; the closing happens while messages are
  // pumped.
  ASSERT_TRUE(PumpUntil(QuitPosted));
  EXPECT_FALSE(IsWindow(Program().mainWindow));
  EXPECT_NE(ReadWholeFile(registryPath).find("\"ssDelay\"=dword:00000017"), std::string::npos)
    << ReadWholeFile(registryPath);
}

#ifdef KOVRA_PROGRAM
TEST_F(OpenFilesTest, ASecondStartHandsItsFilesOver)
{
  ASSERT_TRUE(StartReceiving());
  const int raisesBefore = TestRaiseRequestCount();
  // The last 0 keeps a platform already chosen in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // posix_spawn takes pointers to non-const characters, so the arguments are arrays and not
  // literals.
  char program[] = KOVRA_PROGRAM;
  char palettePath[] = "colours.kvp";
  char viewPath[] = "second.kvf";
  char *argv[] = {program, palettePath, viewPath, nullptr};
  // Started in the files' folder with relative names, as from a shell there.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Changes the folder in the child only; the test's own working directory stays as it is.
  posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  bool ended = false;
  // This process is the running program the child hands its files to, so it must keep pumping. A
  // blocking waitpid could leave both waiting for each other.
  for (int i = 0; i < 1000 && !ended; ++i) {
    TestPumpFor(10);
    ended = waitpid(child, &status, WNOHANG) == child;
  }
  if (!ended) {
    // A child that hangs is killed and reaped before the assertion leaves the test, so no process
    // stays behind.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_TRUE(ended);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The child's exit does not prove that its files were taken up here, so the palette is waited
  // for separately.
  ASSERT_TRUE(PumpUntil(PaletteOfThree));
  // The handover asks for the window to be raised once, not once per file.
  EXPECT_EQ(TestRaiseRequestCount(), raisesBefore + 1);
  ExpectSecondViewInThreeColours();
}
#endif

} // namespace
