// kovra-help-lookup: prints the address a help request of the main window
// opens, found from this program's own folder as the program finds it. The
// install check puts it beside an installed kovra to see that the installed
// help document is the one found.
#include <cstdio>
#include <string>

#include "platform/help.h"
#include "platform/startup.h"

namespace {

std::string opened;

bool RecordAddress(const char *url)
{
  opened = url;
  return true;
}

} // namespace

int main(int argc, char **argv)
{
  if (!PlatformStart(argc, argv))
    return 1;
  SetHelpLauncher(RecordAddress);
  const bool shown = ShowHelp("main");
  SetHelpLauncher(nullptr);
  PlatformStop();
  if (!shown)
    return 1;
  std::printf("%s\n", opened.c_str());
  return 0;
}
