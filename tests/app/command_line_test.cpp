// The command line of kovra.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Runs ParseStartCommand over a table of argument lists and compares the action, the files and the
// option not understood with each row. The first such option is the one kept: "a.kvf --bogus -q"
// gives "--bogus", not "-q".
TEST(CommandLine, OptionsAndFiles)
{
  const struct {
    std::vector<const char *> arguments;
    StartAction action;
    std::vector<std::string> files;
    // Empty when every option was understood; it stays filled when a help request decides the
    // action.
    std::string wrong;
  } cases[] = {
    {{}, StartAction::Run, {}, ""},
    {{"a.kvf", "b.kvp", "c d.kvf"}, StartAction::Run, {"a.kvf", "b.kvp", "c d.kvf"}, ""},
    {{"--help"}, StartAction::Help, {}, ""},
    {{"-h", "a.kvf"}, StartAction::Help, {}, ""},
    {{"a.kvf", "--version"}, StartAction::Version, {"a.kvf"}, ""},
    // A help request wins over an option not understood.
    {{"--bogus", "--help"}, StartAction::Help, {}, "--bogus"},
    // After "--" every argument is a file.
    {{"--", "--help", "-x.kvf", "--"}, StartAction::Run, {"--help", "-x.kvf", "--"}, ""},
    {{"a.kvf", "--bogus", "-q"}, StartAction::WrongUsage, {"a.kvf"}, "--bogus"},
    {{"-"}, StartAction::WrongUsage, {}, "-"},
  };
  for (const auto &c : cases) {
    // The parser expects the program name in front, so the row without arguments passes a count of
    // 1.
    std::vector<const char *> argv = {"kovra"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string shown;
    for (const char *a : c.arguments)
      shown += std::string(a) + " ";
    // All rows share the same three checks, so a failure needs the arguments to tell which row it
    // came from.
    SCOPED_TRACE(shown);
    const StartCommand command = ParseStartCommand(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.files, c.files);
    EXPECT_EQ(command.wrong, c.wrong);
  }
}

} // namespace
