#include "picture/png_writer.h"

#include <libdeflate.h>
#include <zlib.h>

#include <csetjmp>
#include <memory>

#include "picture/deflate_end.h"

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

// libdeflate's level, chosen by measurement (16384 x 16384 posters of the
// Mandelbrot and Julia examples, see docs/kovra-render.md).
constexpr int CompressionLevel = 6;

// Each thread keeps its compressor (its match finder's tables) from piece to
// piece.
struct FreeCompressor {
  void operator()(libdeflate_compressor *c) const { libdeflate_free_compressor(c); }
};

libdeflate_compressor *ThreadCompressor()
{
  thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor;
  if (!compressor)
    compressor.reset(libdeflate_alloc_compressor(CompressionLevel));
  return compressor.get();
}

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

bool CompressPiece(const uint8_t *data, size_t size, bool last, CompressedPiece &piece)
{
  piece.size = 0;
  piece.rawSize = size;
  piece.adler = libdeflate_adler32(1, data, size);
  libdeflate_compressor *compressor = ThreadCompressor();
  if (!compressor)
    return false;
  const size_t room = libdeflate_deflate_compress_bound(compressor, size) + OpenDeflateEndBytes;
  if (piece.bytes.size() < room)
    piece.bytes.resize(room);
  const size_t compressed =
      libdeflate_deflate_compress(compressor, data, size, piece.bytes.data(), room);
  if (compressed == 0)
    return false;
  if (last) {
    piece.size = compressed;
    return true;
  }
  // The stream ends with a final block at any bit: it is made to end on a
  // byte boundary and to let the next piece follow.
  DeflateEnd end;
  if (!FindDeflateEnd(piece.bytes.data(), compressed, end) || end.rawSize != size)
    return false;
  piece.size = OpenDeflateEnd(piece.bytes.data(), end);
  return true;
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
