// A PNG written row by row through libpng: 8-bit RGB, compressed, with text
// chunks, so a picture of any height needs only one row in memory.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>

struct PngText {
  const char *key;  // 1..79 Latin-1 characters
  const char *text;
};

struct PngStream {
  png_structp png = nullptr;
  png_infop info = nullptr;
};

// Writes the header and the text chunks (at most 16) to file. False on
// failure; the stream is then released.
bool StartPng(PngStream &stream, std::FILE *file, int width, int height, const PngText *texts,
              int textCount);

// Writes the next row of width x 3 bytes (red, green, blue). False on failure.
bool WritePngRow(PngStream &stream, const uint8_t *rgb);

// Writes the end of the file after the last row and releases the stream.
// False on failure. The file stays open.
bool FinishPng(PngStream &stream);

// Releases a stream that will not be finished. Safe to call again.
void ReleasePng(PngStream &stream);
