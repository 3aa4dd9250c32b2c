// Stand-ins while the dialogs are being built: each says so and cancels.
#include "dialogs/dialogs.h"

#include "platform/message_box.h"

static int NotYet(WindowHandle owner, const char *text)
{
  MessageBox(owner, text, "Kovra", MB_ICONINFORMATION);
  // The box's own result is dropped: without button flags it offers only OK, and passing that on
  // would read as an accepted dialog, so callers get IDCANCEL instead.
  return IDCANCEL;
}

int NewFractalDialog(WindowHandle owner) { return NotYet(owner, "The New fractal dialog is not available yet."); }
int OptionsDialog(WindowHandle owner) { return NotYet(owner, "The Options dialog is not available yet."); }
int InformationDialog(WindowHandle owner) { return NotYet(owner, "The Information dialog is not available yet."); }
int AboutDialog(WindowHandle owner) { return NotYet(owner, "The About dialog is not available yet."); }
