// The picture library without a window: the PNG of bands compressed apart
// is one standard stream with the same pixels as a single piece, and nearly
// as small; a failed write and a stop are reported.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/max_iter_color.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "engine/pass.h"
#include "picture/picture_job.h"
#include "picture/view_texts.h"

namespace {

struct Memory {
  std::vector<uint8_t> bytes;
  size_t failAfter = SIZE_MAX; // writes beyond this many bytes fail
};

bool WriteToMemory(void *context, const uint8_t *data, size_t size)
{
  Memory &m = *static_cast<Memory *>(context);
  if (m.bytes.size() + size > m.failAfter)
    return false;
  m.bytes.insert(m.bytes.end(), data, data + size);
  return true;
}

FractalView View(int32_t type, double x0, double y0, double size, uint32_t maxIter,
                 uint8_t arithmetic)
{
  FractalView v{};
  v.x0 = x0;
  v.y0 = y0;
  v.size = size;
  v.type = type;
  v.maxIter = maxIter;
  v.arithmetic = arithmetic;
  v.paramRe = fractalTypeTable[type].defaultRe;
  v.paramIm = fractalTypeTable[type].defaultIm;
  return v;
}

struct Made {
  PictureOutcome outcome;
  std::vector<uint8_t> file;
};

struct Options {
  int side;
  int bandRows = 0;
  int threads = 0;
  int antialias = 1;
  bool smooth = false;
  bool trueColor = true;
  size_t failAfter = SIZE_MAX;
};

Made MakeFile(const FractalView &view, const Options &o)
{
  static Palette colours;
  colours = palette;
  colours.offset = 0;
  Memory memory;
  memory.failAfter = o.failAfter;
  ViewTexts texts;
  MakeViewTexts(view, "test", o.antialias, o.smooth, texts);
  PngStream png;
  Made made{PictureOutcome::WriteFailed, {}};
  if (!StartPng(png, ByteSink{WriteToMemory, &memory}, o.side, o.side, texts.chunks, texts.count))
    return made;
  PictureJob job{};
  job.pass = PassInputOf(view, o.side);
  job.threads = o.threads;
  job.picture.colors = {&colours, view.maxIter, true, 40,
                        MaxIterColor(MaxIterPaletteEntry, 255, colours, view.maxIter)};
  job.picture.trueColor = o.trueColor;
  job.antialias = o.antialias;
  job.smooth = o.smooth;
  job.png = &png;
  job.bandRows = o.bandRows;
  made.outcome = MakePicture(job).outcome;
  if (made.outcome == PictureOutcome::Done && !FinishPng(png))
    made.outcome = PictureOutcome::WriteFailed;
  ReleasePng(png);
  made.file = memory.bytes;
  return made;
}

// The pixels libpng reads from a file in memory; empty when it refuses it.
std::vector<uint8_t> Decode(const std::vector<uint8_t> &file, int side)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
    return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) ||
      image.width != static_cast<png_uint_32>(side))
    return {};
  return rgb;
}

uint32_t BigEndian(const uint8_t *p)
{
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The image data of the file, inflated by zlib itself (which checks the
// stream's Adler-32): the rows with their filter bytes. Empty on an error.
std::vector<uint8_t> Inflate(const std::vector<uint8_t> &file, size_t rawSize)
{
  std::vector<uint8_t> stream;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = BigEndian(&file[at]);
    if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
      stream.insert(stream.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
    at += 12 + length;
  }
  std::vector<uint8_t> raw(rawSize + 1);
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, stream.data(), stream.size()) != Z_OK || size != rawSize)
    return {};
  raw.resize(size);
  return raw;
}

// The Adler-32 at the end of the file's zlib stream: the last 4 bytes of its
// last IDAT chunk.
uint32_t StreamAdler(const std::vector<uint8_t> &file)
{
  uint32_t adler = 0;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = BigEndian(&file[at]);
    if (std::memcmp(&file[at + 4], "IDAT", 4) == 0 && length >= 4)
      adler = BigEndian(&file[at + 8 + length - 4]);
    at += 12 + length;
  }
  return adler;
}

