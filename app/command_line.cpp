/*
 * Sorts the arguments into files, an action and the first option not understood, in one pass from
 * left to right. Help and version return as soon as they are met, while a wrong option is only
 * noted, so "-x --help" still gives the help.
 */
#include "app/command_line.h"

#include <cstring>

#include "resources/version.h"

const char KovraHelpText[] =
  "Usage: kovra [OPTION]... [--] [FILE]...\n"
  "Explore escape-time fractals in a window that shows a handheld's screen.\n"
  "\n"
  "The views (.kvf) and palettes (.kvp) named are opened as Open and Load\n"
  "palette open them: the palettes first, then the last view, which is\n"
  "computed. When Kovra already runs on this desktop, the files go to that\n"
  "copy, which comes to the front.\n"
  "\n"
  "  --help      this text\n"
  "  --version   the version\n"
  "  --          ends the options: what follows are files\n"
  "\n"
  "Settings live in $XDG_CONFIG_HOME/kovra/registry.reg (~/.config/kovra/ by\n"
  "default), or in the file KOVRA_REGISTRY names. The keys, the mouse and the\n"
  "other variables are in kovra(1); kovra-render(1) computes views without a\n"
  "window.\n";

const char KovraVersionText[] = "Kovra " KOVRA_VERSION " (handheld version " KOVRA_ABOUT_VERSION ")\n";

StartCommand ParseStartCommand(int argc, const char *const *argv)
{
  StartCommand command;
  bool optionsEnded = false;
  for (int i = 1; i < argc; i++) {
    const char *argument = argv[i];
    // After "--" even "--help" is a file. An empty argument also counts as one, but a lone "-"
    // does not and ends up as a wrong option.
    if (optionsEnded || argument[0] != '-') {
      command.files.emplace_back(argument);
    } else if (std::strcmp(argument, "--") == 0) {
      optionsEnded = true;
    } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      command.action = StartAction::Help;
      return command;
    } else if (std::strcmp(argument, "--version") == 0) {
      command.action = StartAction::Version;
      return command;
    } else if (command.wrong.empty()) {
      // Only the first is kept; later ones fall through unrecorded.
      command.wrong = argument;
    }
  }
  // Decided after the loop, so that a later help or version option can still win.
  if (!command.wrong.empty())
    command.action = StartAction::WrongUsage;
  return command;
}
