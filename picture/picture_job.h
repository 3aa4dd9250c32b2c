// A view's picture at any side, computed by the pass's worker threads and
// written as a PNG whose bands of rows are coloured and compressed on
// threads of their own, so that neither the counts nor the compression waits
// for the other. Memory is bounded by the bands in flight, whatever the side
// and the anti-aliasing.
//
// With anti-aliasing A (2..4) the pass computes the view at side x A: each
// picture pixel is the mean, in linear light, of the colours of its A x A
// samples (a regular sub-grid of the pixel, the relief taken in the sample
// picture), written back in sRGB.
#pragma once

#include <cstdint>

#include "engine/pass.h"
#include "picture/picture_row.h"
#include "picture/png_writer.h"

constexpr int MaxAntialias = 4;

struct PictureJob {
  PassInput pass;       // at the picture's side; a view the kernels cannot compute gives zeros
  int threads;          // pass workers and compression threads: 0, one per processor
  PictureRules picture;
  int antialias;        // samples per pixel side, 1..MaxAntialias
  bool smooth;          // continuous colours (true colour only; see smooth_value.h)
  PngStream *png;       // started by the caller; null: no picture
  int bandRows;         // picture rows per compressed piece; 0: about 1 MiB of data each
  // Called with each row of counts in order, at the picture's side, only
  // without anti-aliasing; false stops the job as a failed write. May be null.
  bool (*countsRow)(void *context, int j, const uint16_t *counts);
  // Called before each row of the pass; false stops the job. May be null.
  bool (*keepGoing)(void *context);
  // The picture rows whose samples are all computed, as they grow. May be null.
  void (*rowsDone)(void *context, int rows);
  void *context;
};

enum class PictureOutcome { Done, Stopped, WriteFailed };

struct PictureResult {
  PictureOutcome outcome;
  uint64_t iterations; // sum of the counts of every sample computed
};

// Computes and writes the picture. The PNG's image data is complete when Done
// is returned; the caller then finishes the stream. Runs on the caller's
// thread, with threads of its own that have all ended when it returns.
PictureResult MakePicture(const PictureJob &job);
