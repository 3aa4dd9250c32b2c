// Fractal files ("kvf"): one view, without its image and calculation time.
//
//   0  'K' 'V' 'F' 'f'     magic
//   4  int32 version        written as 1; 0 and 1 are read
//   8  int32 reserved       written as 0, ignored
//   version 1 (61 bytes): x0, y0, size, paramRe, paramIm as doubles, int32 type,
//                         uint32 maxIter, uint8 arithmetic
//   version 0 (28 bytes): x0, y0, size as signed 8.24 fixed point, uint32 maxIter
// All little-endian; bytes after the body are ignored.
#pragma once

#include "engine/fractal_view.h"
#include "platform/window_handle.h"

constexpr int FractalFileHeaderSize = 12;
constexpr int FractalFileBodySize1 = 49;
constexpr int FractalFileBodySize0 = 16;

// Writes the view as a version 1 file. window owns the error boxes;
// setStatusText (may be null) receives "File successfully saved.". An
// existing file is replaced only once the new one is completely written.
bool SaveFractalFile(WindowHandle window, const char *path, const FractalView &view,
                     void (*setStatusText)(const char *text));

// Reads a version 0 or 1 file into view (all fields but calcTime). view is
// written only after the whole file was read; a failure leaves it as it was.
// Values are taken without range checks, except that a type outside the
// table together with an unknown number format is refused ("Unknown fractal
// type!"), since the calculation would store that type in the history.
bool LoadFractalFile(WindowHandle window, const char *path, FractalView &view);
