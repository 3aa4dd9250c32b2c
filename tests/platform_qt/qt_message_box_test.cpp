// The desktop's message box shows its text at the window's zoom, as every
// other text of the screen is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>

#include "platform/message_box.h"
#include "platform/qt_testing/test_driver.h"

namespace {

int labelPixels = 0;
QString labelText;

// Reads the box once it is up, then closes it as the user would.
void ReadAndCloseBox()
{
  QMessageBox *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
  if (!box) {
    QTimer::singleShot(10, ReadAndCloseBox);
    return;
  }
  for (QLabel *label : box->findChildren<QLabel *>())
    if (label->text() == QStringLiteral("Could not open file!")) {
      labelPixels = label->font().pixelSize();
      labelText = label->text();
    }
  box->accept();
}

TEST(MessageBoxZoom, TextIsAsLargeAsTheScreensAtEveryZoom)
{
  for (int zoom : {1, 2, 3}) {
    SCOPED_TRACE(zoom);
    setenv("KOVRA_ZOOM", std::to_string(zoom).c_str(), 1);
    ASSERT_TRUE(TestStartPlatform());
    ASSERT_EQ(TestDesktopZoom(), zoom);
    labelPixels = 0;
    labelText.clear();
    QTimer::singleShot(0, ReadAndCloseBox);
    EXPECT_EQ(MessageBox(nullptr, "Could not open file!", nullptr, MB_ERRORBOX), IDOK);
    EXPECT_EQ(labelText, QStringLiteral("Could not open file!"));
    EXPECT_EQ(labelPixels, 12 * zoom);
    TestStopPlatform();
  }
  unsetenv("KOVRA_ZOOM");
}

} // namespace
