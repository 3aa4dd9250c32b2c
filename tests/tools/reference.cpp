/*
 * Gives the tests a second source to compare the renderer with: the count of a single pixel, and
 * the pixels and texts of a finished PNG. ReferenceCount writes the kernels' program-wide
 * parameters before every evaluation, so calls may come in any order but must not overlap with
 * other users of those values. ReadPng owns the file handle, while ReadInto owns the libpng
 * structures and frees them on each way out.
 */
#include "reference.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "engine/kernels.h"
#include "engine/truncate.h"

uint16_t ReferenceCount(const FractalView &view, int n, int j, int k)
{
  // Multiply, divide, then add: another order can round differently and change a count near an
  // edge. With size 3, n 240 and x0 -2.25, column 120 gives 1.5 - 2.25 = -0.75.
  const double x = ((static_cast<double>(k) * view.size) / static_cast<double>(n)) + view.x0;
  const double y = ((static_cast<double>(j) * view.size) / static_cast<double>(n)) + view.y0;
  doubleParameter = {view.paramRe, view.paramIm};
  if (view.arithmetic == Fixed32) {
    // Scale and shift must agree: 4194304 is 2^22 and 16777216 is 2^24. At shift 24, x = -0.75
    // becomes -12582912.
    const double scale = view.type == Julia4 ? 4194304.0 : 16777216.0;
    fx32Shift = view.type == Julia4 ? 22 : 24;
    fixedParameter = {TruncateToInt32(scale * view.paramRe), TruncateToInt32(scale * view.paramIm)};
    return static_cast<uint16_t>(fixed32Kernels[view.type](
        TruncateToInt32(x * scale), TruncateToInt32(y * -scale), view.maxIter));
  }
  const IterationKernel *kernels = view.arithmetic == Fixed64 ? fixed64Kernels : floatingKernels;
  return kernels[view.type](x, -y, view.maxIter);
}

namespace {

// libpng jumps back here on failure; the frame holds plain values only.
bool ReadInto(std::FILE *file, PngPicture *picture)
{
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Must precede the first reading call, as libpng's errors jump here. png and info do not change
  // afterwards, so they are still valid to free.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // The row buffers hold exactly 3 bytes per pixel and are filled in one pass, so any other layout
  // is refused before reading.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  picture->width = static_cast<int>(png_get_image_width(png, info));
  picture->height = static_cast<int>(png_get_image_height(png, info));
  picture->rgb.resize(static_cast<size_t>(picture->width) * picture->height * 3);
  for (int i = 0; i < picture->height; i++)
    png_read_row(png, picture->rgb.data() + static_cast<size_t>(i) * picture->width * 3, nullptr);
  // Also reads the chunks after the pixels, so texts stored there are found below.
  png_read_end(png, info);
  png_textp texts = nullptr;
  const int count = png_get_text(png, info, &texts, nullptr);
  for (int i = 0; i < count; i++)
    picture->texts[texts[i].key] = texts[i].text;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

} // namespace

PngPicture ReadPng(const std::string &path)
{
  PngPicture picture;
  std::FILE *file = std::fopen(path.c_str(), "rb");
  if (!file)
    return picture;
  picture.read = ReadInto(file, &picture);
  std::fclose(file);
  return picture;
}
