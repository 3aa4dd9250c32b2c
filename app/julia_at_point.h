// Julia at a point: on a Mandelbrot-kind picture (Mandelbrot, Manowar,
// Barnsley M1) the point opens the Julia-kind twin with the point as its
// parameter, as a new view computed as New computes one. On a Julia-kind
// picture the same gesture goes back to the Mandelbrot-kind view that was
// left for it, by stepping through the history while that view is still
// there, or else opens the twin's default view. Julia4 and Spider have no
// twin: nothing happens. Ignored while a task runs. Main window, GUI thread.
#pragma once

#include "app/program_context.h"

#include "engine/fractal_view.h"

// At a client point (Ctrl+click); a point off the picture does nothing.
void JuliaAtPoint(ProgramContext &program, int x, int y);
// At the centre of the zoom square (J); nothing without a square.
void JuliaAtSquare(ProgramContext &program);
