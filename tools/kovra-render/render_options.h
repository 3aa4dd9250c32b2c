// The command line of kovra-render.
#pragma once

#include <cstdint>

struct RenderOptions {
  const char *viewPath;
  const char *countsPath;  // null: no counts file
  const char *pngPath;     // null: no picture
  const char *palettePath; // null: the default palette
  bool relief;
  uint8_t reliefDepth;     // 1..255
  uint8_t maxIterMode;     // a MaxIterColorMode
  uint8_t maxIterIndex;    // palette entry for MaxIterPaletteEntry
  bool overrideMaxIter;
  uint32_t maxIter;        // 0..32767
  bool overrideArithmetic;
  uint8_t arithmetic;      // an Arithmetic
  bool info;
  bool help;
};

// Fills options from argv. False on wrong usage, with the reason in error
// (a buffer of errorSize characters).
bool ParseRenderOptions(int argc, char **argv, RenderOptions &options, char *error,
                        int errorSize);

// The usage text that --help prints and wrong usage repeats.
extern const char RenderUsageText[];
