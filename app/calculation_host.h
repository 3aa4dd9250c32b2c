// How the calculation pass reaches the main window: every change of what the
// GUI thread owns and paints (the rows of the live image, the live view's
// time, the history) is made inside a synchronous call on the GUI thread.
#pragma once

#include "app/program_context.h"
#include "engine/calculation.h"

// The pass's input as the main window sees it now: the live view, the image
// side, the settings and start-up results it reads. GUI thread, before the
// task starts.
CalculationInput CurrentCalculationInput(const ProgramContext &program);

// Shows the rows of a hand-over on the GUI thread, in the order of steps of
// PassRows; any thread (a task waits until they are shown).
void ShowCalculatedRows(ProgramContext &program, const PassRows &rows);

// The pass as the task thread runs it.
uint32_t RunCalculation(ProgramContext &program, const CalculationInput &input, bool pushToHistory);
