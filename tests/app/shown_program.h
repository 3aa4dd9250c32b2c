// The program the test's windows belong to: each test makes a fresh one.
#pragma once

#include "app/program_context.h"

inline ProgramContext &Program() { return *ProgramOfWindows(); }
