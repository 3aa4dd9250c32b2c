// The About dialog: icon, name and version, credit, and the licence page
// with its mail link.
#include "dialogs/about_texts.h"
#include "dialogs/dialogs.h"
#include "dialogs/documents.h"
#include "dialogs/help_topics.h"
#include "dialogs/html_view.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/typed_controls.h"
#include "platform/typed_messages.h"
#include "resources/dialog_templates.h"

namespace {

// Fills the viewer once, before the dialog is shown. The margins leave more room at the top: a
// client area of 240 by 320 pixels gives a viewer of 220 by 220 (320 - 90 - 10).
void Initialise(WindowHandle dialog)
{
  SHInitDialog(dialog, SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR);
  WindowHandle viewer = CreateHtmlView(dialog, 10, 90, 10, 10, true);
  SetFocus(viewer);
  ClearHtml(viewer);
  AppendHtml(viewer, DialogDocument(LicensePageIndex));
  FinishHtml(viewer);
}

intptr_t AboutProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    Initialise(dialog);
    // Zero tells the dialog manager not to set its default focus, which would undo the SetFocus on
    // the viewer.
    return 0;
  case WM_NOTIFY: {
    const NotifyHeader *header = NotifyOf(lParam);
    // The dialog only invites; it composes and sends nothing itself.
    if (header && header->id == static_cast<uintptr_t>(IDC_HTML) && header->code == NM_HOTSPOT)
      MessageBox(dialog, FeedbackText, FeedbackCaption, MB_ICONEXCLAMATION | MB_OK);
    return 0;
  }
  case WM_COMMAND:
    // Only IDOK closes the dialog; other commands are reported as handled and change nothing.
    if (CommandOf(wParam).id == IDOK)
      EndDialog(dialog, IDOK);
    return 1;
  case WM_ACTIVATE:
    // Asked for again at every activation change, so the input panel button is hidden again when
    // the user returns from another window.
    SHFullScreen(dialog, SHFS_HIDESIPBUTTON);
    return 1;
  case WM_HELP:
    ShowHelp(HelpAbout);
    return 1;
  default:
    return 0;
  }
}

} // namespace

int AboutDialog(WindowHandle owner, ProgramContext &) { return static_cast<int>(DialogBox(aboutTemplate, owner, AboutProc)); }
