// The views that the desktop's ways of moving around lead to, and their
// previews: zoom about a pixel by powers of two (the wheel), a shift by
// whole pixels (panning), and the Julia-kind and Mandelbrot-kind twins of a
// type (Julia at a point). Pure computations: the view in, the new view out.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"

// The most notches one wheel burst zooms by, either way.
constexpr int MaxZoomNotches = 30;

// The view zoomed in (notches > 0) or out (notches < 0) by 2 per notch about
// image pixel (column, row), which stays where it is: it stands for the same
// point before and after, up to rounding. False, with view unchanged, for 0
// notches or a size that would not be a positive finite number.
bool ZoomAboutPixel(FractalView &view, int column, int row, int notches, int imageSide);

// The view moved so that the picture moves dx columns right and dy rows down
// with the pointer. False, with view unchanged, for a move of nothing.
bool ShiftByPixels(FractalView &view, int dx, int dy, int imageSide);

// How a preview pixel is found in the stored picture, per axis:
//   source = floor((target - targetAnchor) * numerator / denominator) + sourceAnchor
// A source outside the picture leaves the pixel 0 (computed later).
struct PreviewMap {
  int64_t numerator;
  int64_t denominator;
  int targetColumn, targetRow; // the anchors in the new picture
  int sourceColumn, sourceRow; // and in the stored one
};
PreviewMap ZoomPreviewMap(int column, int row, int notches);
PreviewMap ShiftPreviewMap(int dx, int dy);

// Fills image (imageSide x imageSide) from source by the map, or with zeros
// when quickZoom is off.
void MappedPreview(const IterationImage &source, IterationImage &image, const PreviewMap &map,
                   bool quickZoom, int imageSide);

// Julia at a point: Mandelbrot and Julia, Manowar and Manowar J, Barnsley M1
// and Barnsley J1 are twins; Julia4 and Spider have none (-1).
int32_t TwinType(int32_t type);
// The type of a twin pair whose parameter perturbs the start value.
inline bool IsMandelbrotKind(int32_t type) { return TwinType(type) >= 0 && UsesPerturbation(type); }

// The complex number image pixel (column, row) stands for, evaluated as the
// calculation pass does.
void PointOfPixel(const FractalView &view, int column, int row, int imageSide, double &re, double &im);

// The Julia-kind twin of a Mandelbrot-kind view with the point of pixel
// (column, row) as its parameter c: the square from -2 to 2, the same limit
// and number format.
FractalView JuliaAtPixel(const FractalView &view, int column, int row, int imageSide);

// The Mandelbrot-kind twin's default view for a Julia-kind view: its default
// parameter, the square from -2 to 2 shifted by it as a new view is, the
// same limit and number format.
FractalView TwinDefaultView(const FractalView &view);
