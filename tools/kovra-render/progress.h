// The progress line on standard error: percent, rows done, elapsed time and an
// estimate of the time left, rewritten in place.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

// "42% (6881/16384 rows), 0:00:12 elapsed, 0:00:17 left" into text; the
// estimate is left out until a row is done.
void FormatProgress(int rowsDone, int rows, double elapsedSeconds, char *text, size_t size);

struct ProgressLine {
  std::FILE *out = nullptr; // null: nothing is shown
  int rows = 0;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point lastShown;
  bool shown = false;
};

// Starts a line on out for a computation of rows rows; out null shows none.
void StartProgress(ProgressLine &line, std::FILE *out, int rows);

// Shows rowsDone, at most about ten times a second and always for the last row.
void ShowProgress(ProgressLine &line, int rowsDone);

// Ends the line that was shown, so later text starts on a line of its own.
void EndProgress(ProgressLine &line);
