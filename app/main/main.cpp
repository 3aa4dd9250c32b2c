// The Kovra program.
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "resources/version.h"

#if __has_include("dialogs/dialogs.h")
#include "dialogs/dialogs.h"
#define KOVRA_HAVE_DIALOGS 1
#endif

int main(int argc, char **argv)
{
  // Answered before the platform starts, so it needs no display.
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("Kovra " KOVRA_VERSION "\n", stdout);
      return 0;
    }
  }
  ProgramDialogs dialogs = {};
#ifdef KOVRA_HAVE_DIALOGS
  dialogs = {NewFractalDialog, OptionsDialog, InformationDialog, AboutDialog};
#endif
  return KovraMain(argc, argv, dialogs);
}
