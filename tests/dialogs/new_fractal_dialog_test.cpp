/*
 * Runs the new fractal dialog with scripted taps and keys and checks how the type list, the two
 * parameter fields, the labels and the description follow each other, and what OK and Cancel leave
 * behind. A test prepares the current view and the remembered parameters in `settings`, since the
 * dialog fills itself from them on opening. The script acts on the open dialog and often calls
 * `See`, which copies the controls' state into `seen`. The test body compares that copy, the view
 * and the settings after the dialog has returned.
 */
#include "dialog_fixture.h"

#include "dialogs/number_text.h"

namespace {

class NewFractalDialogTest : public DialogTest {};

// What a script saw, for checking after the dialog is gone.
struct Seen {
  // The numbers -1 and -2 are values that no check here expects, so they cannot pass for something
  // a script saw.
  int selection = -1;
  std::string re, im, reLabel, imLabel, html;
  int shownBar = -2;
  bool hadBar = false;
  bool okDone = true;
} seen;

// Has to run from a script while the dialog is open, because the controls it reads are gone once
// the dialog has returned. Each call overwrites the result of the one before.
void See(WindowHandle dialog)
{
  seen.selection = Selection(dialog, IDC_FRACTAL_LIST);
  seen.re = Text(dialog, IDC_RE_FIELD);
  seen.im = Text(dialog, IDC_IM_FIELD);
  seen.reLabel = Text(dialog, IDC_RE_LABEL);
  seen.imLabel = Text(dialog, IDC_IM_LABEL);
  seen.html = HtmlText(dialog);
  seen.shownBar = TestShownMenuBarId();
  seen.hadBar = Program().menuBar.Shown() != nullptr;
}

TEST_F(NewFractalDialogTest, OpensOnTheCurrentTypeWithItsRememberedParameter)
{
  Program().currentView.type = Julia;
  // One third has no short decimal form: it is shown with 16 digits, enough to read back as the
  // same double, while 0.1 stays \"0.1\".
  settings.Params[Julia] = {0.1, 1.0 / 3.0};
  static bool listFocused, tabReachesField;
  script = [](WindowHandle dialog, int) {
    See(dialog);
    listFocused = TestDialogFocus(dialog) == GetDlgItem(dialog, IDC_FRACTAL_LIST);
    TestPressDesktopKey(Qt::Key_Tab);
    Pump();
    tabReachesField = TestDialogFocus(dialog) == GetDlgItem(dialog, IDC_RE_FIELD);
    Tap(dialog, IDCANCEL);
  };
  EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDCANCEL);
  EXPECT_TRUE(listFocused);
  EXPECT_TRUE(tabReachesField);
  EXPECT_EQ(seen.selection, Julia);
  EXPECT_EQ(seen.re, "0.1");
  EXPECT_EQ(seen.im, "0.3333333333333333");
  // The text before the two tildes is the label, and the part after them is its tool tip, as the
  // tool tip test below shows.
  EXPECT_EQ(seen.reLabel, "Re(c):~~Set the real part of constant c");
  EXPECT_EQ(seen.imLabel, "Im(c):~~Set the imaginary part of constant c");
  EXPECT_NE(seen.html.find("Classic Julia set fractal"), std::string::npos);
  // The empty bar stands in for the main window's while the dialog is up,
  // and ends with it.
  EXPECT_EQ(seen.shownBar, 0);
  EXPECT_TRUE(seen.hadBar);
  EXPECT_EQ(Program().menuBar.Shown(), nullptr);
  EXPECT_EQ(settings.Params[Julia].re, 0.1);
}

