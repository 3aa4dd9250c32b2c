/*
 * Runs the file chooser, the help and the beep without a real dialog or browser. Scripted
 * functions are installed as chooser handler or help launcher; each notes what it was given in
 * variables shared by the tests and returns a scripted result, which the test then compares with
 * what its caller got back. Those variables outlive a test, so each test sets the ones it relies
 * on before its first call, and takes its scripted function out again at the end.
 */
#include "qt_fixture.h"

#include <cstdio>
#include <string>

#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/sound.h"

namespace {

struct ChooserSeen {
  int calls;
  bool save;
  // Sampled while the chooser is up, since the state after the call would not show whether the
  // owner had been deactivated meanwhile.
  bool ownerActive;
  std::string title, filterName, filterPattern, extension;
  uint32_t flags, size;
};
ChooserSeen seen;
WindowHandle owner;
const char *answer = nullptr; // null: cancel

// Plays the user: records the request, then either cancels or writes the answer to the chooser's
// buffer, cut to the size given.
bool ScriptedChooser(FileChooser &chooser, bool save)
{
  seen.calls++;
  seen.save = save;
  seen.ownerActive = GetActiveWindow() == owner;
  seen.title = chooser.title;
  seen.filterName = chooser.filterName;
  seen.filterPattern = chooser.filterPattern;
  // The extension may be null, as in the open chooser below, and a std::string must not be built
  // from null.
  seen.extension = chooser.defaultExtension ? chooser.defaultExtension : "";
  seen.flags = chooser.flags;
  seen.size = chooser.fileNameSize;
  if (!answer)
    return false;
  std::snprintf(chooser.fileName, chooser.fileNameSize, "%s", answer);
  return true;
}

// The chooser keeps a pointer to the caller's buffer, which must hold 260 characters and outlive
// it. The owner must be set beforehand.
FileChooser SaveChooser(char *name)
{
  return FileChooser{owner, "Kovra (*.kvf)", "*.kvf", name, 260, "Save File As", "kvf", OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN, false};
}

TEST_F(BackendTest, FileChooserSeesWhatWasAskedAndGivesTheChosenName)
{
  owner = MakeMain();
  SetFileChooserHandler(ScriptedChooser);
  seen = ChooserSeen{};

  char name[260] = "";
  FileChooser save = SaveChooser(name);
  answer = "/tmp/views/deep";
  ASSERT_TRUE(GetSaveFileName(save));
  EXPECT_STREQ(name, "/tmp/views/deep.kvf"); // the default extension is added
  EXPECT_TRUE(seen.save);
  EXPECT_TRUE(seen.ownerActive); // the chooser is the program's own
  EXPECT_EQ(seen.title, "Save File As");
  EXPECT_EQ(seen.filterName, "Kovra (*.kvf)");
  EXPECT_EQ(seen.filterPattern, "*.kvf");
  EXPECT_EQ(seen.extension, "kvf");
  EXPECT_EQ(seen.flags, 0x402u);
  EXPECT_EQ(seen.size, 260u);
  EXPECT_EQ(GetActiveWindow(), owner);

  // A name with an extension keeps it; an open chooser adds none.
  answer = "/tmp/views/deep.old";
  ASSERT_TRUE(GetSaveFileName(save));
  EXPECT_STREQ(name, "/tmp/views/deep.old");
  FileChooser open{owner, "Palette (*.kvp)", "*.kvp", name, 260, "Load Palette", nullptr, OFN_HIDEREADONLY, false};
  answer = "/tmp/palettes/fire";
  ASSERT_TRUE(GetOpenFileName(open));
  EXPECT_STREQ(name, "/tmp/palettes/fire");
  EXPECT_FALSE(seen.save);

  // Cancel, and a name that would not fit with its extension, leave the buffer as it was.
  answer = nullptr;
  EXPECT_FALSE(GetSaveFileName(save));
  EXPECT_FALSE(save.pathTooLong);
  EXPECT_STREQ(name, "/tmp/palettes/fire");
  // 5 + 253 = 258 characters and the terminator fit in 260, so the handler writes the name whole;
  // the four of ".kvf" make it 262, which does not fit.
  const std::string tooLong = "/tmp/" + std::string(253, 'a');
  answer = tooLong.c_str();
  EXPECT_FALSE(GetSaveFileName(save));
  EXPECT_TRUE(save.pathTooLong); // the caller tells the user
  EXPECT_STREQ(name, "/tmp/palettes/fire");
  SetFileChooserHandler(nullptr);
}

std::string launched;
int launches = 0;
bool ScriptedLauncher(const char *url)
{
  launches++;
  launched = url;
  return true;
}

TEST_F(BackendTest, HelpOpensTheDocumentAtItsAnchorOncePerRequest)
{
  SetHelpLauncher(ScriptedLauncher);
  launches = 0;
  EXPECT_TRUE(ShowHelp("main"));
  EXPECT_EQ(launches, 1);
  // Searching backwards from position 0 can only match there, so this tests the beginning of the
  // address.
  EXPECT_EQ(launched.rfind("file:///", 0), 0u) << launched;
  const std::string tail = "kovra.htm#main";
  ASSERT_GE(launched.size(), tail.size());
  EXPECT_EQ(launched.substr(launched.size() - tail.size()), tail);
  EXPECT_TRUE(ShowHelp("options"));
  EXPECT_EQ(launches, 2);
  SetHelpLauncher(nullptr);
}

// Returning false reports that nothing was opened, which makes ShowHelp turn to its own window.
bool NoBrowser(const char *url)
{
  launches++;
  launched = url;
  return false;
}

// The fallback text equals no section heading, so a missing window fails the comparison with a
// readable message.
std::string HelpTopLine()
{
  char text[256] = {};
  return TestHelpWindowTopText(text, sizeof text) ? text : "(no help window)";
}

// Without a browser the document shows in the program's own window, at the
// section asked for; its links lead to the other sections, and the next
// request reuses the window at its own section.
TEST_F(BackendTest, HelpWithoutABrowserShowsTheProgramsOwnWindowAtTheSection)
{
  SetHelpLauncher(NoBrowser);
  launches = 0;
  EXPECT_FALSE(TestHelpWindowShown());
  EXPECT_TRUE(ShowHelp("options_calc"));
  EXPECT_EQ(launches, 1);
  ASSERT_TRUE(TestHelpWindowShown());
  EXPECT_EQ(HelpTopLine(), "Options: Calculation");

  EXPECT_TRUE(ShowHelp(""));
  EXPECT_EQ(HelpTopLine(), "Kovra help");
  ASSERT_TRUE(TestHelpWindowClickLink("#new"));
  EXPECT_EQ(HelpTopLine(), "New fractal");
  ASSERT_TRUE(TestHelpWindowClickLink("#info"));
  EXPECT_EQ(HelpTopLine(), "Information");

  EXPECT_TRUE(ShowHelp("main"));
  EXPECT_EQ(HelpTopLine(), "Main window");
  // Each of the three ShowHelp calls tried the launcher first; the two link clicks stayed inside
  // the window.
  EXPECT_EQ(launches, 3);
  SetHelpLauncher(nullptr);
}

TEST_F(BackendTest, BeepIsCounted)
{
  // The count may already include earlier beeps, so only the difference is tested.
  const int before = TestBeepCount();
  MessageBeep(MB_ICONINFORMATION);
  EXPECT_EQ(TestBeepCount(), before + 1);
}

} // namespace
