// A PNG written through libpng for its header and text chunks, with the image
// data compressed in independent pieces (one per band of rows) that join into
// the one zlib stream of a standard PNG, so that the pieces can be compressed
// on several threads at once. Each piece is a raw deflate stream of its own
// (libdeflate), made to end on a byte boundary without its final flag so the
// next one follows it; their Adler-32 sums are combined into the stream's.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

struct PngText {
  const char *key;  // 1..79 Latin-1 characters
  const char *text;
};

// Where the bytes of a file go. write returns false on failure.
struct ByteSink {
  bool (*write)(void *context, const uint8_t *data, size_t size);
  void *context;
};

struct PngStream {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ByteSink sink{};
  bool failed = false;       // a write to the sink failed
  bool headerWritten = false; // the zlib header went out with the first piece
  uint32_t adler = 1;        // Adler-32 of the image data so far
  std::FILE *file = nullptr; // the file of the FILE * form of StartPng
};

// Bytes whose room is left unset when it grows. A piece's room is the
// compressor's worst case, of which it mostly fills a few percent: setting
// all of it would touch every page of it for nothing.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U> &) noexcept {}
  template <class U>
  void construct(U *at) noexcept(std::is_nothrow_default_constructible_v<U>)
  {
    ::new (static_cast<void *>(at)) U;
  }
  template <class U, class... Args>
  void construct(U *at, Args &&...args)
  {
    ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
  }
};

using PieceBytes = std::vector<uint8_t, UnsetAllocator<uint8_t>>;

// One piece of the image data: raw deflate of rawSize bytes (rows, each with
// its filter byte), ending on a byte boundary (the last piece: with the
// stream's final block), and the data's Adler-32. The first `size` bytes of
// `bytes` hold it; the room beyond is kept, so that a piece used again needs
// no new memory.
struct CompressedPiece {
  PieceBytes bytes;
  size_t size = 0;
  uint32_t adler = 1;
  size_t rawSize = 0;
};

// Compresses size bytes on their own. last ends the stream; any other piece
// ends with an empty stored block so that the next one follows it. False when
// the compressor cannot be made or fails, or its output is not the one
// complete stream of the data.
bool CompressPiece(const uint8_t *data, size_t size, bool last, CompressedPiece &piece);

// The bytes before each row of the image data: no filter (the colours repeat
// exactly along the bands of equal counts, which deflate finds best in
// unfiltered rows).
constexpr uint8_t PngRowFilter = 0;

// Writes the signature, the header and the text chunks (at most 16). False on
// failure; the stream is then released.
bool StartPng(PngStream &stream, const ByteSink &sink, int width, int height,
              const PngText *texts, int textCount);
// The same, writing to an open file.
bool StartPng(PngStream &stream, std::FILE *file, int width, int height, const PngText *texts,
              int textCount);

// Writes the next piece of the image data, in order. False on failure.
bool WritePngPiece(PngStream &stream, const CompressedPiece &piece);

// Writes the end of the stream and of the file after the last piece and
// releases the stream. False on failure. The file stays open.
bool FinishPng(PngStream &stream);

// Releases a stream that will not be finished. Safe to call again.
void ReleasePng(PngStream &stream);
