/*
 * Gives the integer counts a fractional part and turns the results into colours without steps
 * between bands. SmoothRowValues replays each escaped point's orbit in doubles to find its
 * fraction. SmoothRowColors then mixes two neighbouring palette entries by that fraction and
 * shades the result against the row above, so a row's values must be computed before its colours.
 */
#include "picture/smooth_value.h"

#include <algorithm>
#include <cmath>

#include "engine/kernels_floating_core.h"

namespace {

// Past this squared radius the power law holds to far better than a colour
// step; the linear Barnsley maps reach theirs sooner but need more steps.
constexpr double PolynomialRadius2 = 1e20;
constexpr int PolynomialSteps = 64;
constexpr double LinearRadius2 = 1e8;
constexpr int LinearSteps = 256;

// Just below 1, so that count + fraction stays below count + 1 (a point next
// to the limit never takes the limit colour).
constexpr double MaxFraction = 1.0 - 0x1p-30;

double ClampFraction(double value)
{
  return value > 0.0 ? (value < MaxFraction ? value : MaxFraction) : 0.0; // a NaN gives 0
}

// Replays count steps, runs on until the orbit is far out, then works back from the size reached
// to where the escape fell within one step.
template <int Type>
double Fraction(double px, double py, double paramRe, double paramIm, uint16_t count)
{
  FloatingOrbit o = FloatingStart<Type>(px, py, paramRe, paramIm);
  for (int n = 0; n < count; n++)
    FloatingAdvance<Type>(o);
  constexpr bool linear = Type == BarnsleyJ1 || Type == BarnsleyM1;
  const double radius2 = linear ? LinearRadius2 : PolynomialRadius2;
  const int steps = linear ? LinearSteps : PolynomialSteps;
  int extra = 0;
  // The negated test lets a NaN into the loop, where it ends with 0; an infinite size leaves the
  // loop and is caught below it.
  while (!(o.x2 + o.y2 > radius2)) {
    if (extra == steps || std::isnan(o.x2 + o.y2))
      return 0.0;
    FloatingAdvance<Type>(o);
    extra++;
  }
  const double size2 = o.x2 + o.y2;
  if (!std::isfinite(size2))
    return 0.0;
  // s - (count - 1) with s = N - ..., N = count + extra.
  double below;
  if constexpr (linear) {
    const double growth = std::log(std::hypot(o.cx, o.cy));
    // Each step is taken to multiply the size by |c|, so without growth there is no step count to
    // divide out.
    if (!(growth > 0.0))
      return 0.0;
    below = (0.5 * std::log(size2) - std::log(2.0)) / growth;
  } else {
    const double degree = Type == Julia4 ? 4.0 : 2.0;
    below = std::log((0.5 * std::log(size2)) / std::log(2.0)) / std::log(degree);
  }
  // With degree 2, extra 5 and a size of 2^40, below is log2(40) = 5.32 and the fraction 5 + 1 -
  // 5.32 = 0.68.
  return ClampFraction(static_cast<double>(extra) + 1.0 - below);
}

using FractionFunction = double (*)(double, double, double, double, uint16_t);
// Indexed by the type number, so the order must follow the type constants.
constexpr FractionFunction fractions[FractalTypeCount] = {
    Fraction<BarnsleyJ1>, Fraction<BarnsleyM1>, Fraction<Julia>,    Fraction<Julia4>,
    Fraction<Mandelbrot>, Fraction<Manowar>,    Fraction<ManowarJ>, Fraction<Spider>,
};

double Coordinate(int index, int side, double size, double origin)
{
  return ((static_cast<double>(index) * size) / static_cast<double>(side)) + origin;
}

uint32_t Channel(uint32_t colour, int shift)
{
  return (colour >> shift) & 0xFF;
}

uint32_t Mix(uint32_t a, uint32_t b, double weight)
{
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double ca = Channel(a, shift), cb = Channel(b, shift);
    const double mixed = ca + (cb - ca) * weight;
    result |= static_cast<uint32_t>(std::lround(mixed)) << shift;
  }
  return result;
}

uint32_t Shade(uint32_t colour, double amount)
{
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double shaded = std::clamp(Channel(colour, shift) + amount, 0.0, 255.0);
    result |= static_cast<uint32_t>(std::lround(shaded)) << shift;
  }
  return result;
}

} // namespace

double SmoothFraction(int32_t type, double px, double py, double paramRe, double paramIm,
                      uint16_t count)
{
  if (type < 0 || type >= FractalTypeCount)
    return 0.0;
  return fractions[type](px, py, paramRe, paramIm, count);
}

void SmoothRowValues(const PassInput &in, int j, const uint16_t *counts, double *values)
{
  const double py = -Coordinate(j, in.side, in.size, in.y0);
  const FractionFunction fraction = fractions[in.type];
  for (int k = 0; k < in.side; k++) {
    const uint16_t n = counts[k];
    values[k] = n;
    // Points at maxIter stay whole, which SmoothRowColors recognises as the limit.
    if (n < in.maxIter)
      values[k] += fraction(Coordinate(k, in.side, in.size, in.x0), py, in.paramRe, in.paramIm, n);
  }
}

void SmoothRowColors(const PointColorRules &rules, const double *values, const double *above,
                     int side, uint32_t *colours)
{
  const Palette &pal = *rules.palette;
  const double limit = rules.maxIter;
  for (int k = 0; k < side; k++) {
    const double v = values[k];
    uint32_t colour;
    if (v >= limit) {
      colour = rules.maxIterColor;
    } else {
      const double band = std::floor(v);
      const uint16_t n = static_cast<uint16_t>(band);
      // A value of 7.25 takes three quarters of the colour for 7 and one quarter of that for 8.
      colour = Mix(pal.entries[PaletteIndexOf(pal, n)],
                   pal.entries[PaletteIndexOf(pal, static_cast<uint16_t>(n + 1))], v - band);
    }
    // Relief compares with the upper-left neighbour, which the first column lacks; differences
    // beyond one iteration shade no further.
    if (rules.relief && above && k > 0 && v != above[k - 1]) {
      const double difference = std::clamp(v - above[k - 1], -1.0, 1.0);
      colour = Shade(colour, difference * rules.reliefDepth);
    }
    colours[k] = colour;
  }
}
