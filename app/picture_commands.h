// The desktop's picture commands: Export picture (Ctrl+E) opens the export
// dialog for the current view, Copy picture (Ctrl+Shift+C) puts the 240 x 240
// picture on the clipboard as the screen shows it. Both are ignored while a
// task runs, as the stylus is. GUI thread.
#pragma once

#include "app/program_context.h"

#include "app/desktop_commands.h"

// Carries out one of the two commands; false for any other command.
bool HandlePictureCommand(ProgramContext &program, int command);
