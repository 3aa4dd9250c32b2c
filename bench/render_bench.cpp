// Painting speed: the whole image square (a history move, a cycling step) and
// one row (what a calculation repaints after every row).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/max_iter_color.h"
#include "display/render.h"

namespace {

constexpr int Side = 240;
constexpr int Top = 28;
constexpr uint32_t Limit = 256;

// A Mandelbrot picture, so the counts vary the way real images do: large
// inside areas, bands of equal counts and busy edges where relief applies.
const IterationImage &BenchImage()
{
  static IterationImage image;
  static bool filled = false;
  if (!filled) {
    for (int i = 0; i < Side; i++)
      for (int j = 0; j < Side; j++) {
        const double cr = -2.2 + j * (3.0 / Side);
        const double ci = -1.5 + i * (3.0 / Side);
        double zr = 0, zi = 0;
        uint32_t n = 0;
        while (n < Limit && zr * zr + zi * zi <= 4.0) {
          const double t = zr * zr - zi * zi + cr;
          zi = 2 * zr * zi + ci;
          zr = t;
          n++;
        }
        image.counts[i * Side + j] = static_cast<uint16_t>(n);
      }
    filled = true;
  }
  return image;
}

void RenderBench(benchmark::State &state)
{
  const bool relief = state.range(0) != 0;
  const int rows = static_cast<int>(state.range(1));

  displayFormat = kfDirect565;
  std::memcpy(palette.entries, defaultPalette, sizeof palette.entries);
  palette.count = 256;
  palette.offset = 0;
  RebuildPixelCache();

  std::vector<uint16_t> screen(240 * 320);
  const FrameBuffer fb = {reinterpret_cast<uint8_t *>(screen.data()), 2, 480};
  const RenderInput in = {&BenchImage(), Limit, &palette, relief, 40,
                          MaxIterColor(MaxIterBlack, 0, palette, Limit),
                          {false, 0, 0, 0, 0, 0xFFFFFF}, Side, Top, 54};
  // The middle row of the square for a single-row paint.
  const int firstRow = rows == Side ? 0 : Side / 2;
  const LayoutRect paint = {0, Top + firstRow, Side, Top + firstRow + rows};

  for (auto _ : state) {
    RenderImage(in, fb, paint);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(rows) * Side);
  state.SetLabel(std::string(rows == Side ? "square" : "row") + (relief ? ", relief" : ""));
}

BENCHMARK(RenderBench)->ArgNames({"relief", "rows"})->Args({0, Side})->Args({1, Side})->Args({0, 1})->Args({1, 1});

} // namespace
