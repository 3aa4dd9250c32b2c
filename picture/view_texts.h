// The text chunks a picture names its view and its options in.
#pragma once

#include <string>

#include "engine/fractal_view.h"
#include "picture/png_writer.h"

constexpr int MaxViewTexts = 12;

// The texts themselves; the chunks point into it, so it outlives them.
struct ViewTexts {
  std::string values[MaxViewTexts];
  PngText chunks[MaxViewTexts];
  int count = 0;
};

// Software (as given), the type, the number format, the region, the
// parameter and the limit; then "Anti-aliasing" ("2x2") when above 1 and
// "Colouring" ("smooth") when smooth. The view's type must be 0..7.
// Numbers are the shortest decimal text that reads back as the same double,
// whatever the locale.
void MakeViewTexts(const FractalView &view, const char *software, int antialias, bool smooth,
                   ViewTexts &texts);
