// kovra-render: computes a fractal file's view with the program's engine at
// any side and writes its counts, its picture and its statistics.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/max_iter_color.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "engine/pass.h"
#include "engine/row_kernels.h"
#include "output_file.h"
#include "platform/message_box.h"
#include "png_writer.h"
#include "progress.h"
#include "render_options.h"
#include "render_rows.h"
#include "resources/version.h"
#include "stop_signals.h"
#include "store/fractal_file.h"
#include "store/palette_file.h"
#include "view_statistics.h"

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 2;
constexpr int ExitUsage = 64;
constexpr int ExitSignalBase = 128; // 130 after Ctrl-C, 143 after SIGTERM

void ShowError(const char *text)
{
  MessageBox(nullptr, text, nullptr, MB_ERRORBOX);
}

// The shortest decimal text that reads back as the same double, whatever the
// locale.
std::string NumberText(double value)
{
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

const char *ArithmeticName(uint8_t arithmetic)
{
  switch (arithmetic) {
  case Fixed32:
    return "fixed32";
  case Fixed64:
    return "fixed64";
  case Floating:
    return "floating";
  default:
    return nullptr;
  }
}

// The view a picture shows, as the values of its text chunks.
struct ViewTexts {
  std::string format, x0, y0, size, paramRe, paramIm, maxIter;
};

ViewTexts TextsOf(const FractalView &view)
{
  ViewTexts t;
  const char *format = ArithmeticName(view.arithmetic);
  t.format = format ? format : std::to_string(view.arithmetic);
  t.x0 = NumberText(view.x0);
  t.y0 = NumberText(view.y0);
  t.size = NumberText(view.size);
  t.paramRe = NumberText(view.paramRe);
  t.paramIm = NumberText(view.paramIm);
  t.maxIter = std::to_string(view.maxIter);
  return t;
}

// The outputs asked for, each under a temporary name until it is complete.
struct Outputs {
  OutputFile counts;
  OutputFile picture;
  PngStream png;
  bool hasCounts = false;
  bool hasPicture = false;
};

void DiscardOutputs(Outputs &o)
{
  ReleasePng(o.png);
  DiscardOutputFile(o.counts);
  DiscardOutputFile(o.picture);
}

bool OpenOutputs(const RenderOptions &options, const FractalView &view, Outputs &o)
{
  if (options.countsPath) {
    if (!OpenOutputFile(o.counts, options.countsPath)) {
      ShowError("Could not open file!");
      return false;
    }
    o.hasCounts = true;
  }
  if (options.pngPath) {
    if (!OpenOutputFile(o.picture, options.pngPath)) {
      DiscardOutputs(o);
      ShowError("Could not open file!");
      return false;
    }
    o.hasPicture = true;
    const ViewTexts t = TextsOf(view);
    const PngText texts[] = {
      {"Software", "kovra-render " KOVRA_VERSION},
      {"Fractal type", fractalTypeTable[view.type].name},
      {"Number format", t.format.c_str()},
      {"x0", t.x0.c_str()},
      {"y0", t.y0.c_str()},
      {"Size", t.size.c_str()},
      {"Parameter re", t.paramRe.c_str()},
      {"Parameter im", t.paramIm.c_str()},
      {"Iteration limit", t.maxIter.c_str()},
    };
    if (!StartPng(o.png, o.picture.file, options.side, options.side, texts,
                  static_cast<int>(sizeof texts / sizeof texts[0]))) {
      DiscardOutputs(o);
      ShowError("Error writing to file!");
      return false;
    }
  }
  return true;
}

// Ends the picture and gives both files their names.
bool CommitOutputs(Outputs &o)
{
  bool good = true;
  if (o.hasPicture && !FinishPng(o.png))
    good = false;
  if (good && o.hasCounts && !CommitOutputFile(o.counts))
    good = false;
  if (good && o.hasPicture && !CommitOutputFile(o.picture))
    good = false;
  if (!good)
    DiscardOutputs(o);
  return good;
}

// Test seam: KOVRA_RENDER_STOP_AFTER_ROWS=k raises SIGINT once k rows are done,
// so an interruption can be tested at a known row.
int StopAfterRowsForTests()
{
  const char *text = std::getenv("KOVRA_RENDER_STOP_AFTER_ROWS");
  return text ? std::atoi(text) : 0;
}

uint32_t Milliseconds(std::chrono::steady_clock::duration d)
{
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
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
  if (options.version) {
    std::fputs(RenderVersionText, stdout);
    return ExitDone;
  }

  FractalView view{};
  if (!LoadFractalFile(nullptr, options.viewPath, view))
    return ExitFailed;
  if (options.overrideMaxIter)
    view.maxIter = options.maxIter;
  if (options.overrideArithmetic)
    view.arithmetic = options.arithmetic;
  if (options.palettePath && !LoadPalette(nullptr, options.palettePath, false))
    return ExitFailed;
  // The kernels refuse such a type; with a number format they do not know the
  // program would complete with a type no table names.
  if (view.type < 0 || view.type >= FractalTypeCount) {
    ShowError("Unknown fractal type!");
    return ExitFailed;
  }

  // The picture is coloured as a paint with cycling offset 0 colours it.
  Palette colours = palette;
  colours.offset = 0;
  RenderJob job{};
  job.pass = PassInputOf(view, options.side);
  job.threads = options.threads;
  job.picture.colors.palette = &colours;
  job.picture.colors.maxIter = view.maxIter;
  job.picture.colors.relief = options.relief;
  job.picture.colors.reliefDepth = options.reliefDepth;
  job.picture.colors.maxIterColor =
      MaxIterColor(options.maxIterMode, options.maxIterIndex, colours, view.maxIter);
  job.picture.trueColor = UsesTrueColor(options);
  job.raiseAfterRows = StopAfterRowsForTests();

  // From here on a signal only notes the request, so the temporaries are
  // always removed.
  CatchStopSignals();
  Outputs outputs;
  if (!OpenOutputs(options, view, outputs))
    return ExitFailed;
  job.counts = outputs.hasCounts ? outputs.counts.file : nullptr;
  job.png = outputs.hasPicture ? &outputs.png : nullptr;

  ProgressLine progress;
  StartProgress(progress, !options.quiet && isatty(STDERR_FILENO) ? stderr : nullptr,
                options.side);
  job.progress = &progress;

  const auto start = std::chrono::steady_clock::now();
  const RenderResult result = RenderRows(job);
  view.calcTime = Milliseconds(std::chrono::steady_clock::now() - start);
  EndProgress(progress);

  if (result.outcome == RenderOutcome::WriteFailed) {
    DiscardOutputs(outputs);
    ShowError("Error writing to file!");
    return ExitFailed;
  }
  // A signal that arrives after the last row still discards the files; one
  // that arrives while they are given their names no longer does.
  const int signal = StopSignal();
  if (result.outcome == RenderOutcome::Stopped || signal != 0) {
    DiscardOutputs(outputs);
    std::fputs("kovra-render: interrupted; no output file was written\n", stderr);
    return ExitSignalBase + signal;
  }
  if (!CommitOutputs(outputs)) {
    ShowError("Error writing to file!");
    return ExitFailed;
  }
  if (options.info) {
    WriteViewStatistics(stdout, view, result.iterations, options.side);
    std::printf("Kernels: %s\n", RowKernelsName(ActiveRowKernels()));
  }
  return ExitDone;
}
