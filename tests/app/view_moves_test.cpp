// The views and previews of the desktop's moves, without a window.
#include "app/view_moves.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// The empty initialiser zeroes what the body leaves out, such as paramRe and paramIm, so a test
// sets only what differs.
FractalView Square(double x0, double y0, double size)
{
  FractalView v = {};
  v.x0 = x0;
  v.y0 = y0;
  v.size = size;
  v.type = Mandelbrot;
  v.maxIter = 100;
  v.arithmetic = Fixed64;
  return v;
}

TEST(ViewMoves, ZoomKeepsThePixelsPointAndRefusesWhatCannotBe)
{
  // MaxZoomNotches itself must still be accepted; one notch more is refused further down.
  for (int notches : {1, 3, -1, -5, MaxZoomNotches})
    for (auto [column, row] : {std::pair{0, 0}, {239, 239}, {17, 200}}) {
      FractalView v = Square(-0.75, 0.1, 0.003);
      double re = 0, im = 0;
      PointOfPixel(v, column, row, 240, re, im);
      ASSERT_TRUE(ZoomAboutPixel(v, column, row, notches, 240));
      // Each notch halves or doubles the size: 3 gives 0.003 / 8, -1 gives 0.006. Scaling by a
      // power of two only moves the exponent, so exact equality holds here, while the recomputed
      // corner needs the tolerance below.
      EXPECT_EQ(v.size, 0.003 * std::ldexp(1.0, -notches));
      double reAfter = 0, imAfter = 0;
      PointOfPixel(v, column, row, 240, reAfter, imAfter);
      EXPECT_NEAR(reAfter, re, 1e-15) << notches << " at " << column << "," << row;
      EXPECT_NEAR(imAfter, im, 1e-15);
      EXPECT_EQ(v.maxIter, 100u);
      EXPECT_EQ(v.arithmetic, Fixed64);
    }
  // No turn, more than a burst, or a size no double holds: nothing changes.
  const FractalView huge = Square(-1e308, -1e308, DBL_MAX / 2);
  const FractalView tiny = Square(0, 0, 1e-320);
  // Two notches out would make DBL_MAX / 2 four times as large, which overflows to infinity; 30
  // notches in would take 1e-320 below the smallest subnormal, to 0.
  for (auto [view, notches] : {std::pair{Square(0, 0, 1), 0}, {Square(0, 0, 1), MaxZoomNotches + 1},
                               {huge, -2}, {tiny, 30}}) {
    FractalView v = view;
    EXPECT_FALSE(ZoomAboutPixel(v, 120, 120, notches, 240)) << notches;
    EXPECT_EQ(std::memcmp(&v, &view, sizeof v), 0);
  }
}

TEST(ViewMoves, ShiftMovesTheViewAgainstThePicture)
{
  FractalView v = Square(-2, -2, 4);
  ASSERT_TRUE(ShiftByPixels(v, 30, -12, 240));
  // One pixel is 4 / 240 wide, so 30 to the right take x0 from -2 to -2.5, and 12 up take y0 to
  // -1.8.
  EXPECT_EQ(v.x0, -2 - (30 * 4.0) / 240);
  EXPECT_EQ(v.y0, -2 - (-12 * 4.0) / 240);
  EXPECT_EQ(v.size, 4.0);
  const FractalView before = v;
  EXPECT_FALSE(ShiftByPixels(v, 0, 0, 240));
  EXPECT_EQ(std::memcmp(&v, &before, sizeof v), 0);
}

// A 240 x 240 source whose count names its pixel: (row * 7 + column) mod 997 + 1.
const IterationImage &Numbered()
{
  // Built once, on the first call. The + 1 keeps the counts in 1..997, so a 0 in a preview can
  // only mean a blank pixel.
  static IterationImage image = [] {
    IterationImage i = {};
    for (int r = 0; r < 240; r++)
      for (int c = 0; c < 240; c++)
        i.counts[r * 240 + c] = static_cast<uint16_t>((r * 7 + c) % 997 + 1);
    return i;
  }();
  return image;
}
uint16_t At(int r, int c) { return Numbered().counts[r * 240 + c]; }

