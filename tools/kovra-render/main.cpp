// kovra-render: computes a fractal file's view with the program's engine at
// any side and writes its counts, its picture and its statistics.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/max_iter_color.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "engine/pass.h"
#include "engine/row_kernels.h"
#include "output_file.h"
#include "platform/message_box.h"
#include "picture/png_writer.h"
#include "picture/view_texts.h"
#include "progress.h"
#include "render_options.h"
#include "render_rows.h"
#include "resources/version.h"
#include "stop_signals.h"
#include "store/fractal_file.h"
#include "store/location_text.h"
#include "store/palette_file.h"
#include "view_statistics.h"

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 2;
constexpr int ExitUsage = 64;
constexpr int ExitSignalBase = 128; // 130 after Ctrl-C, 143 after SIGTERM

// The input file being read, for the messages of the program's readers.
struct InputFile {
  const char *role = "view"; // "view", "palette"
  const char *path = "";
};
InputFile reading;

// The readers report with the program's fixed texts; here they also name the
// file, what was being done and the reason. errno is 0 before a read starts,
// so a read that failed without it ended too soon.
int ReportInputError(WindowHandle, const char *text, const char *, uint32_t)
{
  const int error = errno;
  const char *doing = "use";
  std::string reason = text;
  struct stat info;
  if (std::strcmp(text, "Could not open file!") == 0) {
    doing = "open";
    if (stat(reading.path, &info) == 0 && S_ISDIR(info.st_mode))
      reason = std::strerror(EISDIR);
    else if (stat(reading.path, &info) == 0 && !S_ISREG(info.st_mode))
      reason = "it is not a regular file";
    else
      reason = std::strerror(error != 0 ? error : ENOENT);
  } else if (std::strcmp(text, "Error reading from file!") == 0) {
    doing = "read";
    reason = error != 0 ? std::strerror(error) : "the file ends too soon";
  }
  std::fprintf(stderr, "kovra-render: could not %s the %s file '%s': %s\n", doing, reading.role,
               reading.path, reason.c_str());
  return IDOK;
}

void ShowError(const char *text)
{
  MessageBox(nullptr, text, nullptr, MB_ERRORBOX);
}

void ShowMessage(const std::string &text)
{
  std::fprintf(stderr, "%s\n", text.c_str());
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
  std::string error;
  if (options.countsPath) {
    if (!OpenOutputFile(o.counts, options.countsPath, "counts", error)) {
      ShowMessage(error);
      return false;
    }
    o.hasCounts = true;
  }
  if (options.pngPath) {
    if (!OpenOutputFile(o.picture, options.pngPath, "picture", error)) {
      DiscardOutputs(o);
      ShowMessage(error);
      return false;
    }
    o.hasPicture = true;
    ViewTexts texts;
    MakeViewTexts(view, "kovra-render " KOVRA_VERSION, options.antialias, options.smooth, texts);
    errno = 0;
    if (!StartPng(o.png, ByteSink{WriteToOutput, &o.picture}, options.side, options.side,
                  texts.chunks, texts.count)) {
      const int reason = errno != 0 ? errno : EIO;
      DiscardOutputs(o);
      ShowMessage(WriteFailure(o.picture, reason));
      return false;
    }
  }
  return true;
}

// Ends the picture and gives both files their names: first everything is
// written and synced (a signal may still end the run, leaving nothing), then
// with stop signals held back both are renamed, so that both come into place.
bool CommitOutputs(Outputs &o)
{
  std::string error;
  errno = 0;
  bool good = true;
  if (o.hasPicture && !FinishPng(o.png)) {
    error = WriteFailure(o.picture, errno != 0 ? errno : EIO);
    good = false;
  }
  if (good && o.hasCounts && !SyncOutputFile(o.counts, error))
    good = false;
  if (good && o.hasPicture && !SyncOutputFile(o.picture, error))
    good = false;
  HoldStopSignals();
  if (good && o.hasCounts && !CommitOutputFile(o.counts, error))
    good = false;
  if (good && o.hasPicture && !CommitOutputFile(o.picture, error))
    good = false;
  if (!good) {
    DiscardOutputs(o);
    ShowMessage(error);
  }
  ReleaseStopSignals();
  return good;
}

