// The New fractal dialog: type, parameter, and the start of a new view.
#include "app/program_context.h"
#include "dialogs/dialogs.h"
#include "dialogs/documents.h"
#include "dialogs/help_topics.h"
#include "dialogs/html_view.h"
#include "dialogs/new_fractal_values.h"
#include "dialogs/number_text.h"
#include "engine/fractal_view.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/typed_controls.h"
#include "platform/typed_messages.h"
#include "resources/dialog_templates.h"
#include "store/settings.h"

namespace {

// What one opening keeps. The platform's dialog procedure carries no data of
// its own, so the procedure reaches the opening through `opening`, set for
// the time the dialog is open.
struct Opening {
  ProgramContext *program;
  WindowHandle dialogBar; // the empty bar that stands in for the main bar
  SHACTIVATEINFO activation;
};
Opening *opening;

// The item index serves as the fractal type, because Initialise adds the names in table order.
// Without a selection the result is -1, which the callers have to reject.
int SelectedType(WindowHandle dialog)
{
  return ListSelection(dialog, IDC_FRACTAL_LIST, -1);
}

void SetField(WindowHandle dialog, int id, double value)
{
  char text[64];
  FormatFieldNumber(value, text, sizeof text);
  SetDlgItemText(dialog, id, text);
}

// Fields, labels and description for the selected type, as a user's choice
// would show them; what was typed in the fields is dropped.
void ShowType(WindowHandle dialog)
{
  const int t = SelectedType(dialog);
  if (t < 0 || t >= FractalTypeCount)
    return;
  WindowHandle viewer = GetDlgItem(dialog, IDC_HTML);
  ClearHtml(viewer);
  AppendHtml(viewer, DescriptionHead);
  AppendHtml(viewer, DialogDocument(t));
  AppendHtml(viewer, DescriptionTail);
  FinishHtml(viewer);
  SetField(dialog, IDC_RE_FIELD, settings.Params[t].re);
  SetField(dialog, IDC_IM_FIELD, settings.Params[t].im);
  const ParameterLabels labels = ParameterLabelsFor(t);
  SetDlgItemText(dialog, IDC_RE_LABEL, labels.re);
  SetDlgItemText(dialog, IDC_IM_LABEL, labels.im);
}

void Initialise(WindowHandle dialog)
{
  MenuBarSlot &bar = opening->program->menuBar;
  bar.ShowEmptyFor(dialog);
  opening->dialogBar = bar.Shown();
  opening->activation = SHACTIVATEINFO{12, nullptr, 0};
  SHInitDialog(dialog, SHIDIF_SIZEDLG);
  SHDoneButton(dialog, SHDB_HIDE);
  CreateHtmlView(dialog, 10, 155, 10, 0, false);
  for (int t = 0; t < FractalTypeCount; t++)
    AddListItem(dialog, IDC_FRACTAL_LIST, fractalTypeTable[t].name);
  const FractalView &view = opening->program->currentView;
  const int type = view.type >= 0 && view.type < FractalTypeCount ? view.type : Mandelbrot;
  SelectListItem(dialog, IDC_FRACTAL_LIST, type);
  SendControlNotification(dialog, IDC_FRACTAL_LIST, CBN_SELCHANGE);
}

void Accept(WindowHandle dialog)
{
  char re[FieldTextLimit + 1], im[FieldTextLimit + 1];
  GetDlgItemText(dialog, IDC_RE_FIELD, re, sizeof re);
  GetDlgItemText(dialog, IDC_IM_FIELD, im, sizeof im);
  if (AcceptNewFractal(SelectedType(dialog), re, im, opening->program->currentView))
    EndDialog(dialog, IDOK);
}

intptr_t NewFractalProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    Initialise(dialog);
    return 1;
  case WM_COMMAND: {
    const CommandMessage command = CommandOf(wParam, lParam);
    const uint32_t code = command.notification;
    switch (command.id) {
    case IDC_FRACTAL_LIST:
      if (code == CBN_SELCHANGE)
        ShowType(dialog);
      return 1;
    case IDC_DEFAULT: {
      const int t = SelectedType(dialog);
      if (code == BN_CLICKED && t >= 0 && t < FractalTypeCount) {
        SetField(dialog, IDC_RE_FIELD, fractalTypeTable[t].defaultRe);
        SetField(dialog, IDC_IM_FIELD, fractalTypeTable[t].defaultIm);
      }
      return 1;
    }
    case IDOK:
      if (code == BN_CLICKED)
        Accept(dialog);
      return 1;
    case IDCANCEL:
      if (code == BN_CLICKED)
        EndDialog(dialog, IDCANCEL);
      return 1;
    default:
      return 0;
    }
  }
  case WM_ACTIVATE:
    SHHandleWMActivate(dialog, wParam, lParam, &opening->activation, 0);
    return 1;
  case WM_SETTINGCHANGE:
    SHHandleWMSettingChange(dialog, wParam, lParam, &opening->activation);
    return 1;
  case WM_HELP:
    ShowHelp(HelpNewFractal);
    return 1;
  case WM_DESTROY:
    // The empty bar ends with the dialog; the main window brings its own back.
    if (opening->dialogBar) {
      opening->program->menuBar.Release(opening->dialogBar);
      opening->dialogBar = nullptr;
    }
    return 0;
  default:
    return 0;
  }
}

} // namespace

int NewFractalDialog(WindowHandle owner, ProgramContext &program)
{
  Opening thisOpening = {&program, nullptr, {}};
  Opening *outer = opening;
  opening = &thisOpening;
  const int result = static_cast<int>(DialogBox(newFractalTemplate, owner, NewFractalProc));
  opening = outer;
  return result;
}
