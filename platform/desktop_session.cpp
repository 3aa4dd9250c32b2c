/*
 * Decides from the environment and the command line alone whether a desktop can be expected; no
 * connection is tried.
 */
#include "platform/desktop_session.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

bool DesktopSessionReachable(int argc, char **argv)
{
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char *value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (value && *value)
      return true;
  }
  // Starts at 1 to skip the program's name. The whole argument must match, and the platform name
  // after it is not looked at.
  for (int i = 1; i < argc; i++)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      return true;
  return false;
}
