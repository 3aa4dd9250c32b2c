// Palette files ("kvp"), in two forms:
//   binary: 'K' 'V' 'P' 'B', uint32 version (written 1, ignored), uint32 count
//           2..256, then count colours as red, green, blue bytes (little-endian);
//   text:   'K' 'V' 'P' 'A', then integers separated by white space, three per
//           colour, written as in C's %i input (sign, decimal, 0x hex, 0 octal),
//           each clamped into 0..255, at most 256 colours, at least 2.
// Only the binary form is written.
#pragma once

#include "platform/window_handle.h"

// Writes the live palette's count and entries in binary form, then remembers
// path in rememberedPath (MaxPath characters; the settings' palette, or null
// when nothing remembers it). setStatusText (may be null) receives "File
// successfully saved.". An existing file is replaced only once the new one is
// completely written.
bool SavePalette(WindowHandle window, const char *path, void (*setStatusText)(const char *text),
                 char *rememberedPath = nullptr);

// Reads either form into the live palette's count and first count entries and
// remembers path in rememberedPath (as SavePalette). A failure leaves the
// palette and the remembered path untouched and, unless quiet, shows an error
// box owned by window. The display cache is not rebuilt here.
bool LoadPalette(WindowHandle window, const char *path, bool quiet, char *rememberedPath = nullptr);
