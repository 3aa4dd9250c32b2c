// Smooth colouring: a continuous escape value for each point, its exact count
// plus a fraction in [0, 1) that grows towards the next band, and the colours
// and relief that follow from it.
//
// The fraction comes from continuing the orbit in double precision beyond
// radius 2 to a large radius, where z grows like |z| to the power d (d = 4 for
// Julia4, 2 for the other polynomial types):
//   s = N - log_d(log|z_N| / log 2),  fraction = s + 1 - count, clamped,
// N being the first step past the large radius. s lies in (count - 1, count]
// wherever the growth is that power law, so the value is continuous across
// the bands of equal counts. The Barnsley maps are piecewise linear, so z
// grows by the factor |c| per step instead and the fraction uses
//   s = N - log(|z_N| / 2) / log|c|;
// where |c| is at most 1 or the orbit does not reach the radius within the
// steps allowed, the fraction is 0 and the point keeps its band's colour.
#pragma once

#include <cstdint>

#include "display/render.h"
#include "engine/pass.h"

// The continuous values of the side points of pass row j, whose counts are
// given: count + fraction for escaped points, the count itself for points at
// the limit. Needs PassComputes.
void SmoothRowValues(const PassInput &input, int j, const uint16_t *counts, double *values);

// The fraction alone for one point (px, py as the Floating kernels take
// them) of count `count` below the limit.
double SmoothFraction(int32_t type, double px, double py, double paramRe, double paramIm,
                      uint16_t count);

// The colours (0x00BBGGRR) of one row of continuous values: inside points
// (value at or above the limit) take the limit colour; the others the
// palette entries of floor(value) and the next one (wrapping as the palette
// does), mixed by the fraction. With the relief on, a point whose value
// differs from its upper-left neighbour's is lightened (larger) or darkened
// (smaller) by depth times the difference, at most depth; the first row and
// column are never shaded. above is null for the first row.
void SmoothRowColors(const PointColorRules &rules, const double *values, const double *above,
                     int side, uint32_t *colours);
