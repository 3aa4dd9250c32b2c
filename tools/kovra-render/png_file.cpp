/*
 * Writes a whole RGB picture in one call. Chunks go through BeginChunk, Write and EndChunk in that
 * order, sharing the running CRC and the good flag in PngOut. After a failed write the later ones
 * are skipped while the code runs on, so the outcome is known only at the end. As nothing is
 * compressed, the IDAT length can be computed before the first pixel is written.
 */
#include "png_file.h"

#include <cstdio>
#include <cstring>

namespace {

// Passing the last result back in continues the sum, because the inversions on exit and entry
// cancel; a chunk is thus summed piece by piece, starting from 0.
uint32_t Crc32(uint32_t crc, const uint8_t *data, size_t length)
{
  static uint32_t table[256];
  // Entry 0 is zero even in a filled table, so entry 1 tells whether it was built.
  if (table[1] == 0) {
    for (uint32_t n = 0; n < 256; n++) {
      uint32_t c = n;
      for (int k = 0; k < 8; k++)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  }
  crc = ~crc;
  for (size_t i = 0; i < length; i++)
    crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(uint8_t *to, uint32_t value)
{
  to[0] = static_cast<uint8_t>(value >> 24);
  to[1] = static_cast<uint8_t>(value >> 16);
  to[2] = static_cast<uint8_t>(value >> 8);
  to[3] = static_cast<uint8_t>(value);
}

struct PngOut {
  std::FILE *file;
  bool good;
  uint32_t crc; // of the chunk being written, type included
};

void Write(PngOut &out, const uint8_t *data, size_t length, bool checked = true)
{
  if (out.good && std::fwrite(data, 1, length, out.file) != length)
    out.good = false;
  if (checked)
    out.crc = Crc32(out.crc, data, length);
}

void BeginChunk(PngOut &out, const char *type, uint32_t length)
{
  uint8_t word[4];
  PutBigEndian(word, length);
  Write(out, word, 4, false);
  // The CRC covers the type but not the length, so the reset stands between the two writes.
  out.crc = 0;
  Write(out, reinterpret_cast<const uint8_t *>(type), 4);
}

void EndChunk(PngOut &out)
{
  uint8_t word[4];
  PutBigEndian(word, out.crc);
  Write(out, word, 4, false);
}

} // namespace

bool WritePng(const char *path, const uint8_t *rgb, int width, int height)
{
  std::FILE *file = std::fopen(path, "wb");
  if (!file)
    return false;
  PngOut out = {file, true, 0};

  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Write(out, signature, sizeof signature, false);

  uint8_t header[13] = {};
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header + 4, static_cast<uint32_t>(height));
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  BeginChunk(out, "IHDR", sizeof header);
  Write(out, header, sizeof header);
  EndChunk(out);

  // The zlib stream: header, one stored block per image row (filter byte and
  // the row), the Adler-32 of the raw data.
  const uint32_t rowBytes = static_cast<uint32_t>(width) * 3 + 1;
  // The five bytes are the last-block flag, then the length and its complement, low byte first. At
  // 240 x 240 a row has 721 bytes and a block 726, so the chunk holds 2 + 174240 + 4 = 174246. The
  // 16-bit length limits a row to 65535 bytes, that is 21844 pixels.
  const uint32_t blockBytes = 5 + rowBytes;
  const uint32_t dataLength = 2 + blockBytes * static_cast<uint32_t>(height) + 4;
  BeginChunk(out, "IDAT", dataLength);
  static const uint8_t zlibHeader[2] = {0x78, 0x01};
  Write(out, zlibHeader, 2);
  uint32_t a = 1, b = 0;
  for (int y = 0; y < height; y++) {
    const uint8_t last = y + 1 == height ? 1 : 0;
    const uint8_t block[5] = {last, static_cast<uint8_t>(rowBytes), static_cast<uint8_t>(rowBytes >> 8),
                              static_cast<uint8_t>(~rowBytes), static_cast<uint8_t>(~rowBytes >> 8)};
    Write(out, block, sizeof block);
    const uint8_t filter = 0;
    Write(out, &filter, 1);
    const uint8_t *row = rgb + static_cast<size_t>(y) * width * 3;
    Write(out, row, static_cast<size_t>(width) * 3);
    // The filter byte is part of the raw data: its zero leaves a alone but still moves b.
    a = (a + filter) % 65521;
    b = (b + a) % 65521;
    for (int i = 0; i < width * 3; i++) {
      a = (a + row[i]) % 65521;
      b = (b + a) % 65521;
    }
  }
  uint8_t adler[4];
  PutBigEndian(adler, b << 16 | a);
  Write(out, adler, 4);
  EndChunk(out);

  BeginChunk(out, "IEND", 0);
  EndChunk(out);

  const bool closed = std::fclose(file) == 0;
  return out.good && closed;
}
