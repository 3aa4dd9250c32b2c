#include "view_statistics.h"

#include <cinttypes>

void FormatCalcTime(uint32_t t, char *text, int size)
{
  std::snprintf(text, size, "%" PRIu32 ":%.2" PRIu32 ":%.2" PRIu32 ".%.2" PRIu32, t / 3600000,
                (t % 3600000) / 60000, (t % 60000) / 1000, (t % 1000) / 10);
}

void WriteViewStatistics(std::FILE *out, const FractalView &view, uint64_t iterations, int side)
{
  const bool perturbation = UsesPerturbation(view.type);
  std::fprintf(out, "Fractal: %s\n", fractalTypeTable[view.type].name);
  std::fprintf(out, "Re(z): %.14g ... %.14g\n", view.x0, view.x0 + view.size);
  std::fprintf(out, "Im(z): %.14g ... %.14g\n", -(view.y0 + view.size), -view.y0);
  std::fprintf(out, perturbation ? "Re(\u03b4z): %.14g\n" : "Re(c): %.14g\n", view.paramRe);
  std::fprintf(out, perturbation ? "Im(\u03b4z): %.14g\n" : "Im(c): %.14g\n", view.paramIm);

  char time[32];
  FormatCalcTime(view.calcTime, time, sizeof time);
  std::fprintf(out, "Calc. time: %s\n", time);

  std::fprintf(out, "Iterations: %" PRIu64 "\n", iterations);
  // A pass shorter than a millisecond has no rate to show; the Information
  // dialog shows "-" then as well.
  const uint32_t t = view.calcTime;
  if (t == 0) {
    std::fputs("Iter./sec: -\nPixels/sec: -\n", out);
    return;
  }
  // In 64 bits: a poster's pixels times 1000 overflow 32 bits (the screen's
  // 57600000 do not, so the dialog's figures stay the same).
  const uint64_t pixels = static_cast<uint64_t>(side) * static_cast<uint64_t>(side) * 1000u;
  std::fprintf(out, "Iter./sec: %" PRIu64 "\n", iterations * 1000 / t);
  std::fprintf(out, "Pixels/sec: %" PRIu64 "\n", pixels / t);
}
