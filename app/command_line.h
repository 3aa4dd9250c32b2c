// The command line of kovra: the options it answers without a window, and
// the files it opens.
//
//   kovra [--help | --version] [--] [FILE...]
//
// --help and --version, wherever they stand before "--", print and end the
// program; "--" ends the options, so what follows is a file whatever its
// name. Any other argument that starts with '-' is a usage error, once the
// desktop toolkit has taken out the options it knows (-platform, -display).
#pragma once

#include <string>
#include <vector>

enum class StartAction { Run, Help, Version, WrongUsage };

struct StartCommand {
  StartAction action = StartAction::Run;
  std::vector<std::string> files; // in the order given
  std::string wrong;              // the first argument not understood
};

// Reads argv[1] to argv[argc - 1].
StartCommand ParseStartCommand(int argc, const char *const *argv);

// What --help prints.
extern const char KovraHelpText[];
// What --version prints: the project's version, and the version the About
// box shows.
extern const char KovraVersionText[];

// The exit status of a usage error, as for kovra-render.
constexpr int UsageExitStatus = 64;
