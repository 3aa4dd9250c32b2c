// What the New fractal dialog shows for a type and what its OK writes.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"

struct ParameterLabels {
  const char *re; // "caption~~tip" of the real-part label
  const char *im;
};

// The labels by the role of the type's parameter: the perturbation dz of
// z[0], or the constant c.
ParameterLabels ParameterLabelsFor(int32_t type);

// OK of the dialog: type, parameter and the initial 4 x 4 window go into
// the live view, the parameter into settings.Params[type]; with CalcAuto on
// the limit becomes 255 and the number format Fixed32, otherwise both stay.
// calcTime is left alone. The texts are read with ReadFieldNumber. False,
// and nothing written, for a type outside the eight.
bool AcceptNewFractal(int32_t type, const char *reText, const char *imText, FractalView &view);
