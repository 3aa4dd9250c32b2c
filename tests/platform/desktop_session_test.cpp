/*
 * Runs DesktopSessionReachable over a table of environment settings and argument lists. Each case
 * sets or clears the three variables for the whole process before it builds an argv, so no case
 * inherits the settings of the one before it.
 */
#include "platform/desktop_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(DesktopSession, ADisplayOrAPlatformGivenByNameIsReachable)
{
  struct Case {
    // Null removes the variable and "" sets it to an empty value, two states that unsetenv and
    // setenv keep apart.
    const char *display, *wayland, *platform;
    std::vector<const char *> arguments;
    bool reachable;
  } cases[] = {
      {nullptr, nullptr, nullptr, {"kovra"}, false},
      {"", "", "", {"kovra", "view.kvf"}, false}, // set but empty is not set
      {":0", nullptr, nullptr, {"kovra"}, true},
      {nullptr, "wayland-0", nullptr, {"kovra"}, true},
      {nullptr, nullptr, "offscreen", {"kovra"}, true},
      {nullptr, nullptr, nullptr, {"kovra", "-platform", "offscreen"}, true},
      {nullptr, nullptr, nullptr, {"kovra", "--platform", "offscreen"}, true},
      {nullptr, nullptr, nullptr, {"kovra", "-platform=offscreen"}, false},
      {nullptr, nullptr, nullptr, {"-platform"}, false}, // the program's own name is no argument
  };
  for (const Case &c : cases) {
    for (auto [name, value] : {std::pair{"DISPLAY", c.display}, std::pair{"WAYLAND_DISPLAY", c.wayland},
                               std::pair{"QT_QPA_PLATFORM", c.platform}}) {
      if (value)
        setenv(name, value, 1);
      else
        unsetenv(name);
    }
    std::vector<char *> argv;
    for (const char *argument : c.arguments)
      argv.push_back(const_cast<char *>(argument));
    // The array ends in a null pointer, as the argv of main does, and the count passed below
    // leaves it out: {"kovra"} gives 1.
    argv.push_back(nullptr);
    EXPECT_EQ(DesktopSessionReachable(static_cast<int>(c.arguments.size()), argv.data()), c.reachable)
        << (c.display ? c.display : "-") << " " << c.arguments.back();
  }
}

} // namespace
