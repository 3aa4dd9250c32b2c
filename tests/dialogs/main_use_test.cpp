// The program's main use from a first start, through its real dialogs.
#include "program_dialog_fixture.h"

#include "dialogs/information_document.h"
#include "engine/calculation.h"
#include "store/commands.h"
#include "store/view_history.h"

namespace {

using MainUseTest = ProgramDialogTest;

TEST_F(MainUseTest, NewMandelbrotIsComputedAndInformationShowsItsNumbers)
{
  static int barWhileNew, typeOffered;
  static std::string information;
  // One script serves both dialogs, since the test opens them in turn; the template id tells which
  // one is up.
  script = [](WindowHandle dialog, int templateId) {
    if (templateId == IDD_NEW_FRACTAL) {
      barWhileNew = TestShownMenuBarId();
      typeOffered = Selection(dialog, IDC_FRACTAL_LIST);
      Tap(dialog, IDOK);
    } else if (templateId == IDD_INFORMATION) {
      information = HtmlText(dialog);
      TestPressOkButton();
      Pump();
    }
  };
  ASSERT_TRUE(TestPressCommand(IDM_NEW));
  TestPumpFor(0);
  // The calculation goes on after the dialog has ended, so the image and its time can be read once
  // the program is idle.
  ASSERT_TRUE(TestPumpUntil(ProgramIdle, nullptr, 120000));
  ASSERT_EQ(record.templates.size(), 1u);
  EXPECT_EQ(barWhileNew, 0);
  EXPECT_EQ(typeOffered, Mandelbrot);
  EXPECT_EQ(Program().currentView.type, Mandelbrot);
  EXPECT_EQ(Program().currentView.x0, -2.0);
  EXPECT_EQ(Program().currentView.y0, -2.0);
  EXPECT_EQ(Program().currentView.size, 4.0);
  // The picture is there: the origin lies inside the set, the corner outside.
  EXPECT_EQ(Program().currentImage.counts[120 * 240 + 120], Program().currentView.maxIter);
  // Pixel (120, 120) is -2 + 120 * 4 / 240 = 0 on both axes. The corner is sqrt(8), about 2.83,
  // from the origin, already beyond the radius 2, so it escapes almost at once.
  EXPECT_LT(Program().currentImage.counts[0], 3);

  ASSERT_TRUE(TestPressCommand(IDM_INFO));
  TestPumpFor(0);
  char time[32];
  // The time differs from run to run, so the expected text is made from the view and image just
  // computed, not written as a constant.
  FormatCalcTime(Program().currentView.calcTime, time, sizeof time);
  const std::string iterations = std::to_string(SumImageCounts(Program().currentImage, 240));
  EXPECT_NE(information.find("Fractal: Mandelbrot"), std::string::npos) << information;
  EXPECT_NE(information.find("Re(z): -2 ... 2 Im(z): -2 ... 2"), std::string::npos) << information;
  // The bytes CE B4 are the UTF-8 form of the Greek small delta.
  EXPECT_NE(information.find("Re(\xCE\xB4z): 0 Im(\xCE\xB4z): 0"), std::string::npos) << information;
  EXPECT_NE(information.find(std::string("Calc. time: ") + time), std::string::npos) << information;
  EXPECT_NE(information.find("Iterations: " + iterations), std::string::npos) << information;
}

TEST_F(MainUseTest, CancelledNewBringsTheMainBarBack)
{
  script = [](WindowHandle dialog, int) { Tap(dialog, IDCANCEL); };
  ASSERT_TRUE(TestPressCommand(IDM_NEW));
  TestPumpFor(0);
  ASSERT_TRUE(TestPumpUntil(ProgramIdle, nullptr, 10000));
  ASSERT_EQ(record.templates.size(), 1u);
  // A cancelled dialog must not leave a view in the history.
  EXPECT_EQ(Program().history.count, 0);
  // The bar the program believes it shows must be the one really on screen; the dialog had put its
  // own in that place.
  EXPECT_EQ(Program().menuBar.Shown(), TestShownMenuBar());
}

} // namespace
