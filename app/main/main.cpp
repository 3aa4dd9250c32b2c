// The Kovra program.
#include "app/program.h"
#include "app/program_dialogs.h"

#if __has_include("dialogs/dialogs.h")
#include "dialogs/dialogs.h"
#define KOVRA_HAVE_DIALOGS 1
#endif

int main(int argc, char **argv)
{
#ifdef KOVRA_HAVE_DIALOGS
  programDialogs.newFractal = NewFractalDialog;
  programDialogs.options = OptionsDialog;
  programDialogs.information = InformationDialog;
  programDialogs.about = AboutDialog;
#endif
  return KovraMain(argc, argv);
}
