// Help always opens in the program's own window, at the screen's topic, even
// where the desktop has programs that would open the document; the window
// closes with Escape and with Ctrl+W.
#include "program_fixture.h"

#include <QtCore/qnamespace.h>

#include <QDesktopServices>
#include <QTextBrowser>

#include "platform/qt_testing/desktop_test_driver.h"

namespace {

// A desktop with an opener for local files: Qt hands every file URL that is
// opened through the desktop to it (here a hidden browser that keeps the
// address), where the real desktop would start its helper program.
class HelpWindowTest : public ProgramTest {
protected:
  QTextBrowser *opener = nullptr;

  void SetUp() override
  {
    ProgramTest::SetUp();
    opener = new QTextBrowser();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), opener, "setSource");
  }
  void TearDown() override
  {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    delete opener;
    ProgramTest::TearDown();
  }
  bool OpenerUsed() const { return !opener->source().isEmpty(); }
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
  EXPECT_FALSE(OpenerUsed());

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
  EXPECT_FALSE(OpenerUsed());
}

} // namespace
