// Reading the text form of a palette file: integers in the notation of C's
// %i input conversion, parsed here in the C locale whatever the user's is.
#pragma once

#include <cstdint>

#include "platform/files.h"

struct PaletteText {
  File file;
  uint8_t buffer[512];
  uint32_t length;
  uint32_t position;
  bool ended;  // end of file or a read error: nothing more is read
  bool failed; // a read error: what was read is not the whole file
};

// Opens the file and positions it after the four header bytes.
bool OpenPaletteText(const char *path, PaletteText &text);

// Reads one integer after any white space: an optional sign, then 0x or 0X and
// hexadecimal digits, or 0 and octal digits, or decimal digits. The digits end
// at the first character that cannot continue them, which is left for the
// next read. Magnitudes beyond the 32-bit range saturate. False, with nothing
// stored, when no integer starts here.
bool ReadPaletteInteger(PaletteText &text, int32_t *value);

// Reads three integers as red, green and blue; false unless all three were read.
bool ReadPaletteTriple(PaletteText &text, int32_t rgb[3]);
