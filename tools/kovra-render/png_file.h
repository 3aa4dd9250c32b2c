// A minimal PNG writer: 8-bit RGB, no filtering, stored (uncompressed)
// deflate blocks. Enough for pictures of the image square.
#pragma once

#include <cstdint>

// rgb holds height rows of width pixels, three bytes each (red, green, blue).
// False when the file cannot be created or completely written.
bool WritePng(const char *path, const uint8_t *rgb, int width, int height);
