// The Information dialog: the numbers of the current view and its image.
#include "dialogs/dialogs.h"
#include "dialogs/help_topics.h"
#include "dialogs/html_view.h"
#include "dialogs/information_document.h"
#include "engine/fractal_view.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/typed_controls.h"
#include "platform/typed_messages.h"
#include "resources/dialog_templates.h"

namespace {

// The numbers are read once, when the dialog opens; later changes to the program do not reach the
// viewer.
void Initialise(WindowHandle dialog, const ProgramContext &program)
{
  InformationDocument document; // the viewer copies the rows
  SHInitDialog(dialog, SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR);
  WindowHandle viewer = CreateHtmlView(dialog, 10, 10, 10, 10, false);
  SetFocus(viewer);
  // All rows must be built before the loop below, which appends them in array order to form one
  // table; a single row is not a complete document.
  BuildInformationDocument(program.currentView, program.currentImage, program.layout.ImageSide, document);
  ClearHtml(viewer);
  for (const char *row : document.rows)
    AppendHtml(viewer, row);
  FinishHtml(viewer);
}

intptr_t InformationProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    // DialogBox hands its last argument over as lParam of this message only, so the program is
    // used here and not kept, and no file-level pointer is needed as in the New dialog.
    Initialise(dialog, *reinterpret_cast<const ProgramContext *>(lParam));
    return 0; // the focus is on the viewer already
  case WM_COMMAND:
    if (CommandOf(wParam).id == IDOK)
      EndDialog(dialog, IDOK);
    return 1;
  case WM_ACTIVATE:
    SHFullScreen(dialog, SHFS_HIDESIPBUTTON);
    return 1;
  case WM_HELP:
    ShowHelp(HelpInformation);
    return 1;
  default:
    return 0;
  }
}

} // namespace

int InformationDialog(WindowHandle owner, ProgramContext &program)
{
  // The call blocks until EndDialog, so the reference behind the pointer stays valid while the
  // dialog is open.
  return static_cast<int>(DialogBox(informationTemplate, owner, InformationProc, reinterpret_cast<intptr_t>(&program)));
}