TEST_F(NewFractalDialogTest, AnotherTypeShowsItsOwnParameterNotWhatWasTyped)
{
  Program().currentView.type = Julia;
  settings.Params[Mandelbrot] = {0.5, -0.25};
  script = [](WindowHandle dialog, int) {
    // The 9 belongs to Julia and is not yet accepted; changing the type has to drop it, not carry
    // it over to Mandelbrot.
    SetDlgItemText(dialog, IDC_RE_FIELD, "9");
    ChooseItem(dialog, IDC_FRACTAL_LIST, Mandelbrot);
    See(dialog);
    Tap(dialog, IDOK);
  };
  EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(seen.selection, Mandelbrot);
  EXPECT_EQ(seen.re, "0.5");
  EXPECT_EQ(seen.im, "-0.25");
  EXPECT_EQ(seen.reLabel, "Re(\xCE\xB4z):~~Set the real part of the initial perturbation of z[0]");
  EXPECT_NE(seen.html.find("Classic Mandelbrot set fractal"), std::string::npos);
  EXPECT_EQ(seen.html.find("Julia"), std::string::npos) << "the refill replaces the old description";
  // The square is centred on -dz.
  EXPECT_EQ(Program().currentView.type, Mandelbrot);
  EXPECT_EQ(Program().currentView.x0, -2.5);
  EXPECT_EQ(Program().currentView.y0, -2.25);
  EXPECT_EQ(Program().currentView.size, 4.0);
}

TEST_F(NewFractalDialogTest, DefaultIsKeptOnlyByOk)
{
  // Default fills the fields with -0.7 and 0.3 in both rows, but the remembered 0.25 is replaced
  // only in the row that ends with OK.
  struct Case {
    int button;
    int result;
    double storedRe;
  } cases[] = {{IDCANCEL, IDCANCEL, 0.25}, {IDOK, IDOK, -0.7}};
  for (const Case &c : cases) {
    // The reset comes first, because it would overwrite the parameter set below; it also undoes
    // what the previous turn stored.
    SetDefaultSettings(Program().currentView);
    Program().currentView.type = Julia;
    settings.Params[Julia] = {0.25, 0.75};
    static int button;
    button = c.button;
    script = [](WindowHandle dialog, int) {
      Tap(dialog, IDC_DEFAULT);
      See(dialog);
      Tap(dialog, button);
    };
    EXPECT_EQ(NewFractalDialog(nullptr, Program()), c.result);
    EXPECT_EQ(seen.re, "-0.7");
    EXPECT_EQ(seen.im, "0.3");
    EXPECT_EQ(settings.Params[Julia].re, c.storedRe);
  }
}

TEST_F(NewFractalDialogTest, TypedFieldsReadAsTheirNumericPrefix)
{
  // Reading stops at the first character that cannot continue a number. An exponent letter without
  // digits is left out, so \"1.5e\" gives 1.5; leading spaces are skipped, so \"  -0.25xyz\" gives
  // -0.25; with no number at all the value is 0.
  struct Case {
    const char *re;
    const char *im;
    double paramRe, paramIm;
  } cases[] = {{"abc", "", 0.0, 0.0}, {"1.5e", "  -0.25xyz", 1.5, -0.25}};
  for (const Case &c : cases) {
    Program().currentView.type = Spider;
    static const Case *current;
    current = &c;
    script = [](WindowHandle dialog, int) {
      // Into the real field from the keyboard, over what was there.
      Tap(dialog, IDC_RE_FIELD);
      // More presses than there are characters to delete; the surplus ones must do no harm in an
      // empty field.
      for (int i = 0; i < 30; i++)
        TestPressDesktopKey(Qt::Key_Backspace);
      TestTypeText(current->re);
      Pump();
      // Read before OK: the field keeps the text as typed, and the conversion to a number leaves
      // \"abc\" on show.
      seen.re = Text(dialog, IDC_RE_FIELD);
      SetDlgItemText(dialog, IDC_IM_FIELD, current->im);
      Tap(dialog, IDOK);
    };
    EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDOK);
    EXPECT_EQ(seen.re, c.re);
    EXPECT_EQ(Program().currentView.paramRe, c.paramRe);
    EXPECT_EQ(Program().currentView.paramIm, c.paramIm);
    EXPECT_EQ(settings.Params[Spider].re, c.paramRe);
  }
}

