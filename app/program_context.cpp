#include "app/program_context.h"

namespace {

// The one way from a window procedure to its program (see the header).
ProgramContext *programOfWindows = nullptr;

} // namespace

ProgramContext *ProgramOfWindows()
{
  return programOfWindows;
}

void SetProgramOfWindows(ProgramContext *program)
{
  programOfWindows = program;
}
