/*
 * Formats a progress report and redraws it on one terminal line. StartProgress must come first, as
 * elapsed time counts from its clock reading; ShowProgress redraws, and EndProgress adds the
 * newline. With a null out nothing is printed.
 */
#include "progress.h"

namespace {

void FormatDuration(double seconds, char *text, size_t size)
{
  // Rounds to the nearest second: 59.6 becomes 60 and prints as 0:01:00.
  const long total = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
  std::snprintf(text, size, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
}

double Seconds(std::chrono::steady_clock::duration d)
{
  return std::chrono::duration<double>(d).count();
}

} // namespace

void FormatProgress(int rowsDone, int rows, double elapsedSeconds, char *text, size_t size)
{
  char elapsed[32];
  FormatDuration(elapsedSeconds, elapsed, sizeof elapsed);
  // Rounds down, so 100% does not appear before the last row.
  const int percent = rows > 0 ? static_cast<int>(static_cast<long long>(rowsDone) * 100 / rows) : 100;
  if (rowsDone <= 0 || rowsDone >= rows) {
    std::snprintf(text, size, "%d%% (%d/%d rows), %s elapsed", percent, rowsDone, rows, elapsed);
    return;
  }
  char left[32];
  // Assumes the remaining rows take as long on average as those done: 12 s for 6881 of 16384 rows
  // leaves 16.6 s, shown as 0:00:17.
  FormatDuration(elapsedSeconds * (rows - rowsDone) / rowsDone, left, sizeof left);
  std::snprintf(text, size, "%d%% (%d/%d rows), %s elapsed, %s left", percent, rowsDone, rows,
                elapsed, left);
}

void StartProgress(ProgressLine &line, std::FILE *out, int rows)
{
  line = ProgressLine{};
  line.out = out;
  line.rows = rows;
  line.start = std::chrono::steady_clock::now();
  line.lastShown = line.start;
}

void ShowProgress(ProgressLine &line, int rowsDone)
{
  if (!line.out)
    return;
  const auto now = std::chrono::steady_clock::now();
  // The shown flag lets the first call through even within 100 ms of the start.
  if (rowsDone < line.rows && line.shown && now - line.lastShown < std::chrono::milliseconds(100))
    return;
  line.lastShown = now;
  line.shown = true;
  char text[160];
  FormatProgress(rowsDone, line.rows, Seconds(now - line.start), text, sizeof text);
  // Carriage return, the line, and an erase to its end for a shorter text.
  std::fprintf(line.out, "\r%s\033[K", text);
  std::fflush(line.out);
}

void EndProgress(ProgressLine &line)
{
  if (line.out && line.shown)
    std::fputc('\n', line.out);
  line.shown = false;
}
