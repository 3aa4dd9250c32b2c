// The modal dialogs the main window opens. The program's entry point fills
// these in; a missing one shows a notice instead. Each takes the owner and
// returns IDOK or IDCANCEL.
#pragma once

#include "platform/window_handle.h"

struct ProgramDialogs {
  int (*newFractal)(WindowHandle owner);
  int (*options)(WindowHandle owner);
  int (*information)(WindowHandle owner);
  int (*about)(WindowHandle owner);
};

extern ProgramDialogs programDialogs;
