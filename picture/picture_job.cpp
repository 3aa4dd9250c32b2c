#include "picture/picture_job.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "picture/color_table.h"
#include "picture/large_buffer.h"
#include "picture/linear_light.h"
#include "picture/smooth_value.h"

namespace {

constexpr size_t PieceBytes = size_t{1} << 20; // image data per compressed piece
constexpr size_t FlightBytes = size_t{64} << 20;  // counts held by the bands in flight

// The shape of the work: picture rows of rowBytes bytes of image data (the
// filter byte and the pixels), sample rows of S counts, and the bands.
struct Geometry {
  int side;
  int A;
  int S;
  size_t rowBytes;
  int bandRows;
  int bands;
};

Geometry GeometryOf(const PictureJob &job)
{
  Geometry g{};
  g.side = job.pass.side;
  g.A = job.antialias;
  g.S = g.side * g.A;
  g.rowBytes = 1 + size_t{3} * static_cast<size_t>(g.side);
  const int automatic = static_cast<int>((PieceBytes + g.rowBytes - 1) / g.rowBytes);
  g.bandRows = std::clamp(job.bandRows > 0 ? job.bandRows : automatic, 1, g.side);
  g.bands = (g.side + g.bandRows - 1) / g.bandRows;
  return g;
}

// One band of picture rows r0..r1-1, with the counts of its samples and of
// the sample row above them that its relief needs.
struct Band {
  int index;
  int r0, r1;
  int firstSample; // sample row of counts[0]: the row above r0's samples, if any
  uint16_t *counts = nullptr; // its share of the pipeline's counts, room for the largest band
  CompressedPiece piece;
  bool done = false;
  bool good = false;
};

// The counts a band holds at most: its sample rows and the one above.
size_t BandCounts(const Geometry &g)
{
  return static_cast<size_t>(g.bandRows * g.A + 1) * static_cast<size_t>(g.S);
}

// A free band, set up as band index.
Band *NewBand(const Geometry &g, int index, std::vector<std::unique_ptr<Band>> &spare)
{
  Band *b = spare.back().release();
  spare.pop_back();
  b->done = false;
  b->good = false;
  b->index = index;
  b->r0 = index * g.bandRows;
  b->r1 = std::min(g.side, b->r0 + g.bandRows);
  b->firstSample = b->r0 > 0 ? b->r0 * g.A - 1 : 0;
  return b;
}

// Smooth colours are always true colour.
void PutTrueColors(const uint32_t *colours, size_t n, uint8_t *rgb)
{
  for (size_t k = 0; k < n; k++) {
    rgb[3 * k] = static_cast<uint8_t>(colours[k]);
    rgb[3 * k + 1] = static_cast<uint8_t>(colours[k] >> 8);
    rgb[3 * k + 2] = static_cast<uint8_t>(colours[k] >> 16);
  }
}

// A band worker's buffers: the image data of the band, the smooth colours
// and the samples' pixels of a row, the smooth values of a row and the one above, the sums
// of a row of anti-aliased pixels.
struct BandBuffers {
  std::vector<uint8_t> data;
  std::vector<uint32_t> colours;
  std::vector<uint8_t> rgb;
  std::vector<double> values, aboveValues, sums;
};

// Colours the band's rows and compresses them. Reads only the job and the
// band.
bool MakeBandPiece(const PictureJob &job, const Geometry &g, bool smooth, const ColorTable &table,
                   Band &b)
{
  const size_t S = static_cast<size_t>(g.S);
  const int A = g.A;
  // Each worker keeps its buffers from band to band.
  thread_local BandBuffers buffers;
  std::vector<uint8_t> &data = buffers.data;
  std::vector<uint32_t> &colours = buffers.colours;
  std::vector<uint8_t> &rgb = buffers.rgb;
  std::vector<double> &values = buffers.values, &aboveValues = buffers.aboveValues, &sums = buffers.sums;
  data.resize(static_cast<size_t>(b.r1 - b.r0) * g.rowBytes);
  colours.resize(smooth ? S : 0);
  rgb.resize(A > 1 ? S * 3 : 0);
  if (smooth) {
    values.resize(S);
    aboveValues.resize(S);
  }
  sums.resize(A > 1 ? static_cast<size_t>(g.side) * 3 : 0);
  PassInput samples = job.pass;
  samples.side = g.S;

  for (int s = b.firstSample; s < b.r1 * A; s++) {
    const uint16_t *row = b.counts + static_cast<size_t>(s - b.firstSample) * S;
    const bool hasAbove = s > b.firstSample;
    if (smooth)
      SmoothRowValues(samples, s, row, values.data());
    if (s >= b.r0 * A) {
      const int o = s / A;
      uint8_t *out = data.data() + static_cast<size_t>(o - b.r0) * g.rowBytes;
      // Without anti-aliasing the pixels go straight into the image data.
      uint8_t *pixels = A == 1 ? out + 1 : rgb.data();
      if (smooth) {
        SmoothRowColors(job.picture.colors, values.data(), hasAbove ? aboveValues.data() : nullptr,
                        g.S, colours.data());
        PutTrueColors(colours.data(), S, pixels);
      } else {
        TableRowPixels(table, row, hasAbove ? row - S : nullptr, g.S, pixels);
      }
      if (A == 1) {
        out[0] = PngRowFilter;
      } else {
        if (s % A == 0)
          std::fill(sums.begin(), sums.end(), 0.0);
        for (size_t k = 0; k < S; k++)
          for (int c = 0; c < 3; c++)
            sums[(k / A) * 3 + c] += LinearOfSrgb(rgb[3 * k + c]);
        if (s % A == A - 1) {
          out[0] = PngRowFilter;
          const double n = static_cast<double>(A * A);
          for (size_t i = 0; i < sums.size(); i++)
            out[1 + i] = SrgbOfLinear(sums[i] / n);
        }
      }
    }
    if (smooth)
      std::swap(values, aboveValues);
  }
  return CompressPiece(data.data(), data.size(), b.r1 == g.side, b.piece);
}

struct Pipeline {
  const PictureJob *job;
  Geometry g;
  bool smooth;
  ColorTable table; // the pixels of the band colours, when not smooth
  int maxFlight;

