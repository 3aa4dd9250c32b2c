#include "picture/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <csetjmp>

// libpng reports a failure by a long jump back to the setjmp of the call that
// failed. Every function below that sets one keeps only plain values in its
// frame, so the jump skips no destructor.
namespace {

[[noreturn]] void JumpBack(png_structp png, png_const_charp)
{
  png_longjmp(png, 1);
}

// The caller reports a failure with its own message.
void Silent(png_structp, png_const_charp) {}

void WriteData(png_structp png, png_bytep data, size_t size)
{
  PngStream &s = *static_cast<PngStream *>(png_get_io_ptr(png));
  if (!s.sink.write(s.sink.context, data, size)) {
    s.failed = true;
    png_error(png, "write failed");
  }
}

void FlushNothing(png_structp) {}

bool WriteToStdioFile(void *context, const uint8_t *data, size_t size)
{
  return std::fwrite(data, 1, size, static_cast<std::FILE *>(context)) == size;
}

// Deflate level, chosen by measurement (2048 x 2048 pictures of the Mandelbrot
// and Julia examples): unfiltered rows at level 6 are 22-28 % smaller than
// with the adaptive choice among all five filters and about 10 % faster;
// level 9 costs twice the time for no gain.
constexpr int CompressionLevel = 6;
// Level 6's match search, shortened where the picture is detailed: a chain of
// at most 32 candidates (level 6 follows 128), but a match ends the search
// only at the longest length. Measured on 8192 x 8192 pictures of the Julia,
// Mandelbrot and Spider examples: a quarter to a sixth less compression time
// for files 1.5-3 % larger than level 6's.
constexpr int GoodLength = 16, MaxLazy = 32, NiceLength = 258, MaxChain = 32;
constexpr size_t Window = 32768;

// The zlib header of a stream with a 32 KiB window at the default level
// (0x789C is a multiple of 31, as the header's check bits ask).
constexpr uint8_t ZlibHeader[2] = {0x78, 0x9C};

constexpr int MaxTexts = 16;

// One IDAT chunk of size bytes.
bool WriteIdat(PngStream &s, const uint8_t *data, size_t size)
{
  if (setjmp(png_jmpbuf(s.png)))
    return false;
  static const png_byte idat[5] = "IDAT";
  png_write_chunk(s.png, idat, data, size);
  return true;
}

} // namespace

bool CompressPiece(const uint8_t *data, size_t size, const uint8_t *dictionary,
                   size_t dictionarySize, bool last, CompressedPiece &piece)
{
  z_stream z{};
  if (deflateInit2(&z, CompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  if (deflateTune(&z, GoodLength, MaxLazy, NiceLength, MaxChain) != Z_OK) {
    deflateEnd(&z);
    return false;
  }
  if (dictionarySize > Window) {
    dictionary += dictionarySize - Window;
    dictionarySize = Window;
  }
  bool good = dictionarySize == 0 ||
              deflateSetDictionary(&z, dictionary, static_cast<uInt>(dictionarySize)) == Z_OK;
  // A sync point adds an empty stored block: at most a few bytes beyond the bound.
  const size_t room = deflateBound(&z, static_cast<uLong>(size)) + 16;
  if (piece.bytes.size() < room)
    piece.bytes.resize(room);
  z.next_out = piece.bytes.data();
  z.avail_out = static_cast<uInt>(piece.bytes.size());
  // zlib takes at most 4 GiB at a time; a band is far smaller, but feed it in
  // steps all the same.
  size_t done = 0;
  while (good) {
    const size_t step = std::min<size_t>(size - done, 1u << 30);
    z.next_in = const_cast<uint8_t *>(data + done);
    z.avail_in = static_cast<uInt>(step);
    done += step;
    const bool final = done == size;
    const int flush = final ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
    const int result = deflate(&z, flush);
    if (final) {
      good = (last ? result == Z_STREAM_END : result == Z_OK) && z.avail_in == 0;
      break;
    }
    good = result == Z_OK && z.avail_in == 0;
  }
  piece.size = good ? z.total_out : 0;
  deflateEnd(&z);
  piece.adler = static_cast<uint32_t>(adler32_z(1, data, size));
  piece.rawSize = size;
  return good;
}

bool StartPng(PngStream &s, const ByteSink &sink, int width, int height, const PngText *texts,
              int textCount)
{
  if (textCount < 0 || textCount > MaxTexts)
    return false;
  s.sink = sink;
  s.failed = false;
  s.headerWritten = false;
  s.adler = 1;
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, Silent);
  if (!s.png)
    return false;
  s.info = png_create_info_struct(s.png);
  if (!s.info) {
    ReleasePng(s);
    return false;
  }
  if (setjmp(png_jmpbuf(s.png))) {
    ReleasePng(s);
    return false;
  }
  png_set_write_fn(s.png, &s, WriteData, FlushNothing);
  png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_text chunks[MaxTexts];
  for (int i = 0; i < textCount; i++) {
    chunks[i] = png_text{};
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<png_charp>(texts[i].key);
    chunks[i].text = const_cast<png_charp>(texts[i].text);
  }
  png_set_text(s.png, s.info, chunks, textCount);
  png_write_info(s.png, s.info);
  return true;
}

bool StartPng(PngStream &s, std::FILE *file, int width, int height, const PngText *texts,
              int textCount)
{
  s.file = file;
  return StartPng(s, ByteSink{WriteToStdioFile, file}, width, height, texts, textCount);
}

bool WritePngPiece(PngStream &s, const CompressedPiece &piece)
{
  if (!s.png)
    return false;
  // The zlib header goes out with the first piece, in the same chunk.
  if (!s.headerWritten) {
    std::vector<uint8_t> first(ZlibHeader, ZlibHeader + 2);
    first.insert(first.end(), piece.bytes.begin(), piece.bytes.begin() + piece.size);
    if (!WriteIdat(s, first.data(), first.size()))
      return false;
    s.headerWritten = true;
  } else if (piece.size > 0 && !WriteIdat(s, piece.bytes.data(), piece.size)) {
    return false;
  }
  s.adler = static_cast<uint32_t>(
      adler32_combine(s.adler, piece.adler, static_cast<z_off_t>(piece.rawSize)));
  return true;
}

bool FinishPng(PngStream &s)
{
  if (!s.png || !s.headerWritten) {
    ReleasePng(s);
    return false;
  }
  const uint8_t trailer[4] = {static_cast<uint8_t>(s.adler >> 24),
                              static_cast<uint8_t>(s.adler >> 16),
                              static_cast<uint8_t>(s.adler >> 8), static_cast<uint8_t>(s.adler)};
  if (!WriteIdat(s, trailer, sizeof trailer)) {
    ReleasePng(s);
    return false;
  }
  if (setjmp(png_jmpbuf(s.png))) {
    ReleasePng(s);
    return false;
  }
  static const png_byte iend[5] = "IEND";
  png_write_chunk(s.png, iend, nullptr, 0);
  ReleasePng(s);
  return true;
}

void ReleasePng(PngStream &s)
{
  if (s.png)
    png_destroy_write_struct(&s.png, s.info ? &s.info : nullptr);
  s.png = nullptr;
  s.info = nullptr;
}
