// A view as one line of text, for the clipboard and the command line:
//
//   kovra type=Mandelbrot format=fixed32 limit=255 x0=-2.25 y0=-1.5 size=3 re=0 im=0
//
// type is the display name without its spaces (BarnsleyJ1, ManowarJ, ...),
// format one of fixed32, fixed64, floating; limit the iteration limit; x0, y0,
// size and the parameter re, im are written with "%.17g" in the C locale, so
// that they read back as the same doubles. Reading takes the fields in any
// order, separated by blanks, the names in any case; every field must be
// there once and nothing else may be.
#pragma once

#include <cstddef>

#include "engine/fractal_view.h"

// Room for the longest line with its terminator.
constexpr size_t LocationTextSize = 256;

// Writes the view's line (calcTime is not part of it). False, with an empty
// text, when the view's type or number format has no name or the line does
// not fit.
bool FormatLocationText(const FractalView &view, char *buffer, size_t size);

// Reads a line into view (every field but calcTime, which becomes 0). view is
// written only when the whole line is good; otherwise error receives why, as
// a sentence for the user ("This is not a Kovra location: ..."), and view is
// left as it was.
bool ParseLocationText(const char *text, FractalView &view, char *error, size_t errorSize);
