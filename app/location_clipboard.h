// The current view copied to the desktop's clipboard as a location line
// (store/location_text.h), and a line pasted from it opened as Open opens a
// file: a new view, computed and pushed. A clipboard that holds no good line
// is said so in a message box, and nothing changes. Both are ignored while
// a task runs; copying needs a view. Main window, GUI thread.
#pragma once

#include "app/program_context.h"

void CopyLocation(ProgramContext &program);
void PasteLocation(ProgramContext &program);
