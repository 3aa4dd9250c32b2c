/*
 * Turns pointer positions and drags into new views and quick previews. A view maps pixel index i
 * to i * size / side plus its origin, and zooming, shifting and picking a point all rest on that
 * one formula. The preview maps express the same zoom or shift in whole pixels, and MappedPreview
 * applies them to the stored counts. The twin functions build a fresh view from a copy of the old
 * one.
 */
#include "app/view_moves.h"

#include <cmath>
#include <cstring>

namespace {

// Rounds towards minus infinity, for targets left of or above the anchor.
int64_t FloorDivide(int64_t a, int64_t b)
{
  // Division truncates towards zero: -1 / 4 gives 0 and is corrected to -1, otherwise source pixel
  // 0 would be repeated on both sides of the anchor.
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

double Offset(int index, double size, int side)
{
  return (static_cast<double>(index) * size) / static_cast<double>(side);
}

} // namespace

bool ZoomAboutPixel(FractalView &view, int column, int row, int notches, int imageSide)
{
  if (notches == 0 || notches > MaxZoomNotches || notches < -MaxZoomNotches || imageSide <= 0)
    return false;
  const double size = std::ldexp(view.size, -notches); // exact: a power of two
  if (!std::isfinite(size) || !(size > 0))
    return false;
  // The pixel's point, as the pass computes it, less its offset in the new view.
  const double x0 = (Offset(column, view.size, imageSide) + view.x0) - Offset(column, size, imageSide);
  // With size 4, origin -2 and row 120 of 240, one notch in gives (2 - 2) - 1 = -1.
  const double y0 = (Offset(row, view.size, imageSide) + view.y0) - Offset(row, size, imageSide);
  if (!std::isfinite(x0) || !std::isfinite(y0))
    return false;
  view.x0 = x0;
  view.y0 = y0;
  view.size = size;
  return true;
}

bool ShiftByPixels(FractalView &view, int dx, int dy, int imageSide)
{
  if ((dx == 0 && dy == 0) || imageSide <= 0)
    return false;
  // The picture follows the pointer, so the view moves the other way.
  view.x0 = view.x0 - Offset(dx, view.size, imageSide);
  view.y0 = view.y0 - Offset(dy, view.size, imageSide);
  return true;
}

PreviewMap ZoomPreviewMap(int column, int row, int notches)
{
  // Three notches give 8: zooming in spreads one source pixel over 8 targets, zooming out takes
  // every eighth.
  const int64_t factor = int64_t{1} << (notches < 0 ? -notches : notches);
  return notches > 0 ? PreviewMap{1, factor, column, row, column, row}
                     : PreviewMap{factor, 1, column, row, column, row};
}

PreviewMap ShiftPreviewMap(int dx, int dy)
{
  return PreviewMap{1, 1, dx, dy, 0, 0};
}

// Source and image must be different, as rows already written may be read again; imageSide may not
// exceed MaxImageSide.
void MappedPreview(const IterationImage &source, IterationImage &image, const PreviewMap &map,
                   bool quickZoom, int imageSide)
{
  if (!quickZoom) {
    std::memset(image.counts, 0, sizeof image.counts);
    return;
  }
  const int64_t side = imageSide;
  int64_t columns[MaxImageSide];
  for (int64_t j = 0; j < side; j++)
    columns[j] = FloorDivide((j - map.targetColumn) * map.numerator, map.denominator) + map.sourceColumn;
  for (int64_t i = 0; i < side; i++) {
    const int64_t r = FloorDivide((i - map.targetRow) * map.numerator, map.denominator) + map.sourceRow;
    uint16_t *out = image.counts + i * side;
    if (r < 0 || r >= side) {
      std::memset(out, 0, static_cast<size_t>(side) * sizeof *out);
      continue;
    }
    const uint16_t *in = source.counts + r * side;
    for (int64_t j = 0; j < side; j++)
      out[j] = columns[j] >= 0 && columns[j] < side ? in[columns[j]] : 0;
  }
}

int32_t TwinType(int32_t type)
{
  switch (type) {
  case Mandelbrot: return Julia;
  case Julia: return Mandelbrot;
  case Manowar: return ManowarJ;
  case ManowarJ: return Manowar;
  case BarnsleyM1: return BarnsleyJ1;
  case BarnsleyJ1: return BarnsleyM1;
  default: return -1;
  }
}

void PointOfPixel(const FractalView &view, int column, int row, int imageSide, double &re, double &im)
{
  re = Offset(column, view.size, imageSide) + view.x0;
  // Rows grow downwards but imaginary parts upwards, hence the sign.
  im = -(Offset(row, view.size, imageSide) + view.y0);
}

FractalView JuliaAtPixel(const FractalView &view, int column, int row, int imageSide)
{
  FractalView julia = view;
  julia.type = TwinType(view.type);
  PointOfPixel(view, column, row, imageSide, julia.paramRe, julia.paramIm);
  julia.x0 = -2.0;
  julia.y0 = -2.0;
  julia.size = 4.0;
  julia.calcTime = 0;
  return julia;
}

FractalView TwinDefaultView(const FractalView &view)
{
  FractalView twin = view;
  twin.type = TwinType(view.type);
  // The view's type must have a twin, since -1 is no index into the table.
  const FractalTypeInfo &info = fractalTypeTable[twin.type];
  twin.paramRe = info.defaultRe;
  twin.paramIm = info.defaultIm;
  // A new view of the perturbation kind is centred on -dz.
  twin.x0 = -2.0 - twin.paramRe;
  // Plus, not minus, because rows are negated: paramIm 0.25 gives y0 -1.75, and the middle row
  // stands for -0.25.
  twin.y0 = twin.paramIm - 2.0;
  twin.size = 4.0;
  twin.calcTime = 0;
  return twin;
}