  std::mutex lock;
  std::condition_variable work;     // a band waits, or the pipeline closes
  std::condition_variable finished; // a band is done
  std::deque<std::unique_ptr<Band>> flight; // handed to the workers, in order
  std::deque<Band *> waiting;               // not yet taken by a worker
  bool closing = false;
  std::vector<std::thread> workers;

  // Caller's thread only.
  LargeCounts bandCounts; // the counts of every band, maxFlight + 1 of them
  std::unique_ptr<Band> filling;
  int nextBand = 0;
  std::vector<std::unique_ptr<Band>> spare; // the free bands: at most maxFlight are in flight
  std::vector<uint16_t> above; // the last sample row of the band before, for the next one's relief
  uint64_t iterations = 0;
  bool writeFailed = false;
};

void Work(Pipeline &p)
{
  for (;;) {
    Band *band;
    {
      std::unique_lock<std::mutex> hold(p.lock);
      p.work.wait(hold, [&] { return !p.waiting.empty() || p.closing; });
      if (p.waiting.empty())
        return;
      band = p.waiting.front();
      p.waiting.pop_front();
    }
    const bool good = MakeBandPiece(*p.job, p.g, p.smooth, p.table, *band);
    {
      std::lock_guard<std::mutex> hold(p.lock);
      band->good = good;
      band->done = true;
    }
    p.finished.notify_all();
  }
}

// Writes the finished bands at the front, in order; with wait, waits until
// at most `keep` bands are in flight.
void WriteBands(Pipeline &p, size_t keep)
{
  for (;;) {
    std::unique_ptr<Band> band;
    {
      std::unique_lock<std::mutex> hold(p.lock);
      if (p.flight.empty())
        return;
      if (!p.flight.front()->done) {
        if (p.flight.size() <= keep)
          return;
        p.finished.wait(hold, [&] { return p.flight.front()->done; });
      }
      band = std::move(p.flight.front());
      p.flight.pop_front();
    }
    if (!p.writeFailed && !(band->good && WritePngPiece(*p.job->png, band->piece)))
      p.writeFailed = true;
    p.spare.push_back(std::move(band));
  }
}

void Submit(Pipeline &p)
{
  {
    std::lock_guard<std::mutex> hold(p.lock);
    p.waiting.push_back(p.filling.get());
    p.flight.push_back(std::move(p.filling));
  }
  p.work.notify_one();
}

void TakeSampleRow(Pipeline &p, int s, const uint16_t *counts)
{
  const Geometry &g = p.g;
  const size_t S = static_cast<size_t>(g.S);
  if (!p.filling) {
    p.filling.reset(NewBand(g, p.nextBand++, p.spare));
    Band &b = *p.filling;
    if (b.firstSample < s)
      std::memcpy(b.counts, p.above.data(), S * 2);
  }
  Band &b = *p.filling;
  std::memcpy(b.counts + static_cast<size_t>(s - b.firstSample) * S, counts, S * 2);
  if (s == b.r1 * g.A - 1) {
    std::memcpy(p.above.data(), counts, S * 2);
    Submit(p);
  }
  WriteBands(p, static_cast<size_t>(p.maxFlight));
}

bool BeforeRow(void *context, int)
{
  Pipeline &p = *static_cast<Pipeline *>(context);
  return !p.writeFailed && (!p.job->keepGoing || p.job->keepGoing(p.job->context));
}

// Asked while a row is under way, so that a stop drops it at once.
bool StopWanted(void *context)
{
  return !BeforeRow(context, 0);
}

// The sum of n counts, on the thread that hands every row over: in 32-bit
// parts of at most 65536 counts each (they cannot overflow), four at a time,
// so that the additions do not wait for one another.
uint64_t SumOfCounts(const uint16_t *counts, size_t n)
{
  uint64_t sum = 0;
  size_t k = 0;
  while (k < n) {
    const size_t end = std::min(n, k + 65536);
    uint32_t part[4] = {};
    for (; k + 4 <= end; k += 4)
      for (int i = 0; i < 4; i++)
        part[i] += counts[k + static_cast<size_t>(i)];
    for (; k < end; k++)
      part[0] += counts[k];
    sum += uint64_t{part[0]} + part[1] + part[2] + part[3];
  }
  return sum;
}

void RowDone(void *context, int s, const uint16_t *counts)
{
  Pipeline &p = *static_cast<Pipeline *>(context);
  const PictureJob &job = *p.job;
  p.iterations += SumOfCounts(counts, static_cast<size_t>(p.g.S));
  if (job.countsRow && p.g.A == 1 && !job.countsRow(job.context, s, counts))
    p.writeFailed = true;
  if (job.png && !p.writeFailed)
    TakeSampleRow(p, s, counts);
  if (job.rowsDone && (s + 1) % p.g.A == 0)
    job.rowsDone(job.context, (s + 1) / p.g.A);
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

int ThreadCount(int threads)
{
  if (threads > 0)
    return threads;
  return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

PictureResult MakePicture(const PictureJob &job)
{
  Pipeline p;
  p.job = &job;
  p.g = GeometryOf(job);
  p.smooth = job.smooth && PassComputes(job.pass);
  const int threads = ThreadCount(job.threads);
  if (job.png) {
    const size_t bandCounts = BandCounts(p.g);
    p.maxFlight = static_cast<int>(
        std::clamp<size_t>(FlightBytes / (2 * bandCounts), 2, static_cast<size_t>(2 * threads)));
    // The bands in flight and the one being filled.
    const size_t bands = static_cast<size_t>(p.maxFlight) + 1;
    p.bandCounts = AllocateLargeCounts(bands * bandCounts);
    if (!p.bandCounts)
      throw std::bad_alloc();
    for (size_t i = 0; i < bands; i++) {
      p.spare.emplace_back(new Band);
      p.spare.back()->counts = p.bandCounts.get() + i * bandCounts;
    }
    p.above.resize(static_cast<size_t>(p.g.S));
    if (!p.smooth)
      MakeColorTable(job.picture, p.table);
    for (int i = 0; i < std::min(threads, p.g.bands); i++)
      p.workers.emplace_back(Work, std::ref(p));
  }

  PassInput samples = job.pass;
  samples.side = p.g.S;
  const PassRowSink sink = {BeforeRow, RowDone, &p, StopWanted};
  const bool complete =
      PassComputes(samples) ? ComputePassRows(samples, job.threads, sink) : ZeroRows(samples, sink);

  if (job.png) {
    if (complete && !p.writeFailed) {
      WriteBands(p, 0);
    } else {
      std::lock_guard<std::mutex> hold(p.lock);
      p.waiting.clear(); // bands not yet begun are not made
    }
    {
      std::lock_guard<std::mutex> hold(p.lock);
      p.closing = true;
    }
    p.work.notify_all();
    for (std::thread &t : p.workers)
      t.join();
  }

  PictureResult result;
  result.iterations = p.iterations;
  if (p.writeFailed)
    result.outcome = PictureOutcome::WriteFailed;
  else
    result.outcome = complete ? PictureOutcome::Done : PictureOutcome::Stopped;
  return result;
}
