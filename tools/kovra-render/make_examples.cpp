// Writes the example views and palettes with the program's own save code:
//   kovra-make-examples DIRECTORY
#include <cmath>
#include <cstdio>

#include "display/palette.h"
#include "engine/fractal_view.h"
#include "store/fractal_file.h"
#include "store/palette_file.h"

namespace {

struct Example {
  const char *file;
  FractalType type;
  double centreRe, centreIm; // the point in the middle of the picture
  double size;
  double paramRe, paramIm;
  uint32_t maxIter;
  Arithmetic arithmetic;
};

// Centres are complex numbers; the view's corner follows from the convention
// that row j has imaginary part -(y0 + j * size / 240).
const Example examples[] = {
  {"barnsley-j1.kvf", BarnsleyJ1, 0.0, 0.0, 4.0, 0.6, 1.1, 255, Fixed32},
  {"barnsley-m1.kvf", BarnsleyM1, 0.0, 0.0, 4.0, 0.0, 0.0, 255, Fixed32},
  {"julia.kvf", Julia, 0.0, 0.0, 3.2, -0.7, 0.3, 255, Fixed32},
  {"julia4.kvf", Julia4, 0.0, 0.0, 3.0, 0.6, 0.55, 255, Fixed32},
  {"mandelbrot.kvf", Mandelbrot, -0.75, 0.0, 3.0, 0.0, 0.0, 255, Fixed32},
  {"manowar.kvf", Manowar, -0.5, 0.0, 3.0, 0.0, 0.0, 255, Fixed32},
  {"manowar-j.kvf", ManowarJ, 0.0, 0.0, 3.0, 0.0, 0.0, 255, Fixed32},
  {"spider.kvf", Spider, -0.5, 0.0, 3.5, 0.0, 0.0, 255, Fixed32},
  {"deep-fixed32.kvf", Mandelbrot, -0.7453, 0.1127, 0.004, 0.0, 0.0, 600, Fixed32},
  {"deep-fixed64.kvf", Mandelbrot, -0.743643887037151, 0.131825904205330, 2e-10, 0.0, 0.0, 3000, Fixed64},
  {"deep-floating.kvf", Mandelbrot, 0.001643721971153, -0.822467633298876, 4e-11, 0.0, 0.0, 4000, Floating},
};

FractalView ViewOf(const Example &e)
{
  FractalView v{};
  v.x0 = e.centreRe - e.size / 2;
  v.y0 = -e.centreIm - e.size / 2;
  v.size = e.size;
  v.paramRe = e.paramRe;
  v.paramIm = e.paramIm;
  v.type = e.type;
  v.maxIter = e.maxIter;
  v.arithmetic = e.arithmetic;
  return v;
}

uint32_t Rgb(double r, double g, double b)
{
  auto channel = [](double c) {
    const double clamped = c < 0 ? 0 : c > 1 ? 1 : c;
    return static_cast<uint32_t>(std::lround(clamped * 255));
  };
  return channel(r) | channel(g) << 8 | channel(b) << 16;
}

// Black through red and yellow to white, 256 colours.
void MakeFire()
{
  palette.count = 256;
  for (int i = 0; i < 256; i++) {
    const double t = i / 255.0;
    palette.entries[i] = Rgb(3 * t, 3 * t - 1, 3 * t - 2);
  }
}

// Deep blue to cyan and back, 64 colours: a short palette repeats often.
void MakeOcean()
{
  palette.count = 64;
  for (int i = 0; i < 64; i++) {
    const double t = 0.5 - 0.5 * std::cos(i / 64.0 * 2 * M_PI);
    palette.entries[i] = Rgb(0.05 + 0.3 * t * t, 0.15 + 0.8 * t, 0.35 + 0.65 * t);
  }
}

bool SaveBinary(const char *directory, const char *name, void (*make)())
{
  make();
  char path[512];
  std::snprintf(path, sizeof path, "%s/%s", directory, name);
  return SavePalette(nullptr, path, nullptr);
}

// The text form, which the program reads but never writes: sixteen colours
// of a rainbow, written in all three number notations.
bool SaveRainbowText(const char *directory)
{
  char path[512];
  std::snprintf(path, sizeof path, "%s/rainbow-text.kvp", directory);
  std::FILE *file = std::fopen(path, "wb");
  if (!file)
    return false;
  std::fputs("KVPA\n", file);
  for (int i = 0; i < 16; i++) {
    const double h = i / 16.0 * 6;
    const double x = 1 - std::fabs(std::fmod(h, 2) - 1);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
    }
    const int ri = static_cast<int>(std::lround(r * 255));
    const int gi = static_cast<int>(std::lround(g * 255));
    const int bi = static_cast<int>(std::lround(b * 255));
    std::fprintf(file, "%d 0x%02X 0%o\n", ri, gi, bi);
  }
  return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char **argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "Usage: kovra-make-examples DIRECTORY\n");
    return 64;
  }
  const char *directory = argv[1];
  for (const Example &e : examples) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s", directory, e.file);
    if (!SaveFractalFile(nullptr, path, ViewOf(e), nullptr))
      return 2;
  }
  if (!SaveBinary(directory, "fire.kvp", MakeFire) || !SaveBinary(directory, "ocean.kvp", MakeOcean) ||
      !SaveRainbowText(directory))
    return 2;
  return 0;
}
