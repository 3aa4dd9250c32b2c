#include "render_rows.h"

#include <csignal>
#include <vector>

#include "stop_signals.h"

namespace {

struct RowStream {
  const RenderJob *job;
  std::vector<uint16_t> above; // the row before, for the relief
  std::vector<uint32_t> colours;
  std::vector<uint8_t> bytes;  // one row of counts or of the picture
  uint64_t iterations = 0;
  int rowsDone = 0;
  bool writeFailed = false;
};

bool BeforeRow(void *context, int)
{
  const RowStream &s = *static_cast<RowStream *>(context);
  return !s.writeFailed && StopSignal() == 0;
}

void WriteCounts(RowStream &s, const uint16_t *counts, int side)
{
  for (int k = 0; k < side; k++) {
    s.bytes[2 * k] = static_cast<uint8_t>(counts[k] & 0xFF);
    s.bytes[2 * k + 1] = static_cast<uint8_t>(counts[k] >> 8);
  }
  const size_t size = static_cast<size_t>(side) * 2;
  if (std::fwrite(s.bytes.data(), 1, size, s.job->counts) != size)
    s.writeFailed = true;
}

void RowDone(void *context, int j, const uint16_t *counts)
{
  RowStream &s = *static_cast<RowStream *>(context);
  const RenderJob &job = *s.job;
  const int side = job.pass.side;
  for (int k = 0; k < side; k++)
    s.iterations += counts[k];
  if (job.counts)
    WriteCounts(s, counts, side);
  if (job.png && !s.writeFailed) {
    PictureRow(job.picture, counts, j > 0 ? s.above.data() : nullptr, side, s.colours.data(),
               s.bytes.data());
    if (!WritePngRow(*job.png, s.bytes.data()))
      s.writeFailed = true;
    s.above.assign(counts, counts + side);
  }
  s.rowsDone++;
  if (job.progress)
    ShowProgress(*job.progress, s.rowsDone);
  if (job.raiseAfterRows > 0 && s.rowsDone == job.raiseAfterRows)
    std::raise(SIGINT);
}

// A view the kernels do not know computes nothing, as in the program: its
// rows are zeros, handed over the same way.
bool ZeroRows(const PassInput &pass, const PassRowSink &sink)
{
  const std::vector<uint16_t> zeros(static_cast<size_t>(pass.side), 0);
  for (int j = 0; j < pass.side; j++) {
    if (!sink.beforeRow(sink.context, j))
      return false;
    sink.rowDone(sink.context, j, zeros.data());
  }
  return true;
}

} // namespace

RenderResult RenderRows(const RenderJob &job)
{
  RowStream s;
  s.job = &job;
  const size_t side = static_cast<size_t>(job.pass.side);
  s.above.resize(side);
  s.colours.resize(side);
  s.bytes.resize(side * 3);
  const PassRowSink sink = {BeforeRow, RowDone, &s};
  const bool complete =
      PassComputes(job.pass) ? ComputePassRows(job.pass, job.threads, sink) : ZeroRows(job.pass, sink);
  RenderResult result;
  result.iterations = s.iterations;
  if (s.writeFailed)
    result.outcome = RenderOutcome::WriteFailed;
  else
    result.outcome = complete ? RenderOutcome::Done : RenderOutcome::Stopped;
  return result;
}
