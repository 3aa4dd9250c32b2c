// The view record, the fractal types and the live view and image.
//
// The pixel in row j, column k of a view stands for the complex number
//   x0 + k*size/ImageSide  -  i*(y0 + j*size/ImageSide)
// so the real part grows to the right and the imaginary part grows upward.
#pragma once

#include <cstdint>

enum FractalType : int32_t {
  BarnsleyJ1 = 0,
  BarnsleyM1 = 1,
  Julia = 2,
  Julia4 = 3,
  Mandelbrot = 4,
  Manowar = 5,
  ManowarJ = 6,
  Spider = 7,
};
constexpr int FractalTypeCount = 8;

enum Arithmetic : uint8_t {
  Fixed32 = 0,
  Fixed64 = 1,
  Floating = 2,
};

struct FractalView {
  double x0;        // real part of column 0
  double y0;        // top edge measured downward: row 0 has imaginary part -y0
  double size;      // width and height of the square region
  double paramRe;   // the type's parameter: c, or the perturbation dz
  double paramIm;
  int32_t type;     // a FractalType; files can carry other values
  uint32_t maxIter; // iteration limit, 0..32767
  uint32_t calcTime;// milliseconds of the last completed calculation
  uint8_t arithmetic; // an Arithmetic; files can carry other values
};

// The largest image the program ever computes; ImageSide never exceeds it.
constexpr int MaxImageSide = 240;
constexpr int ImagePixels = MaxImageSide * MaxImageSide;

struct IterationImage {
  uint16_t counts[ImagePixels]; // row-major, index j*ImageSide + k
};

struct FractalTypeInfo {
  char name[16];          // display name
  bool usesPerturbation;  // parameter is dz (true) or c (false)
  double defaultRe;
  double defaultIm;
};

extern const FractalTypeInfo fractalTypeTable[FractalTypeCount];

// True for the types whose parameter perturbs the start value (the pixel is c).
bool UsesPerturbation(int32_t type);
