// The desktop's habits in the dialogs: Escape typed on the desktop closes
// the Information dialog and the About box (the New dialog it cancels, as
// before), their texts and the formula can be selected and copied; and Julia
// at a point gives what the New dialog gives for the same view.
#include "program_dialog_fixture.h"

#include "app/view_moves.h"
#include "dialogs/number_text.h"
#include "platform/qt_testing/desktop_test_driver.h"
#include "resources/version.h"
#include "store/commands.h"
#include "store/view_history.h"

namespace {

using DesktopHabitsTest = DialogTest;
using JuliaThroughNewTest = ProgramDialogTest;

std::string Clipboard()
{
  char text[8192] = {};
  TestClipboardText(text, sizeof text);
  return text;
}

void DesktopKeys(int key, int modifiers)
{
  TestPressDesktopKeys(key, modifiers);
  Pump();
}

// What a script copied from the dialog's viewer: a sideways drag over its
// first line, a double tap on its first word, and all of it.
struct Copied {
  std::string line, word, all;
  bool endedByEscape = false;
} copied;

void CopyFromViewerThenEscape(WindowHandle dialog)
{
  WindowHandle viewer = GetDlgItem(dialog, IDC_HTML);
  Rect r;
  GetWindowRect(viewer, r);
  const int y = r.top + 8;
  TestSetClipboardText("");
  TestDrag(r.left + 3, y, r.right - 20, y, 6);
  Pump();
  DesktopKeys(Qt::Key_C, Qt::ControlModifier);
  copied.line = Clipboard();
  TestDoubleTap(r.left + 8, y);
  Pump();
  DesktopKeys(Qt::Key_C, Qt::ControlModifier);
  copied.word = Clipboard();
  DesktopKeys(Qt::Key_A, Qt::ControlModifier);
  DesktopKeys(Qt::Key_C, Qt::ControlModifier);
  copied.all = Clipboard();
  DesktopKeys(Qt::Key_Escape, Qt::NoModifier);
  copied.endedByEscape = TestDialogEnded(dialog);
}

TEST_F(DesktopHabitsTest, InformationTextIsCopiedAndEscapeClosesIt)
{
  Program().currentView.type = Mandelbrot;
  Program().currentView.x0 = -2;
  Program().currentView.y0 = -2;
  Program().currentView.size = 4.0;
  copied = Copied{};
  script = [](WindowHandle dialog, int) { CopyFromViewerThenEscape(dialog); };
  EXPECT_EQ(InformationDialog(nullptr, Program()), IDOK);
  EXPECT_TRUE(copied.endedByEscape);
  EXPECT_NE(copied.line.find("Fractal:"), std::string::npos) << copied.line;
  EXPECT_NE(copied.line.find("Mandelbrot"), std::string::npos) << copied.line;
  EXPECT_EQ(copied.line.find("Re(z)"), std::string::npos) << copied.line;
  EXPECT_EQ(copied.word, "Fractal");
  for (const char *part : {"Fractal:", "Re(z):", "Im(z):", "Iterations:", "Pixels/sec:"})
    EXPECT_NE(copied.all.find(part), std::string::npos) << part << " in " << copied.all;
}

TEST_F(DesktopHabitsTest, AboutTextIsCopiedAndEscapeClosesIt)
{
  copied = Copied{};
  script = [](WindowHandle dialog, int) { CopyFromViewerThenEscape(dialog); };
  EXPECT_EQ(AboutDialog(nullptr, Program()), IDOK);
  EXPECT_TRUE(copied.endedByEscape);
  EXPECT_NE(copied.line.find("License"), std::string::npos) << copied.line;
  EXPECT_EQ(copied.word, "License");
  EXPECT_NE(copied.all.find("License conditions:"), std::string::npos);
  EXPECT_NE(copied.all.find("THE SOFTWARE IS PROVIDED \"AS IS\""), std::string::npos);
  EXPECT_TRUE(record.boxes.empty()); // no link was followed
}

// The labels above the licence: a double tap selects one whole, Ctrl+C
// copies it; a tap elsewhere drops the selection.
TEST_F(DesktopHabitsTest, AboutLabelIsSelectedWholeAndCopied)
{
  static std::string label, afterTap;
  script = [](WindowHandle dialog, int) {
    Point at = {75, 22}; // inside "Kovra <version>", client pixels
    ClientToScreen(dialog, at);
    TestSetClipboardText("");
    TestDoubleTap(at.x, at.y);
    Pump();
    DesktopKeys(Qt::Key_C, Qt::ControlModifier);
    label = Clipboard();
    TestSetClipboardText("");
    TestTap(at.x, at.y);
    Pump();
    DesktopKeys(Qt::Key_C, Qt::ControlModifier);
    afterTap = Clipboard();
    TestPressOkButton();
    Pump();
  };
  EXPECT_EQ(AboutDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(label, "Kovra " KOVRA_ABOUT_VERSION);
  EXPECT_EQ(afterTap, "");
}

TEST_F(DesktopHabitsTest, FormulaIsCopiedAndEscapeStillCancelsTheNewDialog)
{
  Program().currentView.type = Julia;
  static std::string formula;
  static bool ended;
  script = [](WindowHandle dialog, int) {
    TestSetClipboardText("");
    Tap(dialog, IDC_HTML);
    DesktopKeys(Qt::Key_A, Qt::ControlModifier);
    DesktopKeys(Qt::Key_C, Qt::ControlModifier);
    formula = Clipboard();
    DesktopKeys(Qt::Key_Escape, Qt::NoModifier);
    ended = TestDialogEnded(dialog);
  };
  EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDCANCEL);
  EXPECT_TRUE(ended);
  EXPECT_NE(formula.find("Classic Julia set fractal"), std::string::npos) << formula;
}

// The Julia set of a point of the Mandelbrot picture, and the same set typed
// into the New dialog with the point's numbers: the same view, the same
// counts.
TEST_F(JuliaThroughNewTest, JuliaAtAPointCountsAsTheSameViewMadeThroughNew)
{
  static double re, im;
  script = [](WindowHandle dialog, int) {
    if (Program().history.count > 0) {
      ChooseItem(dialog, IDC_FRACTAL_LIST, Julia);
      char text[64];
      for (auto [id, value] : {std::pair{IDC_RE_FIELD, re}, {IDC_IM_FIELD, im}}) {
        FormatGeneral(value, 17, text, sizeof text);
        Tap(dialog, id);
        DesktopKeys(Qt::Key_A, Qt::ControlModifier);
        TestTypeText(text);
        Pump();
      }
    }
    Tap(dialog, IDOK);
  };
  ASSERT_TRUE(TestPressCommand(IDM_NEW));
  TestPumpFor(0);
  ASSERT_TRUE(TestPumpUntil(ProgramIdle, nullptr, 120000));
  ASSERT_EQ(Program().history.count, 1);
  const FractalView mandelbrot = Program().currentView;
  PointOfPixel(mandelbrot, 170, 130, 240, re, im);

  TestControlClick(170, 54 + 130);
  TestPumpFor(0);
  ASSERT_TRUE(TestPumpUntil(ProgramIdle, nullptr, 120000));
  ASSERT_EQ(Program().history.count, 2);
  const FractalView fromPoint = Program().currentView;
  static IterationImage pointPicture;
  pointPicture = Program().currentImage;
  EXPECT_EQ(fromPoint.type, Julia);
  EXPECT_EQ(fromPoint.paramRe, re);
  EXPECT_EQ(fromPoint.paramIm, im);

  ASSERT_TRUE(TestPressCommand(IDM_NEW));
  TestPumpFor(0);
  ASSERT_TRUE(TestPumpUntil(ProgramIdle, nullptr, 120000));
  ASSERT_EQ(Program().history.count, 3);
  EXPECT_EQ(Program().currentView.type, Julia);
  EXPECT_EQ(Program().currentView.paramRe, re);
  EXPECT_EQ(Program().currentView.paramIm, im);
  EXPECT_EQ(Program().currentView.x0, fromPoint.x0);
  EXPECT_EQ(Program().currentView.y0, fromPoint.y0);
  EXPECT_EQ(Program().currentView.size, fromPoint.size);
  EXPECT_EQ(Program().currentView.maxIter, fromPoint.maxIter);
  EXPECT_EQ(Program().currentView.arithmetic, fromPoint.arithmetic);
  EXPECT_EQ(std::memcmp(Program().currentImage.counts, pointPicture.counts, sizeof pointPicture.counts), 0);
}

} // namespace
