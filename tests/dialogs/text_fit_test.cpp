// Every fixed text of the screens fits the place its layout gives it: the
// status line's texts, the menu bars, the navigation bar's titles and every
// label, button, list item and tab of the dialogs, drawn with the screen's
// own fonts.
#include "program_dialog_fixture.h"

#include "app/status_line.h"
#include "dialogs/options_values.h"
#include "store/commands.h"

namespace {

// At each zoom the screen is shown with, since its texts are drawn for it.
class TextFitTest : public ProgramDialogTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override
  {
    setenv("KOVRA_ZOOM", std::to_string(GetParam()).c_str(), 1);
    ProgramDialogTest::SetUp();
  }
};

std::string TakeClipped()
{
  static char texts[4096];
  return TestTakeClippedTexts(texts, sizeof texts) == 0 ? "" : texts;
}

// Opens a drop-down list so that its items are drawn, and closes it again.
void ShowItems(WindowHandle dialog, int id)
{
  Tap(dialog, id);
  Tap(dialog, id);
}

void PlayEveryScreen(WindowHandle dialog, int templateId)
{
  switch (templateId) {
  case IDD_NEW_FRACTAL:
    // Every type relabels the parameter fields.
    for (int type = 0; type < 8; type++) {
      SendDlgItemMessage(dialog, IDC_FRACTAL_LIST, CB_SETCURSEL, static_cast<uintptr_t>(type), 0);
      SendMessage(dialog, WM_COMMAND, MakeCommandWParam(IDC_FRACTAL_LIST, CBN_SELCHANGE), 0);
      Pump();
    }
    ShowItems(dialog, IDC_FRACTAL_LIST);
    SendDlgItemMessage(dialog, IDC_FRACTAL_LIST, CB_SETCURSEL, Mandelbrot, 0);
    Tap(dialog, IDOK);
    break;
  case IDD_OPTIONS:
    for (int page = 0; page < OptionsPageCount; page++) {
      ASSERT_TRUE(TestTapTab(GetDlgItem(dialog, IDC_TAB), page));
      Pump();
      for (int list : {IDC_MICOLOR_LIST, IDC_ARITHMETIC_LIST, IDC_POWERSAVE_LIST, IDC_CLOSE_LIST})
        if (Visible(dialog, list))
          ShowItems(dialog, list);
    }
    ASSERT_TRUE(TestTapTab(GetDlgItem(dialog, IDC_TAB), OptionsPageDrawing));
    Pump();
    Tap(dialog, IDC_ZSCOLOR_BUTTON); // the chooser's own screen
    Tap(dialog, IDCANCEL);
    break;
  case IDD_ZOOM_COLOR:
  case IDD_INFORMATION:
  case IDD_ABOUT:
    TestPressOkButton();
    Pump();
    break;
  default:
    break;
  }
}

TEST_P(TextFitTest, EveryFixedTextFitsItsPlace)
{
  ASSERT_EQ(TestDesktopZoom(), GetParam());
  EXPECT_EQ(TakeClipped(), "") << "at start-up";

  // The status line's texts, with the longest values they are given.
  const char *statusTexts[] = {"Press \"New\" button to start...", "Drawing: 100%", "Calculation aborted...",
                               "Color cycling...", "File successfully saved.", "Fractal type: Barnsley J1",
                               "Fractal type: Barnsley M1", "Fractal type: Mandelbrot", "Fractal type: Manowar J"};
  for (const char *text : statusTexts) {
    SetStatusLineText(Program(), text);
    Pump();
  }
  EXPECT_EQ(TakeClipped(), "") << "status line";

  // The New dialog, and the Cancel bar of the calculation it starts.
  script = PlayEveryScreen;
  ASSERT_TRUE(TestPressCommand(IDM_NEW));
  TestPumpFor(0);
  ASSERT_TRUE(TestPumpUntil(ProgramIdle, nullptr, 120000));
  EXPECT_EQ(TakeClipped(), "") << "New dialog, Cancel bar";

  // Options with an unknown number format listed, on both kinds of display.
  for (bool screenOff : {true, false}) {
    Program().currentView.arithmetic = 9;
    Program().screenOffSupported = screenOff;
    ASSERT_TRUE(TestPressCommand(IDM_OPTIONS));
    TestPumpFor(0);
    EXPECT_EQ(TakeClipped(), "") << "Options, screen off " << screenOff;
  }
  Program().currentView.arithmetic = Fixed32;

  ASSERT_TRUE(TestPressCommand(IDM_INFO));
  TestPumpFor(0);
  ASSERT_TRUE(TestPressCommand(IDM_ABOUT));
  TestPumpFor(0);
  EXPECT_EQ(TakeClipped(), "") << "Information, About";
  EXPECT_EQ(record.templates,
            (std::vector<int>{IDD_NEW_FRACTAL, IDD_OPTIONS, IDD_ZOOM_COLOR, IDD_OPTIONS, IDD_ZOOM_COLOR,
                              IDD_INFORMATION, IDD_ABOUT}));
}

INSTANTIATE_TEST_SUITE_P(Zooms, TextFitTest, ::testing::Values(1, 2, 3));

} // namespace