TEST_F(NewFractalDialogTest, LongTextScrollsTheFieldToKeepTheCursorInView)
{
  Program().currentView.type = Julia;
  static int scrolledAtEnd, cursorAtEnd, scrolledAtHome, cursorAtHome;
  static std::string text;
  script = [](WindowHandle dialog, int) {
    Tap(dialog, IDC_RE_FIELD);
    // Puts the cursor behind the old text, so that the Backspace presses remove it and the typing
    // starts in an empty field.
    TestPressDesktopKey(Qt::Key_End);
    for (int i = 0; i < 8; i++)
      TestPressDesktopKey(Qt::Key_Backspace);
    TestTypeText("0.123456789012345678901234567890123456789");
    Pump();
    WindowHandle field = GetDlgItem(dialog, IDC_RE_FIELD);
    TestEditScroll(field, scrolledAtEnd, cursorAtEnd);
    TestPressDesktopKey(Qt::Key_Home);
    Pump();
    TestEditScroll(field, scrolledAtHome, cursorAtHome);
    text = Text(dialog, IDC_RE_FIELD);
    Tap(dialog, IDOK);
  };
  EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(text, "0.123456789012345678901234567890123456789");
  // The text has 41 characters, \"0.\" and 39 digits, so 41 is the position behind the last one.
  EXPECT_EQ(cursorAtEnd, 41);
  EXPECT_GT(scrolledAtEnd, 0);
  EXPECT_EQ(cursorAtHome, 0);
  EXPECT_EQ(scrolledAtHome, 0);
  // A double holds about 17 significant digits; the field keeps all 39, but the value ends at
  // ...234568.
  EXPECT_EQ(Program().currentView.paramRe, 0.12345678901234568);
}

TEST_F(NewFractalDialogTest, CalcAutoOffKeepsTheOptionsChoices)
{
  settings.CalcAuto = 0;
  Program().currentView.type = Mandelbrot;
  Program().currentView.maxIter = 1000;
  Program().currentView.arithmetic = Floating;
  script = [](WindowHandle dialog, int) { Tap(dialog, IDOK); };
  EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(Program().currentView.maxIter, 1000u);
  EXPECT_EQ(Program().currentView.arithmetic, Floating);

  // The same script runs again, and the view still holds 1000 and Floating from the first run, so
  // the change below comes from CalcAuto alone.
  settings.CalcAuto = 1;
  EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(Program().currentView.maxIter, 255u);
  EXPECT_EQ(Program().currentView.arithmetic, Fixed32);
}

TEST_F(NewFractalDialogTest, ToolTipsHelpAndEscape)
{
  Program().currentView.type = Julia;
  static char okTip[256], labelTip[256];
  script = [](WindowHandle dialog, int) {
    // Holding the stylus shows the tip and is no tap.
    EXPECT_TRUE(TestHoldForToolTip(dialog, IDOK, okTip, sizeof okTip));
    // This type takes a perturbation where Julia takes a constant, so the tip read next must have
    // changed along with the label.
    ChooseItem(dialog, IDC_FRACTAL_LIST, BarnsleyM1);
    EXPECT_TRUE(TestHoldForToolTip(dialog, IDC_RE_LABEL, labelTip, sizeof labelTip));
    TestPressKey(TestKeyF1);
    Pump();
    TestPressKey(VK_ESCAPE);
    Pump();
  };
  EXPECT_EQ(NewFractalDialog(nullptr, Program()), IDCANCEL);
  EXPECT_STREQ(okTip, "Start calculation of the selected fractal");
  EXPECT_STREQ(labelTip, "Set the real part of the initial perturbation of z[0]");
  ASSERT_EQ(record.helpUrls.size(), 1u);
  EXPECT_NE(record.helpUrls[0].find("kovra.htm#new"), std::string::npos);
  // The list stood on BarnsleyM1 when Escape ended the dialog, yet the view keeps its type.
  EXPECT_EQ(Program().currentView.type, Julia);
}

} // namespace
