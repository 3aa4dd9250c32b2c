// Moving around with the desktop's pointer and keys: the wheel zooms about
// the pointer, a right or middle drag or Shift with an arrow pans. Each move
// makes a new view that is computed and pushed as Zoom in does, with a
// preview from the stored picture (zeros where it has nothing, or all zeros
// when the QuickZoom setting is off). Ignored while a task runs or before
// the first view, as the stylus is. Main window, GUI thread.
#pragma once

#include "app/program_context.h"

#include "app/view_moves.h"

// Whether the desktop's moves may start: no task runs and a view is shown.
bool CanMoveView(ProgramContext &program);
// Whether a client point lies on the picture; column and row in the image.
bool ImagePixelAt(ProgramContext &program, int x, int y, int &column, int &row);

// Starts the calculation of program.currentView as a new history entry, after the
// preview (if any) was put into the picture and shown. If the task cannot
// start, the view and picture from before come back.
void StartNewView(ProgramContext &program, const FractalView &before, const PreviewMap *preview);

// The wheel: notches > 0 away from the user (in), < 0 towards (out), at a
// client point.
void WheelZoom(ProgramContext &program, int x, int y, int notches);

// The pan drag: down, move (the picture follows), up (the moved view is
// computed; a drag back to where it started changes nothing).
void StartPanDrag(ProgramContext &program, int x, int y);
void MovePanDrag(ProgramContext &program, int x, int y);
void EndPanDrag(ProgramContext &program, int x, int y);

// Shift with an arrow: a quarter of the picture, dx, dy in -1..1 (the
// direction the view moves: -1, 0 shows more on the left).
void PanByQuarter(ProgramContext &program, int dx, int dy);
