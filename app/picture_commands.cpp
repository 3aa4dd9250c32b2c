/*
 * Exports the current view as a PNG file or copies the shown picture to the clipboard. An export
 * works from a heap snapshot handed to the dialog together with RunExport, which streams the PNG
 * through WriteToSink into a replacement file that takes the target's place only at the end. A
 * copy runs at once in the handler and reads the live image, palette and settings. Both are
 * ignored while a task runs.
 */
#include "app/picture_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/tasks.h"
#include "display/max_iter_color.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "engine/pass.h"
#include "picture/picture_job.h"
#include "picture/view_texts.h"
#include "platform/clipboard_picture.h"
#include "platform/export_dialog.h"
#include "platform/files.h"
#include "resources/version.h"
#include "store/settings.h"

namespace {

// What an export reads, copied when the dialog opens: the export then runs
// on its own thread and never touches the program's state.
struct ExportSnapshot {
  FractalView view;
  Palette colours; // with the colour-cycling offset the screen shows
  bool relief;
  uint8_t reliefDepth;
  uint8_t maxIterMode;
  uint8_t maxIterIndex;
};

struct FileSink {
  File *file;
  int error;            // errno of the first failed write, or 0
  uint64_t written;     // bytes written so far
  uint64_t writtenBack; // of which the system was asked to write back
};

bool WriteToSink(void *context, const uint8_t *data, size_t size)
{
  FileSink &sink = *static_cast<FileSink *>(context);
  while (size > 0) {
    // WriteToFile takes a 32-bit count, so larger blocks go out in steps of at most 1 GiB: 2.5 GiB
    // is written as 1, 1 and 0.5.
    const uint32_t step = size > (1u << 30) ? (1u << 30) : static_cast<uint32_t>(size);
    uint32_t written = 0;
    errno = 0;
    if (!WriteToFile(*sink.file, data, step, &written) || written != step) {
      // A short write may leave errno at 0; it is then reported as a full disk. The error is kept
      // in the sink because the PNG writer only learns that the write failed.
      sink.error = errno != 0 ? errno : ENOSPC;
      return false;
    }
    data += step;
    size -= step;
    sink.written += step;
  }
  // A large picture leaves little for the sync that ends it.
  if (sink.written - sink.writtenBack >= WriteBackBytes) {
    StartWriteBack(*sink.file, sink.writtenBack, sink.written - sink.writtenBack);
    sink.writtenBack = sink.written;
  }
  return true;
}

// Asked by the picture job through its context, the ExportProgress that the dialog supplied; a set
// stop flag makes this return false.
bool KeepGoing(void *context)
{
  return !static_cast<ExportProgress *>(context)->stop;
}

void RowsDone(void *context, int rows)
{
  static_cast<ExportProgress *>(context)->rowsDone = rows;
}

// Returns false in each case, so that RunExport can fill the message and fail in one statement. An
// error of 0 is shown as EIO.
bool Fail(char *message, int size, const char *what, const char *path, int error)
{
  std::snprintf(message, static_cast<size_t>(size), "%s %s: %s. No file was written.", what, path,
                std::strerror(error != 0 ? error : EIO));
  return false;
}

// Runs on the export's thread and may read only the snapshot and the choice. After
// BeginFileReplacement succeeds, each early exit before FinishFileReplacement must abandon the
// replacement. False with an empty message means cancelled; false with a text means failed.
bool RunExport(void *context, const ExportChoice &choice, ExportProgress &progress, char *message,
               int messageSize)
{
  const ExportSnapshot &s = *static_cast<const ExportSnapshot *>(context);
  message[0] = '\0';
  FileReplacement replacement;
  errno = 0;
  if (!BeginFileReplacement(choice.path, replacement))
    return Fail(message, messageSize, "Could not create", choice.path, errno);

  FileSink sink = {&replacement.file, 0, 0, 0};
  ViewTexts texts;
  MakeViewTexts(s.view, "Kovra " KOVRA_VERSION, choice.antialias, choice.smooth, texts);
  PngStream png;
  if (!StartPng(png, ByteSink{WriteToSink, &sink}, choice.side, choice.side, texts.chunks,
                texts.count)) {
    AbandonFileReplacement(replacement);
    return Fail(message, messageSize, "Could not write", choice.path, sink.error);
  }

  PictureJob job{};
  job.pass = PassInputOf(s.view, choice.side);
  job.threads = 0;
  job.picture.colors.palette = &s.colours;
  job.picture.colors.maxIter = s.view.maxIter;
  job.picture.colors.relief = s.relief;
  job.picture.colors.reliefDepth = s.reliefDepth;
  job.picture.colors.maxIterColor =
      MaxIterColor(s.maxIterMode, s.maxIterIndex, s.colours, s.view.maxIter);
  job.picture.trueColor = choice.trueColor;
  job.antialias = choice.antialias;
  job.smooth = choice.smooth;
  job.png = &png;
  job.keepGoing = KeepGoing;
  job.rowsDone = RowsDone;
  job.context = &progress;
  const PictureResult result = MakePicture(job);

  if (result.outcome == PictureOutcome::Stopped) {
    ReleasePng(png);
    AbandonFileReplacement(replacement);
    return false; // cancelled: no message
  }
  // FinishPng is tried only after a complete picture. It can fail as well, since the end of the
  // stream still has to be written.
  if (result.outcome != PictureOutcome::Done || !FinishPng(png)) {
    ReleasePng(png);
    AbandonFileReplacement(replacement);
    return Fail(message, messageSize, "Could not write", choice.path, sink.error);
  }
  bool closeFailed = false;
  // Cleared so that an errno left by earlier calls is not reported as the reason for this failure.
  errno = 0;
  if (!FinishFileReplacement(replacement, &closeFailed))
    return Fail(message, messageSize, closeFailed ? "Could not write" : "Could not replace",
                choice.path, errno);
  return true;
}

void ReleaseSnapshot(void *context)
{
  delete static_cast<ExportSnapshot *>(context);
}

void ExportPicture(ProgramContext &program)
{
  // The dialog's picture is of a computable view; a type no table names
  // cannot be shown on the screen either.
  if (program.currentView.type < 0 || program.currentView.type >= FractalTypeCount)
    return;
  // The snapshot's ownership goes to the export task, whose ReleaseSnapshot deletes it. It must
  // not be used here after ShowExportDialog.
  auto *s = new ExportSnapshot;
  s->view = program.currentView;
  s->colours = palette;
  // Only the value 1 counts as relief on; CopyPicture uses the same test.
  s->relief = settings.Relief.on == 1;
  s->reliefDepth = settings.Relief.depth;
  s->maxIterMode = settings.MIColor.mode;
  s->maxIterIndex = settings.MIColor.index;
  ShowExportDialog(program.mainWindow, ExportTask{RunExport, ReleaseSnapshot, s});
}

// The picture as the main window paints it (without the zoom selection),
// each 5-6-5 display word expanded to 8 bits per channel.
void CopyPicture(ProgramContext &program)
{
  PictureRules rules{};
  rules.colors.palette = &palette;
  rules.colors.maxIter = program.currentView.maxIter;
  rules.colors.relief = settings.Relief.on == 1;
  rules.colors.reliefDepth = settings.Relief.depth;
  rules.colors.maxIterColor =
      MaxIterColor(settings.MIColor.mode, settings.MIColor.index, palette, program.currentView.maxIter);
  rules.trueColor = false;
  constexpr int side = MaxImageSide;
  // Three bytes per pixel. The cast makes the product size_t from its first factor, so it is not
  // computed in int.
  std::vector<uint8_t> rgb(static_cast<size_t>(side) * side * 3);
  std::vector<uint32_t> colours(side);
  for (int j = 0; j < side; j++) {
    const uint16_t *row = program.currentImage.counts + j * side;
    // Each row is given the row above it, and the first gets null because nothing lies before it
    // in counts.
    PictureRow(rules, row, j > 0 ? row - side : nullptr, side, colours.data(),
               rgb.data() + static_cast<size_t>(j) * side * 3);
  }
  CopyPictureToClipboard(rgb.data(), side, side);
}

} // namespace

bool HandlePictureCommand(ProgramContext &program, int command)
{
  // False leaves the command to the caller. While a task runs, a picture command is dropped but
  // still counts as handled.
  if (command != IDM_EXPORT_PICTURE && command != IDM_COPY_PICTURE)
    return false;
  if (TaskRunning(program))
    return true;
  if (command == IDM_EXPORT_PICTURE)
    ExportPicture(program);
  else
    CopyPicture(program);
  return true;
}
