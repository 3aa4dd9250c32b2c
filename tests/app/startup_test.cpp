// Start-up: the layout, the bars and buttons it leaves, the display checks,
// the warning about a lost palette and a failed initialisation.
#include "program_fixture.h"

#include <cctype>

namespace {

using StartupTest = ProgramTest;

// Checks two coordinate systems against each other. The client area starts at screen row 26, so
// the image's client top of 28 is screen row 54, and the client height is 320 - 26 = 294. The
// image is a square of 240, hence its client bottom of 28 + 240 = 268.
TEST_F(StartupTest, LaysOutStatusLineImageAndMenuBar)
{
  ASSERT_TRUE(Start());
  Rect client;
  ASSERT_TRUE(GetClientRect(Program().mainWindow, client));
  EXPECT_EQ(client.right - client.left, 240);
  EXPECT_EQ(client.bottom - client.top, 294);
  EXPECT_EQ(Program().layout.ImageSide, 240);
  EXPECT_EQ(Program().layout.ImageTop, 28);
  EXPECT_EQ(Program().layout.ImageScreenTop, 54);
  EXPECT_EQ(Program().layout.ImageRect.left, 0);
  EXPECT_EQ(Program().layout.ImageRect.top, 28);
  EXPECT_EQ(Program().layout.ImageRect.right, 240);
  EXPECT_EQ(Program().layout.ImageRect.bottom, 268);

  // The status line fills the client width above the image.
  Rect status;
  // In screen coordinates: rows 26 to 54 are client rows 0 to 28, so the status line ends exactly
  // where the image begins.
  ASSERT_TRUE(GetWindowRect(Program().statusLine, status));
  EXPECT_EQ(status.left, 0);
  EXPECT_EQ(status.top, 26);
  EXPECT_EQ(status.right, 240);
  EXPECT_EQ(status.bottom, 54);
  EXPECT_EQ(GetParent(Program().statusLine), Program().mainWindow);
  EXPECT_EQ(GetChildId(Program().statusLine), 2);
  EXPECT_EQ(StatusText(), "Press \"New\" button to start...");
  // ... and its text is on the screen, in black on the status line's grey.
  int blackPixels = 0;
  // The sampled box lies inside the status line. The threshold only shows that text was drawn and
  // does not depend on the exact shapes of the letters.
  for (int y = 30; y < 50; ++y)
    for (int x = 10; x < 200; ++x)
      blackPixels += TestScreenPixel(x, y) == 0 ? 1 : 0;
  EXPECT_GT(blackPixels, 50);
  EXPECT_EQ(TestScreenPixel(2, 40), 0x00E0E0E0u);

  char title[64] = {};
  ASSERT_TRUE(TestNavigationTitle(title, sizeof title));
  EXPECT_STREQ(title, "Kovra");
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(StartupTest, MainBarStartsWithOnlyNewAndOpen)
{
  ASSERT_TRUE(Start());
  EXPECT_EQ(TestShownMenuBarId(), 103);
  EXPECT_TRUE(ButtonEnabled(IDM_NEW));
  EXPECT_TRUE(ButtonEnabled(IDM_OPEN));
  for (uint32_t command : {IDM_SAVE, IDM_INFO, IDM_BACK, IDM_RECALC, IDM_FORWARD, IDM_ZOOM})
    EXPECT_FALSE(ButtonEnabled(command)) << command;
  // Starts as the opposite of the expected answer, so the check passes only if the call really
  // writes false. The loop below does the same with false.
  bool slideshow = true;
  ASSERT_TRUE(TestMenuItemEnabled(IDM_SLIDESHOW, slideshow));
  EXPECT_FALSE(slideshow);
  for (uint32_t command : {IDM_OPTIONS, IDM_LOAD_PALETTE, IDM_SAVE_PALETTE, IDM_CYCLE_IN,
                           IDM_CYCLE_OUT, IDM_ABOUT}) {
    bool enabled = false;
    EXPECT_TRUE(TestMenuItemEnabled(command, enabled) && enabled) << command;
  }
  EXPECT_EQ(Tooltip(IDM_NEW), "New");
  EXPECT_EQ(Tooltip(IDM_OPEN), "Open File");
  EXPECT_EQ(Tooltip(IDM_SAVE), "Save File As...");
  EXPECT_EQ(Tooltip(IDM_INFO), "Information");
  EXPECT_EQ(Tooltip(IDM_RECALC), "Recalculate");
  EXPECT_EQ(Tooltip(IDM_ZOOM), "Zoom in");
  // The number counts the views that can be stepped to, and no view has been opened yet.
  EXPECT_EQ(Tooltip(IDM_BACK), "Back (0)");
  EXPECT_EQ(Tooltip(IDM_FORWARD), "Forward (0)");
}

// A display description and the error that start-up has to show for it.
struct DisplayCase {
  const char *display;
  const char *message; // null: accepted
};

class DisplayCheckTest : public ProgramTest, public ::testing::WithParamInterface<DisplayCase> {
protected:
  void SetUp() override
  {
    // Set before the base SetUp starts the platform, and removed only after the base TearDown has
    // stopped it, so the description holds for the whole life of the program under test.
    setenv("KOVRA_DISPLAY", GetParam().display, 1);
    ProgramTest::SetUp();
  }
  void TearDown() override
  {
    ProgramTest::TearDown();
    unsetenv("KOVRA_DISPLAY");
  }
};

TEST_P(DisplayCheckTest, RefusesWhatTheRendererCannotDraw)
{
  const DisplayCase &c = GetParam();
  const bool accepted = Start();
  if (!c.message) {
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(recorder.boxes.empty());
    return;
  }
  EXPECT_FALSE(accepted);
  // An ASSERT, because the lines below index the first box.
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, c.message);
  EXPECT_EQ(recorder.boxes[0].caption, "(none)");
  EXPECT_EQ(recorder.boxes[0].flags, MB_TOPMOST | MB_SETFOREGROUND | MB_ICONERROR);
  // The main window was shown before the check.
  EXPECT_TRUE(IsWindowVisible(Program().mainWindow));
}

// Test names may hold only letters, digits and underscores, so everything else becomes an
// underscore: "format=444,bpp=12" gives "format_444_bpp_12". Names must also be unique within the
// suite, so a new display may not differ from another in punctuation alone.
std::string CaseName(const ::testing::TestParamInfo<DisplayCase> &info)
{
  std::string name;
  // The cast matters because isalnum is undefined for negative char values.
  for (const char *p = info.param.display; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

// A depth of 12 is accepted where 11 and 17 are refused, and 240x240 shows that the right width
// alone is not enough. The last two rows must start without any box.
INSTANTIATE_TEST_SUITE_P(
    Displays, DisplayCheckTest,
    ::testing::Values(DisplayCase{"size=320x240", "Unsupported screen resolution!"},
                      DisplayCase{"size=240x240", "Unsupported screen resolution!"},
                      DisplayCase{"format=0x400", "Unsupported color mode!"},
                      DisplayCase{"bpp=11", "Unsupported color mode!"},
                      DisplayCase{"bpp=17", "Unsupported color mode!"},
                      DisplayCase{"ypitch=20000", "No GX direct screen access!"},
                      DisplayCase{"format=444,bpp=12", nullptr},
                      DisplayCase{"format=555,inverted=1", nullptr}),
    CaseName);

TEST_F(StartupTest, AcceptedFormatBuildsThePixelCache)
{
  setenv("KOVRA_DISPLAY", "format=444,bpp=12", 1);
  ASSERT_TRUE(Start());
  unsetenv("KOVRA_DISPLAY");
  EXPECT_EQ(displayFormat, Program().displayProperties.ffFormat);
  // The cached pixel must equal a fresh conversion of the same palette entry.
  EXPECT_EQ(palette.pixels[1], ColorToPixel(palette.entries[1]));
}

TEST_F(StartupTest, LostPaletteIsReportedOnceTheLoopRuns)
{
  // Written after SetUp has chosen the path but before Start, which reads the settings. The
  // palette it names does not exist.
  WriteWholeFile(registryPath, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]\n"
                               "\"palette\"=\"/nonexistent/kovra/lost.kvp\"\n");
  // Start also handles the first messages, so a warning raised by them is already recorded when it
  // returns.
  ASSERT_TRUE(Start());
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, "Could not load last used palette.Using default palette instead...");
  EXPECT_EQ(recorder.boxes[0].caption, "Warning");
  EXPECT_EQ(recorder.boxes[0].flags, MB_ICONWARNING);
  // The full count and a sampled entry show that the default palette is in use.
  EXPECT_EQ(palette.count, 256u);
  EXPECT_EQ(palette.entries[7], defaultPalette[7]);
}

TEST_F(StartupTest, FailedMenuBarEndsWithoutTouchingStoredSettings)
{
  const std::string stored = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]\n\"ssDelay\"=dword:00000007\n";
  WriteWholeFile(registryPath, stored);
  // The switch is turned off again right after Start, before any assertion can leave the test
  // early, so later tests do not inherit the failure.
  TestFailMenuBarCreation(true);
  // The result is not used here; the failure is judged by the box, the quit message and the
  // destroyed window.
  Start();
  TestFailMenuBarCreation(false);
  ASSERT_GE(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, "Failed to initialize!");
  EXPECT_EQ(recorder.boxes[0].flags, MB_TOPMOST | MB_SETFOREGROUND | MB_ICONERROR);
  // Starts at -1, so that the 0 expected below can only come from the quit message.
  int exitCode = -1;
  TestPumpFor(200);
  EXPECT_TRUE(TestQuitPosted(&exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(IsWindow(Program().mainWindow));
  // Never loaded, so never saved: the file is as it was.
  EXPECT_EQ(ReadWholeFile(registryPath), stored);
}

} // namespace

namespace {

// Kept outside the test because the launcher is a plain function without a context argument.
std::string launchedUrl;
// Reports success without opening anything.
bool RecordLaunch(const char *url)
{
  launchedUrl = url;
  return true;
}

TEST_F(StartupTest, HelpRequestOpensTheMainTopic)
{
  ASSERT_TRUE(Start());
  SetHelpLauncher(RecordLaunch);
  TestPressKey(TestKeyF1);
  TestPumpFor(0);
  // Taken out before the assertions, so that a failing one cannot leave the recorder installed for
  // later tests.
  SetHelpLauncher(nullptr);
  const std::string tail = "kovra.htm#main";
  // Guards the subtraction below: with a URL shorter than the 14 characters of the tail, the
  // unsigned difference would wrap and substr would throw. Only the end is compared, so the folder
  // in front of the help file does not matter.
  ASSERT_GE(launchedUrl.size(), tail.size());
  EXPECT_EQ(launchedUrl.substr(launchedUrl.size() - tail.size()), tail);
}

} // namespace