// The output whose stream failed, for the message of a failed row.
const OutputFile &FailedOutput(const Outputs &o)
{
  if (o.hasCounts && std::ferror(o.counts.file))
    return o.counts;
  return o.hasPicture ? o.picture : o.counts;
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

  // Binary output on a terminal helps no one and may upset it.
  for (const char *output : {options.countsPath, options.pngPath}) {
    if (output && std::strcmp(output, "-") == 0 && isatty(STDOUT_FILENO)) {
      std::fprintf(stderr, "kovra-render: standard output is a terminal: the %s is not written "
                           "there (redirect it, or give a file name)\n",
                   output == options.countsPath ? "counts" : "picture");
      return ExitUsage;
    }
  }

  SetMessageBoxHandler(ReportInputError);
  FractalView view{};
  if (options.viewText) {
    char why[200];
    if (!ParseLocationText(options.viewText, view, why, sizeof why)) {
      ShowMessage(std::string("kovra-render: could not use the --view line: ") + why);
      return ExitFailed;
    }
  } else {
    reading = {"view", options.viewPath};
    errno = 0;
    if (!LoadFractalFile(nullptr, options.viewPath, view))
      return ExitFailed;
  }
  if (options.overrideMaxIter)
    view.maxIter = options.maxIter;
  if (options.overrideArithmetic)
    view.arithmetic = options.arithmetic;
  reading = {"palette", options.palettePath};
  errno = 0;
  if (options.palettePath && !LoadPalette(nullptr, options.palettePath, false))
    return ExitFailed;
  // The kernels refuse such a type; with a number format they do not know the
  // program would complete with a type no table names.
  // A --view line names a known type, so this is about a view file.
  reading = {"view", options.viewPath ? options.viewPath : ""};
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
  job.antialias = options.antialias;
  job.smooth = options.smooth;
  job.raiseAfterRows = StopAfterRowsForTests();

  // From here on a signal ends the run and removes the temporaries.
  CatchStopSignals();
  Outputs outputs;
  if (!OpenOutputs(options, view, outputs))
    return ExitFailed;
  job.counts = outputs.hasCounts ? &outputs.counts : nullptr;
  job.png = outputs.hasPicture ? &outputs.png : nullptr;

  ProgressLine progress;
  StartProgress(progress, !options.quiet && isatty(STDERR_FILENO) ? stderr : nullptr,
                options.side);
  job.progress = &progress;

  const auto start = std::chrono::steady_clock::now();
  errno = 0;
  const RenderResult result = RenderRows(job);
  view.calcTime = Milliseconds(std::chrono::steady_clock::now() - start);
  EndProgress(progress);

  if (result.outcome == RenderOutcome::WriteFailed) {
    const int reason = errno != 0 ? errno : EIO;
    const std::string message = WriteFailure(FailedOutput(outputs), reason);
    DiscardOutputs(outputs);
    ShowMessage(message);
    return ExitFailed;
  }
  // The handler ends the run itself; a stop noted otherwise ends it here.
  const int signal = StopSignal();
  if (result.outcome == RenderOutcome::Stopped || signal != 0) {
    DiscardOutputs(outputs);
    std::fputs("kovra-render: interrupted; no output file was written\n", stderr);
    return ExitSignalBase + signal;
  }
  if (!CommitOutputs(outputs))
    return ExitFailed;
  if (options.info) {
    WriteViewStatistics(stdout, view, result.iterations, options.side);
    std::printf("Kernels: %s\n", RowKernelsName(ActiveRowKernels()));
  }
  return ExitDone;
}
