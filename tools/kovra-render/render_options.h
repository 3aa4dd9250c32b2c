// The command line of kovra-render.
#pragma once

#include <cstdint>

// The sides --size accepts; the default is the screen's.
constexpr int MinRenderSide = 240;
constexpr int MaxRenderSide = 16384;
// The most worker threads --threads accepts.
constexpr int MaxRenderThreads = 1024;

struct RenderOptions {
  const char *viewPath;
  const char *viewText;    // --view: a location line instead of a file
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
  int side;               // MinRenderSide..MaxRenderSide
  int threads;            // 1..MaxRenderThreads, or 0: one per processor
  bool trueColor;         // 8-bit palette colours, also at the screen's side
  int antialias;          // samples per pixel side, 1..4
  bool smooth;            // continuous colours between the palette's entries
  bool quiet;             // no progress line
  bool info;
  bool help;
  bool version;
};

// Whether the picture takes the palette's 8-bit colours (true) or the
// screen's 5-6-5 words: true colour when asked for or above the screen's side.
bool UsesTrueColor(const RenderOptions &options);

// Fills options from argv. False on wrong usage, with the reason in error
// (a buffer of errorSize characters).
bool ParseRenderOptions(int argc, char **argv, RenderOptions &options, char *error,
                        int errorSize);

// The usage text that --help prints and wrong usage repeats.
extern const char RenderUsageText[];

// The line --version prints.
extern const char RenderVersionText[];
