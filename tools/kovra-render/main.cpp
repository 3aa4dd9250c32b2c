// kovra-render: computes a fractal file's view with the program's engine and
// writes its counts, its picture and its statistics.
#include <cstdio>
#include <cstring>

#include "display/max_iter_color.h"
#include "display/palette.h"
#include "display/render.h"
#include "engine/calculation.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "platform/message_box.h"
#include "render_host.h"
#include "render_options.h"
#include "png_file.h"
#include "store/fractal_file.h"
#include "store/palette_file.h"
#include "store/view_history.h"
#include "view_statistics.h"

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 2;
constexpr int ExitUsage = 64;

constexpr int ScreenWidth = 240;
constexpr int ScreenHeight = 320;

uint16_t frameBuffer[ScreenWidth * ScreenHeight];
uint8_t pictureRgb[MaxImageSide * MaxImageSide * 3];

void ShowError(const char *text)
{
  MessageBox(nullptr, text, nullptr, MB_ERRORBOX);
}

bool WriteCounts(const char *path)
{
  std::FILE *file = std::fopen(path, "wb");
  if (!file) {
    ShowError("Could not open file!");
    return false;
  }
  bool good = true;
  for (int i = 0; i < ImageSide * ImageSide && good; i++) {
    const uint16_t count = currentImage.counts[i];
    const unsigned char bytes[2] = {static_cast<unsigned char>(count & 0xFF),
                                    static_cast<unsigned char>(count >> 8)};
    good = std::fwrite(bytes, 1, 2, file) == 2;
  }
  if (std::fclose(file) != 0)
    good = false;
  if (!good)
    ShowError("Error writing to file!");
  return good;
}

// Expands a 5-6-5 word to 8 bits per channel, repeating the top bits in the
// low ones so that full intensity stays 255.
void ExpandPixel(uint16_t pixel, uint8_t *rgb)
{
  const unsigned r = (pixel >> 11) & 0x1F;
  const unsigned g = (pixel >> 5) & 0x3F;
  const unsigned b = pixel & 0x1F;
  rgb[0] = static_cast<uint8_t>(r << 3 | r >> 2);
  rgb[1] = static_cast<uint8_t>(g << 2 | g >> 4);
  rgb[2] = static_cast<uint8_t>(b << 3 | b >> 2);
}

// Paints the image square into a 240 x 320 frame buffer exactly as the main
// window does on a 5-6-5 display, then reads the square back.
bool WritePicture(const RenderOptions &o, const char *path)
{
  displayFormat = kfDirect565;
  RebuildPixelCache();

  RenderInput in{};
  in.image = &currentImage;
  in.maxIter = currentView.maxIter;
  in.palette = &palette;
  in.relief = o.relief;
  in.reliefDepth = o.reliefDepth;
  in.maxIterColor = MaxIterColor(o.maxIterMode, o.maxIterIndex, palette, currentView.maxIter);
  in.selection.active = false;
  in.imageSide = ImageSide;
  in.imageTop = ImageTop;
  in.imageScreenTop = ImageScreenTop;
  const FrameBuffer fb = {reinterpret_cast<uint8_t *>(frameBuffer), 2, ScreenWidth * 2};
  RenderImage(in, fb, ImageRect);

  for (int i = 0; i < ImageSide; i++)
    for (int j = 0; j < ImageSide; j++)
      ExpandPixel(frameBuffer[(ImageScreenTop + i) * ScreenWidth + j],
                  pictureRgb + (static_cast<size_t>(i) * ImageSide + j) * 3);
  if (!WritePng(path, pictureRgb, ImageSide, ImageSide)) {
    ShowError("Error writing to file!");
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char **argv)
{
  RenderOptions options;
  char error[200];
  if (!ParseRenderOptions(argc, argv, options, error, sizeof error)) {
    std::fprintf(stderr, "kovra-render: %s\n\n%s", error, RenderUsageText);
    return ExitUsage;
  }
  if (options.help) {
    std::fputs(RenderUsageText, stdout);
    return ExitDone;
  }

  if (!LoadFractalFile(nullptr, options.viewPath, currentView))
    return ExitFailed;
  if (options.overrideMaxIter)
    currentView.maxIter = options.maxIter;
  if (options.overrideArithmetic)
    currentView.arithmetic = options.arithmetic;
  if (options.palettePath && !LoadPalette(nullptr, options.palettePath, false))
    return ExitFailed;
  // The pass refuses such a type itself, except with a number format it does
  // not know; then it would complete with a type no table names.
  if (currentView.type < 0 || currentView.type >= FractalTypeCount) {
    ShowError("Unknown fractal type!");
    return ExitFailed;
  }

  viewHistory.Init(nullptr, HistoryHost{});
  CalculationThread(RenderCalculationHost(), 1);
  if (RenderCalculationFailed())
    return ExitFailed;

  if (options.countsPath && !WriteCounts(options.countsPath))
    return ExitFailed;
  if (options.pngPath && !WritePicture(options, options.pngPath))
    return ExitFailed;
  if (options.info)
    WriteViewStatistics(stdout, currentView, currentImage, ImageSide);
  return ExitDone;
}
