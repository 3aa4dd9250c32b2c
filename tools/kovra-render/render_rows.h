// The rows of a view computed at any side and streamed, one row at a time as
// the pass hands them over, into the counts file and the picture. Only the row
// before the current one is kept (the relief reads it), so memory does not
// grow with the side.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/pass.h"
#include "picture_row.h"
#include "png_writer.h"
#include "progress.h"

struct RenderJob {
  PassInput pass;       // a view the kernels cannot compute gives rows of zeros
  int threads;          // 0: one per processor
  PictureRules picture;
  std::FILE *counts;    // null: no counts file
  PngStream *png;       // null: no picture
  ProgressLine *progress;
  int raiseAfterRows;   // > 0: raise SIGINT once that many rows are done (tests)
};

enum class RenderOutcome { Done, Stopped, WriteFailed };

struct RenderResult {
  RenderOutcome outcome;
  uint64_t iterations; // sum of the counts of the rows done
};

// Stops once StopSignal() is set (the rows under way are dropped) or a write
// failed (before the next row).
RenderResult RenderRows(const RenderJob &job);
