/*
 * Holds the fractal types' names and default parameters, one entry per FractalType value in order.
 */
#include "engine/fractal_view.h"

const FractalTypeInfo fractalTypeTable[FractalTypeCount] = {
  {"Barnsley J1", false, 0.6, 1.1},
  {"Barnsley M1", true, 0.0, 0.0},
  {"Julia", false, -0.7, 0.3},
  {"Julia4", false, 0.6, 0.55},
  {"Mandelbrot", true, 0.0, 0.0},
  {"Manowar", true, 0.0, 0.0},
  {"Manowar J", false, 0.0, 0.0},
  {"Spider", true, 0.0, 0.0},
};

bool UsesPerturbation(int32_t type)
{
  // Must agree with the table's usesPerturbation flags; out-of-range types from files yield false.
  return type == BarnsleyM1 || type == Mandelbrot || type == Manowar || type == Spider;
}

