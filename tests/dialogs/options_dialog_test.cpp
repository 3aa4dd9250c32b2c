/*
 * Drives the tabbed options dialog and the zoom colour chooser it opens, and checks what is shown,
 * what is previewed and what OK, Cancel and Default do to the values. Edits live in the dialog
 * until OK, while `settings`, `palette` and the current view hold the accepted state. Tests set
 * `settings.Options` before opening, because it picks the page that the dialog starts on. The same
 * `script` is called for the chooser too, so scripts that open it first look at the template id.
 * Results go through statics to the test body, which compares them after the dialog has returned.
 */
#include "dialog_fixture.h"

#include <cstdlib>

#include "../platform/temp_folder.h"
#include "dialogs/options_values.h"

namespace {

class OptionsDialogTest : public DialogTest {};

WindowHandle Tab(WindowHandle dialog) { return GetDlgItem(dialog, IDC_TAB); }

// A failed ASSERT returns from this helper alone: the test is marked as failed, but the script
// carries on with its next step. The same holds for `Spin`.
void ShowTab(WindowHandle dialog, int page)
{
  ASSERT_TRUE(TestTapTab(Tab(dialog), page));
  Pump();
}

// Taps one arrow once. The asserted result does not say that the value moved, for tests also tap a
// disabled spinner and one that stands at its bound.
void Spin(WindowHandle dialog, int id, bool up)
{
  ASSERT_TRUE(TestTapSpinner(GetDlgItem(dialog, id), up));
  Pump();
}

// Pumps first, so that a repaint still waiting is done before the screen is read. The middle of
// the control is taken because its edges carry a frame.
uint32_t SwatchPixel(WindowHandle dialog, int id)
{
  Pump();
  Rect r;
  GetWindowRect(GetDlgItem(dialog, id), r);
  return TestScreenPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

bool Checked(WindowHandle dialog, int id)
{
  return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == static_cast<intptr_t>(BST_CHECKED);
}

TEST_F(OptionsDialogTest, OpensOnThePageShownLastAlsoAfterCancelAndRestart)
{
  TempFolder folder;
  // Points the stored settings to a file in the temporary folder, so the test neither reads nor
  // changes a user's own. It has to be set before the first load.
  setenv("KOVRA_REGISTRY", folder.File("registry.reg").c_str(), 1);
  LoadSettings(nullptr, nullptr, Program().currentView);
  // With nothing stored yet the dialog starts on the calculation page, which the first script
  // relies on.
  ASSERT_EQ(settings.Options, 1);

  static bool calculationShown, drawingHidden, miscellaneousShown, focusOnThePage;
  script = [](WindowHandle dialog, int) {
    // The keyboard starts on a control of the page shown.
    focusOnThePage = TestDialogFocus(dialog) == GetDlgItem(dialog, IDC_MAXITER_FIELD);
    calculationShown = Visible(dialog, IDC_MAXITER_FIELD) && Visible(dialog, IDC_BEEP_CHECK);
    drawingHidden = !Visible(dialog, IDC_RELIEF_FIELD) && !Visible(dialog, IDC_ZSCOLOR_BUTTON);
    ShowTab(dialog, OptionsPageMiscellaneous);
    miscellaneousShown = Visible(dialog, IDC_CLOSE_LIST) && !Visible(dialog, IDC_MAXITER_FIELD);
    Tap(dialog, IDCANCEL);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDCANCEL);
  EXPECT_TRUE(calculationShown);
  EXPECT_TRUE(focusOnThePage);
  EXPECT_TRUE(drawingHidden);
  EXPECT_TRUE(miscellaneousShown);
  // The page is remembered even though the dialog was cancelled: it is no edited value but where
  // the user was last.
  EXPECT_EQ(settings.Options, OptionsPageMiscellaneous);

  static int openedOn;
  script = [](WindowHandle dialog, int) {
    openedOn = static_cast<int>(SendDlgItemMessage(dialog, IDC_TAB, TCM_GETCURSEL, 0, 0));
    miscellaneousShown = Visible(dialog, IDC_QUICKZOOM_CHECK);
    Tap(dialog, IDCANCEL);
  };
  // Plays a restart: save, wipe the memory with the defaults, load. Without the reset the page
  // could simply have stayed in `settings`, and the load would prove nothing.
  ASSERT_TRUE(SaveSettings(Program().currentView));
  SetDefaultSettings(Program().currentView);
  LoadSettings(nullptr, nullptr, Program().currentView);
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDCANCEL);
  EXPECT_EQ(openedOn, OptionsPageMiscellaneous);
  EXPECT_TRUE(miscellaneousShown);
}

TEST_F(OptionsDialogTest, DefaultResetsOnlyTheShownPage)
{
  settings.Options = OptionsPageDrawing;
  static bool reliefKeptOff;
  static std::string limitAfterDefault;
  // Changes something on all three pages and presses Default while the calculation page is up. The
  // limit goes 300, 301, then 255, and the beep is switched and reset, while the relief and delay
  // edits on the hidden pages have to survive until OK.
  script = [](WindowHandle dialog, int) {
    Tap(dialog, IDC_RELIEF_CHECK);
    ShowTab(dialog, OptionsPageMiscellaneous);
    Spin(dialog, IDC_CCDELAY_SPIN, true);
    ShowTab(dialog, OptionsPageCalculation);
    Spin(dialog, IDC_MAXITER_SPIN, true);
    Tap(dialog, IDC_BEEP_CHECK);
    Tap(dialog, IDC_DEFAULT);
    limitAfterDefault = Text(dialog, IDC_MAXITER_FIELD);
    ShowTab(dialog, OptionsPageDrawing);
    reliefKeptOff = !Checked(dialog, IDC_RELIEF_CHECK);
    Tap(dialog, IDOK);
  };
  // Any start value other than 255 would do; it makes the effect of Default visible.
  Program().currentView.maxIter = 300;
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(limitAfterDefault, "255");
  EXPECT_TRUE(reliefKeptOff);
  EXPECT_EQ(settings.Relief.on, 0);
  EXPECT_EQ(settings.ccDelay, 110u);
  EXPECT_EQ(Program().currentView.maxIter, 255u);
  EXPECT_EQ(settings.Beep, 1);
}

TEST_F(OptionsDialogTest, CancelKeepsEveryValueAndTheChosenZoomColour)
{
  settings.Options = OptionsPageDrawing;
  uint32_t paletteBefore[16];
  for (int i = 0; i < 16; i++)
    paletteBefore[i] = palette.entries[i];
  // Gathers the accepted values of settings and view into one struct, so that a single comparison
  // after Cancel covers them all.
  OptionsValues before;
  ReadOptionsValues(before, Program().currentView);
  const int32_t powerSaveBefore = settings.PowerSave;

  static uint32_t swatchAfterChoice;
  script = [](WindowHandle dialog, int templateId) {
    // This call comes from inside the tap on the colour button further down, while the outer
    // script waits. The early return keeps the steps meant for the options dialog away from the
    // chooser.
    if (templateId == IDD_ZOOM_COLOR) {
      Tap(dialog, IDC_BASIC_COLORS);
      EXPECT_TRUE(TestPressOkButton());
      Pump();
      return;
    }
    Tap(dialog, IDC_RELIEF_CHECK);
    ChooseItem(dialog, IDC_MICOLOR_LIST, 1);
    Tap(dialog, IDC_ZSCOLOR_BUTTON);
    // The chooser has ended by now, so the swatch shows its choice although the options dialog has
    // not been accepted.
    swatchAfterChoice = SwatchPixel(dialog, IDC_ZSCOLOR_SWATCH);
    ShowTab(dialog, OptionsPageCalculation);
    Spin(dialog, IDC_MAXITER_SPIN, false);
    ChooseItem(dialog, IDC_ARITHMETIC_LIST, 2);
    ChooseItem(dialog, IDC_POWERSAVE_LIST, 0);
    Tap(dialog, IDC_CALCAUTO_CHECK);
    ShowTab(dialog, OptionsPageMiscellaneous);
    ChooseItem(dialog, IDC_CLOSE_LIST, 0);
    Spin(dialog, IDC_SSDELAY_SPIN, true);
    Tap(dialog, IDC_QUICKZOOM_CHECK);
    Tap(dialog, IDCANCEL);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDCANCEL);
  ASSERT_EQ(record.templates.size(), 2u);
  EXPECT_EQ(record.templates[1], IDD_ZOOM_COLOR);
  // The chooser's choice showed, then went with the Cancel.
  EXPECT_NE(swatchAfterChoice, 0x00FFFFFFu);
  OptionsValues after;
  ReadOptionsValues(after, Program().currentView);
  EXPECT_TRUE(after == before);
  EXPECT_EQ(settings.PowerSave, powerSaveBefore);
  // The one thing that does change on Cancel is the remembered page.
  EXPECT_EQ(settings.Options, OptionsPageMiscellaneous);
  for (int i = 0; i < 16; i++)
    EXPECT_EQ(palette.entries[i], paletteBefore[i]);
}

TEST_F(OptionsDialogTest, ChosenZoomColourIsStoredOnOk)
{
  settings.Options = OptionsPageDrawing;
  static uint32_t chosen, swatch;
  script = [](WindowHandle dialog, int templateId) {
    if (templateId == IDD_ZOOM_COLOR) {
      // The middle of the grid of 8 x 6: row 3, column 4.
      Tap(dialog, IDC_BASIC_COLORS);
      // The centre of the grid falls on the border between cells and counts to the right and lower
      // one. Counted from zero, that is index 3 * 8 + 4 = 28.
      chosen = basicColors[3 * 8 + 4];
      EXPECT_TRUE(TestPressOkButton());
      Pump();
      return;
    }
    Tap(dialog, IDC_ZSCOLOR_BUTTON);
    swatch = SwatchPixel(dialog, IDC_ZSCOLOR_SWATCH);
    Tap(dialog, IDOK);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(swatch, chosen);
  // The colour passes two OKs: the chooser's hands it to the options dialog, and this dialog's
  // stores it.
  EXPECT_EQ(settings.ZSColor, chosen);
}

TEST_F(OptionsDialogTest, DisabledFieldsAreStillStored)
{
  settings.Options = OptionsPageDrawing;
  static bool indexDisabled, reliefDisabled, reenabled;
  script = [](WindowHandle dialog, int) {
    // Moves the index from 255 to 254 while the spinner is still enabled; the check at the end
    // looks for this 254.
    Spin(dialog, IDC_MICOLOR_SPIN, false);
    // Stops at the first mode that leaves the index enabled. Otherwise a later mode would
    // overwrite the flag and hide the failure. A full run ends on mode 2, which is the one
    // expected to be stored.
    for (int mode : {0, 1, 2}) {
      ChooseItem(dialog, IDC_MICOLOR_LIST, mode);
      indexDisabled = !Enabled(dialog, IDC_MICOLOR_FIELD) && !Enabled(dialog, IDC_MICOLOR_SPIN);
      if (!indexDisabled)
        break;
    }
    // A disabled spinner does not move.
    Spin(dialog, IDC_MICOLOR_SPIN, false);
    Tap(dialog, IDC_RELIEF_CHECK);
    reliefDisabled = !Enabled(dialog, IDC_RELIEF_FIELD) && !Enabled(dialog, IDC_RELIEF_SPIN);
    Tap(dialog, IDC_RELIEF_CHECK);
    reenabled = Enabled(dialog, IDC_RELIEF_SPIN);
    // The third tap leaves relief off, so the depth is stored from a disabled field.
    Tap(dialog, IDC_RELIEF_CHECK);
    Tap(dialog, IDOK);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDOK);
  EXPECT_TRUE(indexDisabled);
  EXPECT_TRUE(reliefDisabled);
  EXPECT_TRUE(reenabled);
  EXPECT_EQ(settings.MIColor.mode, MIColorIteration);
  // One step down from the tap made while enabled, none from the tap on the disabled spinner.
  EXPECT_EQ(settings.MIColor.index, 254);
  EXPECT_EQ(settings.Relief.on, 0);
  // Switching relief off must not lose its depth, which is there again when it is switched back
  // on.
  EXPECT_EQ(settings.Relief.depth, 40);
}

TEST_F(OptionsDialogTest, PowerSaveListFollowsScreenOffSupport)
{
  // Without support the list is a single disabled line, and the stored 3 outlives both Default and
  // OK. With support there are four items, and Default replaces the 3 by 2.
  struct Case {
    bool supported;
    int items;
    const char *first;
    bool enabled;
    int32_t stored;
  } cases[] = {{false, 1, "Not supported", false, 3}, {true, 4, "Never", true, 2}};
  for (const Case &c : cases) {
    SetDefaultSettings(Program().currentView);
    settings.Options = OptionsPageCalculation;
    settings.PowerSave = 3;
    Program().screenOffSupported = c.supported;
    static int items, selection;
    static char first[64];
    static bool enabled;
    script = [](WindowHandle dialog, int) {
      WindowHandle list = GetDlgItem(dialog, IDC_POWERSAVE_LIST);
      items = TestListItemCount(list);
      TestListItemText(list, 0, first, sizeof first);
      enabled = Enabled(dialog, IDC_POWERSAVE_LIST);
      selection = Selection(dialog, IDC_POWERSAVE_LIST);
      Tap(dialog, IDC_DEFAULT);
      Tap(dialog, IDOK);
    };
    EXPECT_EQ(OptionsDialog(nullptr, Program()), IDOK);
    EXPECT_EQ(items, c.items);
    EXPECT_STREQ(first, c.first);
    EXPECT_EQ(enabled, c.enabled);
    // The lone line has index 0; that index must not find its way into the setting as if the user
    // had chosen it.
    EXPECT_EQ(selection, c.supported ? 3 : 0);
    EXPECT_EQ(settings.PowerSave, c.stored);
  }
}

TEST_F(OptionsDialogTest, SwatchesPreviewTheValuesBeingEdited)
{
  palette.count = 16;
  palette.offset = 0;
  // Gives 16 different colours, from 0x00050A0F up to 0x0050A0F0, so that a pixel read from a
  // swatch tells which entry was used.
  for (uint32_t i = 0; i < 16; i++)
    palette.entries[i] = 0x00050A0Fu * (i + 1);
  settings.Options = OptionsPageDrawing;
  settings.ZSColor = 0x000000FF;
  Program().currentView.maxIter = 255;
  static uint32_t iteration, paletteEntry, lowerIndex, afterLimit, zoom;
  script = [](WindowHandle dialog, int) {
    zoom = SwatchPixel(dialog, IDC_ZSCOLOR_SWATCH);
    ChooseItem(dialog, IDC_MICOLOR_LIST, MIColorIteration);
    iteration = SwatchPixel(dialog, IDC_MICOLOR_SWATCH);
    ChooseItem(dialog, IDC_MICOLOR_LIST, MIColorPalette);
    paletteEntry = SwatchPixel(dialog, IDC_MICOLOR_SWATCH);
    // Takes the index from 255 to 254, and 254 mod 16 = 14.
    Spin(dialog, IDC_MICOLOR_SPIN, false);
    lowerIndex = SwatchPixel(dialog, IDC_MICOLOR_SWATCH);
    ShowTab(dialog, OptionsPageCalculation);
    // Raises the limit from 255 to 256 in the dialog alone. The view still says 255, so a preview
    // taken from the view would show entry 15 again, not entry 0.
    Spin(dialog, IDC_MAXITER_SPIN, true);
    ShowTab(dialog, OptionsPageDrawing);
    // Back to the iteration mode, since the steps before left the list on the palette mode, where
    // the limit plays no part.
    ChooseItem(dialog, IDC_MICOLOR_LIST, MIColorIteration);
    afterLimit = SwatchPixel(dialog, IDC_MICOLOR_SWATCH);
    Tap(dialog, IDCANCEL);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDCANCEL);
  EXPECT_EQ(zoom, 0x000000FFu);
  EXPECT_EQ(iteration, palette.entries[15]);    // (0 + 255) mod 16
  EXPECT_EQ(paletteEntry, palette.entries[15]); // 255 mod 16
  EXPECT_EQ(lowerIndex, palette.entries[14]);
  EXPECT_EQ(afterLimit, palette.entries[0]);    // the edited limit, 256
}

// A white swatch on the white page still shows where it is: each of its four
// edges has a pixel of a frame.
TEST_F(OptionsDialogTest, WhiteSwatchesKeepAVisibleFrame)
{
  settings.Options = OptionsPageDrawing;
  settings.ZSColor = 0x00FFFFFF;
  settings.MIColor.mode = MIColorWhite;
  static bool framed[2][4];
  static uint32_t inside[2];
  script = [](WindowHandle dialog, int) {
    Pump();
    const int ids[2] = {IDC_ZSCOLOR_SWATCH, IDC_MICOLOR_SWATCH};
    for (int i = 0; i < 2; i++) {
      Rect r;
      GetWindowRect(GetDlgItem(dialog, ids[i]), r);
      // The right and bottom of a rectangle lie just outside it, so the last column and row are
      // right - 1 and bottom - 1. One pixel in the middle of each edge stands for that edge.
      const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
      inside[i] = TestScreenPixel(midX, midY);
      const uint32_t edges[4] = {TestScreenPixel(r.left, midY), TestScreenPixel(r.right - 1, midY),
                                 TestScreenPixel(midX, r.top), TestScreenPixel(midX, r.bottom - 1)};
      for (int e = 0; e < 4; e++)
        framed[i][e] = edges[e] != 0x00FFFFFFu;
    }
    Tap(dialog, IDCANCEL);
  };
  OptionsDialog(nullptr, Program());
  for (int i = 0; i < 2; i++) {
    // The frame must not spill inwards: the middle keeps the plain colour.
    EXPECT_EQ(inside[i], 0x00FFFFFFu) << i;
    for (int e = 0; e < 4; e++)
      EXPECT_TRUE(framed[i][e]) << "swatch " << i << " edge " << e;
  }
}

// A stored limit the spinner cannot take is shown as it is and kept by OK;
// a step of the spinner replaces it.
TEST_F(OptionsDialogTest, StoredLimitOutsideTheSpinnersRangeIsShownAndKept)
{
  // The spinner runs from 1 to 32767. 0 and 40000 lie outside that, and 70000 does not fit 16 bits
  // either: cut down to them it would become 70000 - 65536 = 4464. The 500 is an ordinary value
  // for comparison.
  struct Case {
    uint32_t stored;
    bool stepUp;
    const char *shown;
    uint32_t afterOk;
  } cases[] = {
      {0, false, "0", 0},
      {40000, false, "40000", 40000},
      {70000, false, "70000", 70000},
      {0, true, "2", 2},      // the spinner, clamped to 1, steps on from there
      {500, false, "500", 500},
  };
  static const Case *current;
  static std::string shownText, afterStep;
  for (const Case &c : cases) {
    settings.Options = OptionsPageCalculation;
    Program().currentView.maxIter = c.stored;
    current = &c;
    script = [](WindowHandle dialog, int) {
      shownText = Text(dialog, IDC_MAXITER_FIELD);
      if (current->stepUp)
        Spin(dialog, IDC_MAXITER_SPIN, true);
      afterStep = Text(dialog, IDC_MAXITER_FIELD);
      Tap(dialog, IDOK);
    };
    EXPECT_EQ(OptionsDialog(nullptr, Program()), IDOK);
    // In the row with a step, `shown` means the text after it, so the text on opening is compared
    // in the other rows alone.
    if (!c.stepUp) {
      EXPECT_EQ(shownText, c.shown) << c.stored;
    }
    EXPECT_EQ(afterStep, c.shown) << c.stored;
    EXPECT_EQ(Program().currentView.maxIter, c.afterOk) << c.stored;
  }
}

// A number format no item names is shown as unknown and kept by OK, until the
// user picks one of the three.
TEST_F(OptionsDialogTest, UnknownNumberFormatIsListedAndCanBeReplaced)
{
  settings.Options = OptionsPageCalculation;
  // The three known formats have the numbers 0 to 2, so 7 matches no item.
  Program().currentView.arithmetic = 7;
  static int items, selected;
  static std::string unknownText;
  script = [](WindowHandle dialog, int) {
    WindowHandle list = GetDlgItem(dialog, IDC_ARITHMETIC_LIST);
    items = TestListItemCount(list);
    char text[64] = {};
    // The extra item follows the three known ones and so has index 3, which is a place in the list
    // and not the format that OK stores.
    TestListItemText(list, 3, text, sizeof text);
    unknownText = text;
    selected = Selection(dialog, IDC_ARITHMETIC_LIST);
    Tap(dialog, IDOK);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(items, 4);
  EXPECT_EQ(unknownText, "Unknown (7)");
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(Program().currentView.arithmetic, 7);

  script = [](WindowHandle dialog, int) {
    // The enum value serves as the list index here, so the order of the known items has to match
    // the enum.
    ChooseItem(dialog, IDC_ARITHMETIC_LIST, Floating);
    Tap(dialog, IDOK);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDOK);
  EXPECT_EQ(Program().currentView.arithmetic, Floating);

  // Once known, the list has its three items again.
  script = [](WindowHandle dialog, int) {
    // The list is built anew on opening, from the Floating that the run before stored.
    items = TestListItemCount(GetDlgItem(dialog, IDC_ARITHMETIC_LIST));
    Tap(dialog, IDCANCEL);
  };
  OptionsDialog(nullptr, Program());
  EXPECT_EQ(items, 3);
}

TEST_F(OptionsDialogTest, SpinnersStopAtTheirBounds)
{
  // A row names the page to open, the spinner to tap, the field to read, the direction and the
  // text at the bound. The relief row must stay last, as the check after the loop reads what that
  // row stored.
  struct Case {
    int page, spinner, field;
    bool up;
    const char *expected;
  } cases[] = {
    {OptionsPageCalculation, IDC_MAXITER_SPIN, IDC_MAXITER_FIELD, true, "32767"},
    {OptionsPageCalculation, IDC_MAXITER_SPIN, IDC_MAXITER_FIELD, false, "1"},
    {OptionsPageMiscellaneous, IDC_SSDELAY_SPIN, IDC_SSDELAY_FIELD, true, "30"},
    {OptionsPageMiscellaneous, IDC_SSDELAY_SPIN, IDC_SSDELAY_FIELD, false, "1"},
    {OptionsPageMiscellaneous, IDC_CCDELAY_SPIN, IDC_CCDELAY_FIELD, true, "500"},
    {OptionsPageDrawing, IDC_RELIEF_SPIN, IDC_RELIEF_FIELD, false, "1"},
  };
  for (const Case &c : cases) {
    // OK stores values in every turn, so the defaults are restored before the next one.
    SetDefaultSettings(Program().currentView);
    settings.Options = static_cast<uint8_t>(c.page);
    // Starts next to the bound, so the first of the three taps reaches it and the others must
    // change nothing: 32766, 32767, 32767, 32767, or 2, 1, 1, 1 on the way down.
    Program().currentView.maxIter = c.up ? 32766 : 2;
    settings.ssDelay = c.up ? 29 : 2;
    settings.ccDelay = 490;
    settings.Relief.depth = 2;
    static const Case *current;
    static std::string text;
    current = &c;
    script = [](WindowHandle dialog, int) {
      for (int i = 0; i < 3; i++)
        Spin(dialog, current->spinner, current->up);
      text = Text(dialog, current->field);
      Tap(dialog, IDOK);
    };
    EXPECT_EQ(OptionsDialog(nullptr, Program()), IDOK);
    EXPECT_EQ(text, c.expected) << "spinner " << c.spinner;
  }
  EXPECT_EQ(settings.Relief.depth, 1);
}

TEST_F(OptionsDialogTest, ArrowKeysStepTheFocusedFieldAndHoldingSpeedsUp)
{
  settings.Options = OptionsPageCalculation;
  Program().currentView.maxIter = 100;
  static std::string afterKeys;
  static int afterHold;
  script = [](WindowHandle dialog, int) {
    Tap(dialog, IDC_MAXITER_FIELD);
    // The key goes to the text field, but it is the spinner's value that steps: 100, 101, 102.
    TestPressKey(VK_UP);
    Pump();
    TestPressKey(VK_UP);
    Pump();
    afterKeys = Text(dialog, IDC_MAXITER_FIELD);
    // Starts the hold from 1, the lower bound, so that the position reached afterwards tells how
    // far it ran.
    SendDlgItemMessage(dialog, IDC_MAXITER_SPIN, UDM_SETPOS, 0, 1);
    // Past two seconds the step is 10: far more than one a tick.
    TestHoldSpinner(GetDlgItem(dialog, IDC_MAXITER_SPIN), true, 3000);
    afterHold = static_cast<int>(SendDlgItemMessage(dialog, IDC_MAXITER_SPIN, UDM_GETPOS, 0, 0));
    Tap(dialog, IDCANCEL);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDCANCEL);
  EXPECT_EQ(afterKeys, "102");
  // The limits are wide because the number of ticks depends on timing. The lower one asks for more
  // than 30 units, and the upper one catches a spinner that runs away.
  EXPECT_GT(afterHold, 1 + 30);
  EXPECT_LT(afterHold, 1000);
}

TEST_F(OptionsDialogTest, HelpOpensThePageTopicAndTheChoosersTopic)
{
  settings.Options = OptionsPageDrawing;
  script = [](WindowHandle dialog, int templateId) {
    // The chooser is opened last, so its help address is the fourth. Escape then ends the chooser
    // alone, and the outer script goes on to cancel the options dialog.
    if (templateId == IDD_ZOOM_COLOR) {
      TestPressKey(TestKeyF1);
      Pump();
      TestPressKey(VK_ESCAPE);
      Pump();
      return;
    }
    TestPressKey(TestKeyF1);
    Pump();
    ShowTab(dialog, OptionsPageCalculation);
    TestPressKey(TestKeyF1);
    Pump();
    ShowTab(dialog, OptionsPageMiscellaneous);
    TestPressKey(TestKeyF1);
    Pump();
    ShowTab(dialog, OptionsPageDrawing);
    Tap(dialog, IDC_ZSCOLOR_BUTTON);
    Tap(dialog, IDCANCEL);
  };
  EXPECT_EQ(OptionsDialog(nullptr, Program()), IDCANCEL);
  // In the order of the script's key presses: the drawing page it opens on, calculation,
  // miscellaneous, then the chooser. The loop pairs them by index, so a change in the script needs
  // the same change here.
  const char *anchors[] = {"#options_draw", "#options_calc", "#options_misc", "#zs_color"};
  ASSERT_EQ(record.helpUrls.size(), 4u);
  for (int i = 0; i < 4; i++)
    EXPECT_NE(record.helpUrls[i].find(std::string("kovra.htm") + anchors[i]), std::string::npos) << record.helpUrls[i];
  // Escape left the chooser without a choice.
  EXPECT_EQ(settings.ZSColor, 0x00FFFFFFu);
}

} // namespace
