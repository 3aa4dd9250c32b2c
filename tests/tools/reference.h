// Independent evaluations for the renderer's tests: counts by the per-pixel
// kernels at any side, written out the way the program's pass maps pixels,
// and PNG files read back with libpng.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/fractal_view.h"

// The count of row j, column k of the view computed at side n: the pixel
// ((k * size) / n) + x0 - i * (((j * size) / n) + y0), evaluated by the
// per-pixel kernel of the view's type and format (which read the parameter
// from program-wide values that this sets).
uint16_t ReferenceCount(const FractalView &view, int n, int j, int k);

struct PngPicture {
  bool read = false;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb; // 3 bytes per pixel, row 0 first
  std::map<std::string, std::string> texts;

  uint32_t Rgb(int row, int column) const
  {
    const uint8_t *p = rgb.data() + (static_cast<size_t>(row) * width + column) * 3;
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
};

// The picture of an 8-bit RGB PNG file; read is false when libpng refuses it.
PngPicture ReadPng(const std::string &path);
