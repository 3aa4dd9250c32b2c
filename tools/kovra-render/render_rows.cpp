/*
 * Translates a RenderJob into a PictureJob, runs it through MakePicture and maps the outcome back.
 * The callbacks reach the job through one RowStream, passed as the context.
 */
#include "render_rows.h"

#include <csignal>
#include <vector>

#include "picture/picture_job.h"
#include "stop_signals.h"

namespace {

struct RowStream {
  const RenderJob *job;
  std::vector<uint8_t> bytes; // one row of counts
};

// Polled by the pass; a recorded signal makes it answer false.
bool KeepGoing(void *)
{
  return StopSignal() == 0;
}

bool WriteCounts(void *context, int, const uint16_t *counts)
{
  RowStream &s = *static_cast<RowStream *>(context);
  const int side = s.job->pass.side;
  for (int k = 0; k < side; k++) {
    // Low byte first, whatever the machine's own order: a count of 300 (0x012C) becomes 2C 01.
    s.bytes[2 * k] = static_cast<uint8_t>(counts[k] & 0xFF);
    s.bytes[2 * k + 1] = static_cast<uint8_t>(counts[k] >> 8);
  }
  const size_t size = static_cast<size_t>(side) * 2;
  return WriteOutput(*s.job->counts, s.bytes.data(), size);
}

void RowsDone(void *context, int rows)
{
  const RenderJob &job = *static_cast<RowStream *>(context)->job;
  if (job.progress)
    ShowProgress(*job.progress, rows);
  if (job.raiseAfterRows > 0 && rows == job.raiseAfterRows)
    std::raise(SIGINT);
}

} // namespace

RenderResult RenderRows(const RenderJob &job)
{
  RowStream s;
  s.job = &job;
  // Sized once for a whole row; WriteCounts overwrites it each time without allocating.
  s.bytes.resize(static_cast<size_t>(job.pass.side) * 2);
  PictureJob picture{};
  picture.pass = job.pass;
  picture.threads = job.threads;
  picture.picture = job.picture;
  picture.antialias = job.antialias > 0 ? job.antialias : 1;
  picture.smooth = job.smooth;
  picture.png = job.png;
  picture.countsRow = job.counts ? WriteCounts : nullptr;
  picture.keepGoing = KeepGoing;
  picture.rowsDone = RowsDone;
  // s lives in this frame, so the callbacks may use it only until MakePicture returns.
  picture.context = &s;
  const PictureResult made = MakePicture(picture);
  RenderResult result;
  result.iterations = made.iterations;
  switch (made.outcome) {
  case PictureOutcome::Done:
    result.outcome = RenderOutcome::Done;
    break;
  case PictureOutcome::Stopped:
    result.outcome = RenderOutcome::Stopped;
    break;
  // Any outcome other than Done or Stopped is reported as a failed write.
  default:
    result.outcome = RenderOutcome::WriteFailed;
    break;
  }
  return result;
}
