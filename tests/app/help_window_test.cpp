// Help always opens in the program's own window, at the screen's topic, even
// where the desktop has programs that would open the document; the window
// closes with Escape and with Ctrl+W.
#include "program_fixture.h"

#include <QtCore/qnamespace.h>

#include <sys/stat.h>

#include "platform/qt/desktop_test_driver.h"

namespace {

class HelpWindowTest : public ProgramTest {
protected:
  std::string marker;
  std::string path;

  void SetUp() override
  {
    // Openers a desktop may have, each noting that it was started.
    marker = folder.File("started");
    const std::string bin = folder.File("bin");
    mkdir(bin.c_str(), 0700);
    for (const char *name : {"xdg-open", "gio", "kde-open", "kde-open5", "gnome-open", "gvfs-open",
                             "x-www-browser", "sensible-browser", "www-browser", "firefox"}) {
      const std::string program = bin + "/" + name;
      WriteWholeFile(program, "#!/bin/sh\necho \"$0 $*\" >> '" + marker + "'\n");
      chmod(program.c_str(), 0700);
    }
    const char *old = std::getenv("PATH");
    path = old ? old : "/usr/bin:/bin";
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    ProgramTest::SetUp();
  }
  void TearDown() override
  {
    ProgramTest::TearDown();
    setenv("PATH", path.c_str(), 1);
  }
};

std::string TopLine()
{
  char text[256] = {};
  return TestHelpWindowTopText(text, sizeof text) ? text : "(no help window)";
}

TEST_F(HelpWindowTest, F1OpensTheOwnWindowAtTheTopicWhateverTheDesktopHas)
{
  ASSERT_TRUE(Start());
  TestPressDesktopKeys(Qt::Key_F1, Qt::NoModifier);
  TestPumpFor(0);
  ASSERT_TRUE(TestHelpWindowShown());
  EXPECT_EQ(TopLine(), "Main window");
  TestPumpFor(500); // an opener started in the background would have written by now
  EXPECT_EQ(ReadWholeFile(marker), "");

  ASSERT_TRUE(TestPressHelpWindowKeys(Qt::Key_Escape, Qt::NoModifier));
  TestPumpFor(0);
  EXPECT_FALSE(TestHelpWindowShown());

  TestPressDesktopKeys(Qt::Key_F1, Qt::NoModifier);
  TestPumpFor(0);
  ASSERT_TRUE(TestHelpWindowShown());
  EXPECT_EQ(TopLine(), "Main window");
  // Keys other than its own leave it open.
  ASSERT_TRUE(TestPressHelpWindowKeys(Qt::Key_W, Qt::NoModifier));
  ASSERT_TRUE(TestPressHelpWindowKeys(Qt::Key_Escape, Qt::ShiftModifier));
  TestPumpFor(0);
  EXPECT_TRUE(TestHelpWindowShown());
  ASSERT_TRUE(TestPressHelpWindowKeys(Qt::Key_W, Qt::ControlModifier));
  TestPumpFor(0);
  EXPECT_FALSE(TestHelpWindowShown());
  EXPECT_EQ(ReadWholeFile(marker), "");
}

} // namespace
