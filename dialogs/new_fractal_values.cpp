/*
 * Supplies the two parameter captions of a fractal type and turns the entered texts into a fresh
 * view, with UsesPerturbation deciding both the captions and the corner of the starting window.
 */
#include "dialogs/new_fractal_values.h"

#include "dialogs/number_text.h"
#include "engine/fractal_view.h"
#include "store/settings.h"

ParameterLabels ParameterLabelsFor(int32_t type)
{
  if (UsesPerturbation(type))
    return {"Re(\xCE\xB4z):~~Set the real part of the initial perturbation of z[0]",
            "Im(\xCE\xB4z):~~Set the imaginary part of the initial perturbation of z[0]"};
  return {"Re(c):~~Set the real part of constant c", "Im(c):~~Set the imaginary part of constant c"};
}

bool AcceptNewFractal(int32_t type, const char *reText, const char *imText, FractalView &view)
{
  // Checked before any write, because type also indexes settings.Params below.
  if (type < 0 || type >= FractalTypeCount)
    return false;
  double re = ReadFieldNumber(reText);
  double im = ReadFieldNumber(imText);
  view.type = type;
  view.paramRe = re;
  view.paramIm = im;
  settings.Params[type] = {re, im};
  view.x0 = -2.0;
  view.y0 = -2.0;
  view.size = 4.0;
  if (UsesPerturbation(type)) {
    // Centres the square on -dz, where z[0] = 0.
    view.x0 = -2.0 - re;
    // For re = 0.5 and im = 0.25 the corner becomes (-2.5, -1.75).
    view.y0 = im - 2.0;
  }
  if (settings.CalcAuto) {
    view.maxIter = 255;
    view.arithmetic = Fixed32;
  }
  return true;
}
