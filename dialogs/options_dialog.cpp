// The Options dialog: three pages of settings on a tab control, and the
// zoom selection colour chooser.
#include <cstdio>
#include <cstring>

#include "dialogs/dialogs.h"
#include "dialogs/help_topics.h"
#include "dialogs/options_values.h"
#include "display/max_iter_color.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/typed_controls.h"
#include "platform/typed_messages.h"
#include "resources/dialog_templates.h"
#include "store/settings.h"

namespace {

// The control ids of one tab page. Only the first count slots are in use; the rest are zero and
// must not reach GetDlgItem.
struct PageControls {
  int ids[12];
  int count;
};
// Indexed by the OptionsPage constants, so the rows must keep the order Drawing, Calculation,
// Miscellaneous. A control missing here is neither shown nor hidden when the tab changes.
const PageControls pages[OptionsPageCount] = {
  {{IDC_RELIEF_LABEL, IDC_RELIEF_FIELD, IDC_RELIEF_SPIN, IDC_RELIEF_CHECK, IDC_MICOLOR_LABEL, IDC_MICOLOR_LIST,
    IDC_MICOLOR_FIELD, IDC_MICOLOR_SPIN, IDC_MICOLOR_SWATCH, IDC_ZSCOLOR_LABEL, IDC_ZSCOLOR_BUTTON,
    IDC_ZSCOLOR_SWATCH},
   12},
  {{IDC_MAXITER_LABEL, IDC_MAXITER_FIELD, IDC_MAXITER_SPIN, IDC_ARITHMETIC_LABEL, IDC_ARITHMETIC_LIST,
    IDC_POWERSAVE_LABEL, IDC_POWERSAVE_LIST, IDC_BEEP_CHECK, IDC_CALCAUTO_CHECK},
   9},
  {{IDC_CLOSE_LABEL, IDC_CLOSE_LIST, IDC_CCDELAY_LABEL, IDC_CCDELAY_FIELD, IDC_CCDELAY_SPIN, IDC_SSDELAY_LABEL,
    IDC_SSDELAY_FIELD, IDC_SSDELAY_SPIN, IDC_QUICKZOOM_CHECK},
   9},
};

// What one opening keeps. The platform's dialog procedure carries no data of
// its own, so the procedure reaches the opening through `opening`, set for
// the time the dialog is open.
struct Opening {
  // Borrowed from the caller of OptionsDialog, which outlives the modal dialog.
  ProgramContext *program;
  bool screenOff;
  // No control holds this colour as a value, so it is kept here between the chooser, the swatch
  // and OK.
  uint32_t workingZoomColor;
  // The brush last handed out for a swatch. Both swatches share this one slot, and the dialog owns
  // it until the next swatch paint or WM_DESTROY.
  BrushHandle swatchBrush;
  // A stored limit the spinner cannot take (0 from the registry, or one above
  // its range from a file) is shown as it is and kept unless the field changes.
  uint32_t storedLimit;
  // True only if the limit at opening lay outside MinimumLimit..MaximumLimit; storedLimitText is
  // meaningful only then.
  bool storedLimitShown;
  char storedLimitText[16];
};
// Null while no Options dialog is open; every function below that reads it relies on OptionsDialog
// having set it.
Opening *opening;
// A stored number format no item names gets an item of its own, which keeps it.
constexpr int UnknownArithmeticItem = 3;

// These two must match the range of IDC_MAXITER_SPIN in optionsSpinners, since they decide which
// limits the spinner cannot represent.
constexpr int MinimumLimit = 1;
constexpr int MaximumLimit = 32767;

// The stored byte also serves as the index of the page now shown, so a value of 3 or more has to
// fall back before it indexes the page table.
int RememberedPage() { return settings.Options < OptionsPageCount ? settings.Options : OptionsPageCalculation; }

void ShowPage(WindowHandle dialog, int page)
{
  // Walks all pages, not just the old and new one, so the result doesn't depend on what was
  // visible before.
  for (int p = 0; p < OptionsPageCount; p++)
    for (int i = 0; i < pages[p].count; i++)
      ShowWindow(GetDlgItem(dialog, pages[p].ids[i]), p == page ? SW_SHOW : SW_HIDE);
}

void FillList(WindowHandle dialog, int id, const ListItems &items)
{
  ClearList(dialog, id);
  for (int i = 0; i < items.count; i++)
    AddListItem(dialog, id, items.texts[i]);
}

void EnablePair(WindowHandle dialog, int field, int spinner, bool enable)
{
  EnableWindow(GetDlgItem(dialog, field), enable);
  EnableWindow(GetDlgItem(dialog, spinner), enable);
}

// UpdateWindow paints at once instead of waiting for the queue, so the swatch asks for its colour
// through WM_CTLCOLORSTATIC while this call runs.
void RepaintNow(WindowHandle dialog, int id)
{
  WindowHandle control = GetDlgItem(dialog, id);
  InvalidateRect(control, nullptr, true);
  UpdateWindow(control);
}

// The repaints come last: painting a swatch reads the working colour, the list selection and the
// spinner back, so all three must already hold the new values.
void PutDrawing(WindowHandle dialog, const OptionsValues &v)
{
  SetChecked(dialog, IDC_RELIEF_CHECK, v.reliefOn);
  SetSpinnerPosition(dialog, IDC_RELIEF_SPIN, v.reliefDepth);
  EnablePair(dialog, IDC_RELIEF_FIELD, IDC_RELIEF_SPIN, v.reliefOn);
  opening->workingZoomColor = v.zoomColor;
  SelectListItem(dialog, IDC_MICOLOR_LIST, v.miColorMode);
  SetSpinnerPosition(dialog, IDC_MICOLOR_SPIN, v.miColorIndex);
  EnablePair(dialog, IDC_MICOLOR_FIELD, IDC_MICOLOR_SPIN, v.miColorMode == MIColorPalette);
  RepaintNow(dialog, IDC_MICOLOR_SWATCH);
  RepaintNow(dialog, IDC_ZSCOLOR_SWATCH);
}

// Whether the limit field still shows the stored limit put there at opening.
bool StoredLimitKept(WindowHandle dialog)
{
  if (!opening->storedLimitShown)
    return false;
  // A 32-bit limit has at most 10 digits, so the stored text always fits. A longer entry cut to 15
  // characters still cannot compare equal to it.
  char text[sizeof opening->storedLimitText];
  GetDlgItemText(dialog, IDC_MAXITER_FIELD, text, sizeof text);
  return std::strcmp(text, opening->storedLimitText) == 0;
}

// The limit being edited: the spinner's, or the stored one while it is kept.
uint32_t EditedLimit(WindowHandle dialog)
{
  if (StoredLimitKept(dialog))
    return opening->storedLimit;
  return static_cast<uint32_t>(SpinnerPosition(dialog, IDC_MAXITER_SPIN));
}

void PutCalculation(WindowHandle dialog, const OptionsValues &v)
{
  SetSpinnerPosition(dialog, IDC_MAXITER_SPIN, v.maxIter);
  SelectListItem(dialog, IDC_ARITHMETIC_LIST, v.arithmetic);
  // Without screen-off support the list holds just "Not supported", already selected at opening,
  // and v.powerSave has no matching item.
  if (opening->screenOff)
    SelectListItem(dialog, IDC_POWERSAVE_LIST, v.powerSave);
  SetChecked(dialog, IDC_BEEP_CHECK, v.beep);
  SetChecked(dialog, IDC_CALCAUTO_CHECK, v.calcAuto);
}

void PutMiscellaneous(WindowHandle dialog, const OptionsValues &v)
{
  SelectListItem(dialog, IDC_CLOSE_LIST, v.closeBehavior);
  SetSpinnerPosition(dialog, IDC_CCDELAY_SPIN, v.ccDelay);
  SetSpinnerPosition(dialog, IDC_SSDELAY_SPIN, v.ssDelay);
  SetChecked(dialog, IDC_QUICKZOOM_CHECK, v.quickZoom);
}

// What the controls show now; a list without a selection keeps the stored value.
OptionsValues ReadControls(WindowHandle dialog)
{
  OptionsValues v;
  // Loading the stored values first provides the fallbacks passed to ListSelection, and keeps
  // powerSave and an unnamed number format intact when the controls cannot express them.
  ReadOptionsValues(v, opening->program->currentView);
  v.reliefOn = IsChecked(dialog, IDC_RELIEF_CHECK);
  v.reliefDepth = SpinnerPosition(dialog, IDC_RELIEF_SPIN);
  v.miColorMode = ListSelection(dialog, IDC_MICOLOR_LIST, v.miColorMode);
  v.miColorIndex = SpinnerPosition(dialog, IDC_MICOLOR_SPIN);
  v.zoomColor = opening->workingZoomColor;
  v.maxIter = static_cast<int>(EditedLimit(dialog) & 0xFFFFu);
  const int arithmetic = ListSelection(dialog, IDC_ARITHMETIC_LIST, v.arithmetic);
  // The extra item stands for a number the lists don't name: with a stored 7, selecting "Unknown
  // (7)" leaves v.arithmetic at 7 rather than turning it into 3.
  if (arithmetic != UnknownArithmeticItem)
    v.arithmetic = arithmetic;
  if (opening->screenOff)
    v.powerSave = ListSelection(dialog, IDC_POWERSAVE_LIST, v.powerSave);
  v.beep = IsChecked(dialog, IDC_BEEP_CHECK);
  v.calcAuto = IsChecked(dialog, IDC_CALCAUTO_CHECK);
  v.closeBehavior = ListSelection(dialog, IDC_CLOSE_LIST, v.closeBehavior);
  v.ccDelay = SpinnerPosition(dialog, IDC_CCDELAY_SPIN);
  v.ssDelay = SpinnerPosition(dialog, IDC_SSDELAY_SPIN);
  v.quickZoom = IsChecked(dialog, IDC_QUICKZOOM_CHECK);
  return v;
}

void Initialise(WindowHandle dialog)
{
    opening->swatchBrush = nullptr;
  SHInitDialog(dialog, SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR);
  SHDoneButton(dialog, SHDB_HIDE);

  Rect client;
  // Read after SHInitDialog, which sizes the dialog to the full screen; the tab control is then
  // made to fill that final area.
  GetClientRect(dialog, client);
  CreateWindow(WC_TABCONTROL, "TAB", WS_CHILD | WS_VISIBLE | TCS_BOTTOM, client.left, client.top,
               client.right - client.left, client.bottom - client.top, dialog, IDC_TAB);
  for (int p = 0; p < OptionsPageCount; p++)
    InsertTab(dialog, IDC_TAB, p, optionsTabNames[p]);

  // Copies each spinner's steps into the platform's own structure. The limit spinner, for example,
  // moves by 1 at first, by 10 after 2 seconds and by 10000 after 8. The array of 8 leaves room
  // beyond MaxSpinnerSteps.
  for (const SpinnerSpec &entry : optionsSpinners) {
    UDACCEL accel[8];
    for (int i = 0; i < entry.stepCount && i < 8; i++)
      accel[i] = UDACCEL{entry.steps[i].seconds, entry.steps[i].step};
    SetSpinnerRange(dialog, entry.spinner, entry.minimum, entry.maximum);
    SetSpinnerSteps(dialog, entry.spinner, accel, entry.stepCount);
  }
  // Lists are filled and ranges set before the Put functions run, because a selection needs its
  // item to exist and a position needs its range.
  FillList(dialog, IDC_MICOLOR_LIST, maxIterColorItems);
  FillList(dialog, IDC_ARITHMETIC_LIST, arithmeticItems);
  FillList(dialog, IDC_POWERSAVE_LIST, opening->screenOff ? powerSaveItems : powerSaveUnsupportedItems);
  if (!opening->screenOff) {
    SelectListItem(dialog, IDC_POWERSAVE_LIST, 0);
    EnableWindow(GetDlgItem(dialog, IDC_POWERSAVE_LIST), false);
  }
  FillList(dialog, IDC_CLOSE_LIST, closeBehaviorItems);

  OptionsValues values;
  ReadOptionsValues(values, opening->program->currentView);
  // With three named formats the appended item lands at index 3, which is UnknownArithmeticItem.
  // Only the local copy is changed to that index; the view keeps its number.
  if (values.arithmetic >= arithmeticItems.count) {
    char text[32];
    std::snprintf(text, sizeof text, "Unknown (%d)", values.arithmetic);
    AddListItem(dialog, IDC_ARITHMETIC_LIST, text);
    values.arithmetic = UnknownArithmeticItem;
  }
  PutDrawing(dialog, values);
  PutCalculation(dialog, values);
  PutMiscellaneous(dialog, values);
  // Taken from the view at full width, as values.maxIter carries only the low 16 bits. This
  // follows PutCalculation so that the text set below replaces whatever the spinner put in the
  // field. Until here storedLimitShown is false from the zeroed Opening, so a swatch painted
  // earlier uses the spinner's position.
  opening->storedLimit = opening->program->currentView.maxIter;
  opening->storedLimitShown = opening->storedLimit < MinimumLimit || opening->storedLimit > MaximumLimit;
  if (opening->storedLimitShown) {
    std::snprintf(opening->storedLimitText, sizeof opening->storedLimitText, "%u", opening->storedLimit);
    SetDlgItemText(dialog, IDC_MAXITER_FIELD, opening->storedLimitText);
  }

  const int page = RememberedPage();
  SelectTab(dialog, IDC_TAB, page);
  ShowPage(dialog, page);
}

// Reads all controls, resets the values of the shown page and puts back that page alone, so
// unsaved edits on the other pages survive. Settings and view stay as they were until OK.
void ResetShownPage(WindowHandle dialog)
{
  OptionsValues v = ReadControls(dialog);
  const int page = RememberedPage();
  ResetOptionsPage(v, page, opening->screenOff);
  if (page == OptionsPageDrawing)
    PutDrawing(dialog, v);
  else if (page == OptionsPageCalculation)
    PutCalculation(dialog, v);
  else
    PutMiscellaneous(dialog, v);
}

// Runs inside the colour chooser to give it the same full-screen look and its own help topic. A
// result of 0 leaves a message to the chooser's own handling.
intptr_t ChooserHook(WindowHandle chooser, uint32_t message, uintptr_t, intptr_t)
{
  switch (message) {
  case WM_INITDIALOG:
    SHInitDialog(chooser, SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR);
    return 1;
  case WM_ACTIVATE:
    SHFullScreen(chooser, SHFS_HIDESIPBUTTON);
    return 0;
  case WM_HELP:
    ShowHelp(HelpZoomColor);
    return 1;
  default:
    return 0;
  }
}

void ChooseZoomColor(WindowHandle dialog)
{
  // The chooser may change the custom colours it is given: it gets a copy,
  // so the palette changes only through a palette load.
  uint32_t customColors[16];
  // The chooser has exactly 16 custom colour slots, filled here from the first 16 palette entries.
  for (int i = 0; i < 16; i++)
    customColors[i] = palette.entries[i];
  // Initialised by position, so the values must follow the member order of CHOOSECOLOR. CC_RGBINIT
  // makes the chooser start from the working colour.
  CHOOSECOLOR choose{36,
                     dialog,
                     opening->workingZoomColor,
                     customColors,
                     CC_RGBINIT | CC_PREVENTFULLOPEN | CC_ENABLEHOOK | CC_ENABLETEMPLATE | CC_ANYCOLOR,
                     0,
                     ChooserHook,
                     &zoomColorTemplate};
  ChooseColor(choose);
  // Clears the top byte to keep the 0x00BBGGRR form. Only the working colour changes;
  // settings.ZSColor waits for OK.
  opening->workingZoomColor = choose.rgbResult & 0x00FFFFFF;
}

// Makes a new brush for each paint and deletes the one before, so a returned brush is valid only
// until the next call and callers must not delete it.
BrushHandle SwatchBrush(uint32_t colour)
{
  if (opening->swatchBrush)
    DeleteObject(opening->swatchBrush);
  opening->swatchBrush = CreateSolidBrush(colour);
  return opening->swatchBrush;
}

// Returns 1 for every notification of a control it knows, even those it does nothing with, and 0
// for other ids.
intptr_t OnCommand(WindowHandle dialog, uintptr_t wParam)
{
  const CommandMessage command = CommandOf(wParam);
  const uint32_t code = command.notification;
  switch (command.id) {
  case IDC_RELIEF_CHECK:
    if (code == BN_CLICKED)
      EnablePair(dialog, IDC_RELIEF_FIELD, IDC_RELIEF_SPIN, IsChecked(dialog, IDC_RELIEF_CHECK));
    return 1;
  case IDC_MICOLOR_LIST:
    if (code == CBN_SELCHANGE) {
      // The fallback of -1 equals no mode, so with nothing selected the palette index field is
      // disabled.
      EnablePair(dialog, IDC_MICOLOR_FIELD, IDC_MICOLOR_SPIN,
                 ListSelection(dialog, IDC_MICOLOR_LIST, -1) == MIColorPalette);
      RepaintNow(dialog, IDC_MICOLOR_SWATCH);
    }
    return 1;
  case IDC_MICOLOR_FIELD:
    if (code == EN_CHANGE)
      RepaintNow(dialog, IDC_MICOLOR_SWATCH);
    return 1;
  case IDC_ZSCOLOR_BUTTON:
    if (code == BN_CLICKED)
      ChooseZoomColor(dialog);
    return 1;
  case IDC_DEFAULT:
    if (code == BN_CLICKED)
      ResetShownPage(dialog);
    return 1;
  case IDOK:
    if (code == BN_CLICKED) {
      // Tested before anything is written. With a kept limit of 70000, WriteOptionsValues stores
      // 70000 & 0xFFFF = 4464, and the assignment after it puts 70000 back.
      const bool limitKept = StoredLimitKept(dialog);
      WriteOptionsValues(ReadControls(dialog), opening->screenOff, opening->program->currentView);
      if (limitKept)
        opening->program->currentView.maxIter = opening->storedLimit; // all of it, not only the field's 16 bits
      EndDialog(dialog, IDOK);
    }
    return 1;
  // Cancel needs no undo, since edits live only in the controls and in thisOpening. The remembered
  // tab is the exception and stays changed.
  case IDCANCEL:
    if (code == BN_CLICKED)
      EndDialog(dialog, IDCANCEL);
    return 1;
  default:
    return 0;
  }
}

intptr_t OptionsProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    Initialise(dialog);
    return 1;
  case WM_COMMAND:
    return OnCommand(dialog, wParam);
  case WM_NOTIFY: {
    const NotifyHeader *header = NotifyOf(lParam);
    if (header && header->id == static_cast<uintptr_t>(IDC_TAB) && header->code == TCN_SELCHANGE) {
      const int page = TabSelection(dialog, IDC_TAB);
      if (page >= 0 && page < OptionsPageCount) {
        // Stored at once rather than on OK, because Default and Help find the shown page through
        // RememberedPage.
        settings.Options = static_cast<uint8_t>(page);
        ShowPage(dialog, page);
      }
    }
    return 0;
  }
  // The platform asks here for the background brush of a static control before painting it, which
  // is how the swatches get their colour. Other controls get 0, the default look.
  case WM_CTLCOLORSTATIC: {
    const int id = GetChildId(ColouredControl(lParam));
    if (id == IDC_ZSCOLOR_SWATCH)
      return ColourAnswer(SwatchBrush(opening->workingZoomColor));
    if (id == IDC_MICOLOR_SWATCH) {
      // The values being edited, not the stored ones.
      const int mode = ListSelection(dialog, IDC_MICOLOR_LIST, 0);
      const uint8_t index = static_cast<uint8_t>(SpinnerPosition(dialog, IDC_MICOLOR_SPIN) & 0xFF);
      // Masked as on OK, so in iteration mode the swatch uses the same 16-bit limit that
      // ReadControls yields.
      const uint32_t limit = EditedLimit(dialog) & 0xFFFFu;
      return ColourAnswer(SwatchBrush(MaxIterColor(static_cast<uint8_t>(mode), index, palette, limit)));
    }
    return 0;
  }
  case WM_ACTIVATE:
    SHFullScreen(dialog, SHFS_HIDESIPBUTTON);
    return 1;
  case WM_HELP:
    ShowHelp(OptionsHelpAnchor(RememberedPage()));
    return 1;
  case WM_DESTROY:
    if (opening->swatchBrush)
      DeleteObject(opening->swatchBrush);
    // Cleared so that a later SwatchBrush call would not delete the same brush twice.
    opening->swatchBrush = nullptr;
    return 0;
  default:
    return 0;
  }
}

} // namespace

int OptionsDialog(WindowHandle owner, ProgramContext &program)
{
  Opening thisOpening = {};
  thisOpening.program = &program;
  thisOpening.screenOff = program.screenOffSupported;
  // The previous pointer is saved and restored, so an opening nested in another leaves the outer
  // one working. A local Opening is enough because DialogBox returns only after the dialog has
  // closed.
  Opening *outer = opening;
  opening = &thisOpening;
  const int result = static_cast<int>(DialogBox(optionsTemplate, owner, OptionsProc));
  opening = outer;
  return result;
}