TEST(ViewMoves, PreviewsTakeTheStoredPixelsOrNothing)
{
  // Reused by all cases without clearing, so MappedPreview itself has to overwrite what the
  // previous map left.
  static IterationImage out;
  // Zooming in by 4 reads anchor + floor(distance / 4): row 0 gives 20 + floor(-20 / 4) = 15 and
  // column 0 gives 10 + floor(-10 / 4) = 7, where rounding towards zero would give 8. Zooming out
  // by 2 doubles the distance: row 110 reads 100 + 20 = 120. A shift subtracts: column 29 reads -1
  // and row 228 reads 240, each just outside.
  struct Case {
    const char *name;
    PreviewMap map;
    int row, column;   // a pixel of the preview
    int fromRow, fromColumn; // where it comes from, -1: nothing (0)
  } cases[] = {
    // In by 4 about (10, 20): pixels left of and above the anchor round down.
    {"in, anchor", ZoomPreviewMap(10, 20, 2), 20, 10, 20, 10},
    {"in, after", ZoomPreviewMap(10, 20, 2), 27, 13, 21, 10},
    {"in, before", ZoomPreviewMap(10, 20, 2), 19, 9, 19, 9},
    {"in, far before", ZoomPreviewMap(10, 20, 2), 0, 0, 15, 7},
    // Out by 2 about (100, 100): every second pixel, nothing outside.
    {"out, inside", ZoomPreviewMap(100, 100, -1), 110, 90, 120, 80},
    {"out, beyond", ZoomPreviewMap(100, 100, -1), 239, 0, -1, -1},
    // Moved 30 right and 12 up.
    {"shift, kept", ShiftPreviewMap(30, -12), 100, 100, 112, 70},
    {"shift, uncovered", ShiftPreviewMap(30, -12), 100, 29, -1, -1},
    {"shift, below", ShiftPreviewMap(30, -12), 228, 100, -1, -1},
  };
  for (const Case &c : cases) {
    MappedPreview(Numbered(), out, c.map, true, 240);
    const uint16_t expected = c.fromRow < 0 ? 0 : At(c.fromRow, c.fromColumn);
    EXPECT_EQ(out.counts[c.row * 240 + c.column], expected) << c.name;
  }
  // QuickZoom off: all blank.
  MappedPreview(Numbered(), out, ShiftPreviewMap(1, 0), false, 240);
  for (uint16_t count : out.counts)
    ASSERT_EQ(count, 0);
}

TEST(ViewMoves, TwinsAndTheirViews)
{
  // Indexed by the type's number; -1 marks a type without a twin.
  const int32_t twins[FractalTypeCount] = {BarnsleyM1, BarnsleyJ1, Mandelbrot, -1, Julia, ManowarJ, Manowar, -1};
  for (int32_t t = 0; t < FractalTypeCount; t++) {
    EXPECT_EQ(TwinType(t), twins[t]) << t;
    EXPECT_EQ(IsMandelbrotKind(t), t == BarnsleyM1 || t == Mandelbrot || t == Manowar) << t;
  }
  EXPECT_EQ(TwinType(8), -1);

  FractalView m = Square(-1, -0.5, 1);
  m.paramRe = 0.25; // a perturbation: not carried over
  const FractalView j = JuliaAtPixel(m, 120, 60, 240);
  EXPECT_EQ(j.type, Julia);
  // Column 120 lies 0.5 right of -1, giving -0.5; adding the old paramRe would give -0.25. Row 60
  // lies at -0.25, and the sign turns because rows count downwards while the imaginary part grows
  // upwards.
  EXPECT_EQ(j.paramRe, (120 * 1.0) / 240 + -1);
  EXPECT_EQ(j.paramIm, -((60 * 1.0) / 240 + -0.5));
  // The Julia view opens on the whole square from -2 to 2, not on the region of m; only the
  // iteration limit and arithmetic carry over.
  EXPECT_EQ(j.x0, -2.0);
  EXPECT_EQ(j.y0, -2.0);
  EXPECT_EQ(j.size, 4.0);
  EXPECT_EQ(j.maxIter, 100u);
  EXPECT_EQ(j.arithmetic, Fixed64);

  FractalView barnsleyJ = j;
  barnsleyJ.type = BarnsleyJ1;
  // Going back must clear the parameters, here -0.5 and 0.25, which would otherwise stay as a
  // perturbation.
  const FractalView back = TwinDefaultView(barnsleyJ);
  EXPECT_EQ(back.type, BarnsleyM1);
  EXPECT_EQ(back.paramRe, 0.0);
  EXPECT_EQ(back.paramIm, 0.0);
  EXPECT_EQ(back.x0, -2.0);
  EXPECT_EQ(back.size, 4.0);
  EXPECT_EQ(back.maxIter, 100u);
}

} // namespace
