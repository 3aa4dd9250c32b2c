// The rows of a view computed at any side and streamed, as the pass hands
// them over, into the counts file and the picture (see picture/picture_job.h:
// the picture's bands are coloured and compressed on threads of their own),
// so memory does not grow with the side.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/pass.h"
#include "picture/picture_row.h"
#include "output_file.h"
#include "picture/png_writer.h"
#include "progress.h"

struct RenderJob {
  PassInput pass;       // a view the kernels cannot compute gives rows of zeros
  int threads;          // 0: one per processor
  PictureRules picture;
  int antialias;        // 1..4 samples per pixel side (0 counts as 1)
  bool smooth;          // continuous colours
  OutputFile *counts;   // null: no counts file (only without anti-aliasing)
  PngStream *png;       // null: no picture
  ProgressLine *progress;
  int raiseAfterRows;   // > 0: raise SIGINT once that many rows are done (tests)
};

enum class RenderOutcome { Done, Stopped, WriteFailed };

struct RenderResult {
  RenderOutcome outcome;
  uint64_t iterations; // sum of the counts of the samples computed
};

// Stops once StopSignal() is set (the rows under way are dropped) or a write
// failed (before the next row).
RenderResult RenderRows(const RenderJob &job);
