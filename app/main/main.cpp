// The Kovra program.
#include <cstdio>

#include "app/command_line.h"
#include "app/program.h"

#if __has_include("dialogs/dialogs.h")
#include "dialogs/dialogs.h"
#define KOVRA_HAVE_DIALOGS 1
#endif

int main(int argc, char **argv)
{
  // Answered before the platform starts, so they need no display.
  const StartCommand command = ParseStartCommand(argc, argv);
  if (command.action == StartAction::Help) {
    std::fputs(KovraHelpText, stdout);
    return 0;
  }
  if (command.action == StartAction::Version) {
    std::fputs(KovraVersionText, stdout);
    return 0;
  }
  // Without the dialogs header the record stays zeroed, and the program still builds and starts.
  ProgramDialogs dialogs = {};
#ifdef KOVRA_HAVE_DIALOGS
  dialogs = {NewFractalDialog, OptionsDialog, InformationDialog, AboutDialog};
#endif
  // A wrong option comes here too, with the arguments unchanged: one that ParseStartCommand does
  // not know, such as -platform, may belong to the desktop toolkit.
  return KovraMain(argc, argv, dialogs);
}