TEST(PictureJob, BandsCompressedApartAreOneStreamWithTheSamePixels)
{
  const struct {
    const char *name;
    FractalView view;
    Options options;
  } cases[] = {
      {"Mandelbrot, one row per band", View(Mandelbrot, -2.25, -1.5, 3, 255, Fixed32), {300, 1}},
      {"Mandelbrot, two bands", View(Mandelbrot, -2.25, -1.5, 3, 255, Fixed32), {300, 150}},
      {"one pixel", View(Julia, -1.6, -1.6, 3.2, 200, Floating), {1, 1}},
      {"two rows, one band each", View(Julia, -1.6, -1.6, 3.2, 200, Floating), {2, 1, 2}},
      {"Julia, bands of 7 on 3 threads", View(Julia, -1.6, -1.6, 3.2, 200, Floating), {300, 7, 3}},
      {"Julia4, 5-6-5 look", View(Julia4, -1.5, -1.5, 3, 255, Fixed64), {240, 13, 2, 1, false, false}},
      {"Spider, anti-aliased and smooth", View(Spider, -2.25, -1.75, 3.5, 255, Floating),
       {257, 11, 4, 3, true}},
      {"automatic bands of a wide picture", View(Mandelbrot, -2.25, -1.5, 3, 500, Floating), {3000, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Options single = c.options;
    single.bandRows = c.options.side; // one piece: a plain single zlib stream
    const Made one = MakeFile(c.view, single);
    const Made many = MakeFile(c.view, c.options);
    ASSERT_EQ(one.outcome, PictureOutcome::Done);
    ASSERT_EQ(many.outcome, PictureOutcome::Done);
    const std::vector<uint8_t> pixels = Decode(one.file, c.options.side);
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(Decode(many.file, c.options.side) == pixels);
    const size_t rawSize = static_cast<size_t>(c.options.side) * (1 + 3 * size_t(c.options.side));
    const std::vector<uint8_t> raw = Inflate(many.file, rawSize);
    ASSERT_EQ(raw.size(), rawSize);
    EXPECT_TRUE(raw == Inflate(one.file, rawSize));
    EXPECT_EQ(StreamAdler(many.file), adler32(1, raw.data(), static_cast<uInt>(raw.size())));
  }
}

// Each band is compressed on its own, without the data before it, yet the
// file stays close to a single stream's size at the automatic band size.
TEST(PictureJob, BandedFileIsNearlyAsSmallAsOneStream)
{
  const FractalView view = View(Mandelbrot, -2.25, -1.5, 3, 1000, Floating);
  const Made one = MakeFile(view, {2048, 2048});
  const Made many = MakeFile(view, {2048, 0});
  ASSERT_EQ(one.outcome, PictureOutcome::Done);
  ASSERT_EQ(many.outcome, PictureOutcome::Done);
  EXPECT_LE(static_cast<double>(many.file.size()), 1.10 * static_cast<double>(one.file.size()));
}

TEST(PictureJob, FailedWritesAreReported)
{
  const FractalView view = View(Julia, -1.6, -1.6, 3.2, 200, Floating);
  // The header, the first piece, a later piece, the end.
  for (size_t failAfter : {size_t{20}, size_t{400}, size_t{20000}}) {
    SCOPED_TRACE(failAfter);
    Options o{600, 50};
    o.failAfter = failAfter;
    EXPECT_EQ(MakeFile(view, o).outcome, PictureOutcome::WriteFailed);
  }
}

bool StopAtOnce(void *) { return false; }

TEST(PictureJob, StopEndsBeforeTheNextRow)
{
  static Palette colours = palette;
  Memory memory;
  PngStream png;
  ASSERT_TRUE(StartPng(png, ByteSink{WriteToMemory, &memory}, 500, 500, nullptr, 0));
  PictureJob job{};
  job.pass = PassInputOf(View(Mandelbrot, -2.25, -1.5, 3, 255, Floating), 500);
  job.picture.colors = {&colours, 255, true, 40, 0};
  job.antialias = 2;
  job.png = &png;
  job.keepGoing = StopAtOnce;
  EXPECT_EQ(MakePicture(job).outcome, PictureOutcome::Stopped);
  ReleasePng(png);
}

} // namespace
