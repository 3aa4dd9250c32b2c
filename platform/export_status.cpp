/*
 * Stateless formatting: counts, times and flags go in, a bar value or text comes out.
 */
#include "platform/export_status.h"

#include <cstdio>

int ExportProgressValue(int rows, int side)
{
  return static_cast<int>(static_cast<int64_t>(rows) * 1000 / side);
}

std::string TimeText(int64_t seconds)
{
  char text[64];
  // Hours run on past 24: 90061 seconds read 25:01:01.
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::string ExportRunningText(int64_t elapsedMs, int rows, int side, bool stopping)
{
  std::string text = TimeText(elapsedMs / 1000) + " elapsed";
  // Before the first row the estimate would divide by zero.
  if (rows > 0 && !stopping) {
    // Remaining rows at the average pace so far: 512 of 2048 in 10000 ms leaves 30 seconds.
    const int64_t left =
        elapsedMs * (side - rows) / rows / 1000;
    text += ", " + TimeText(left) + " left";
  } else if (stopping) {
    text = "Cancelling...";
  }
  return text;
}

std::string ExportEndText(bool succeeded, const char *message, const char *path)
{
  if (succeeded)
    return std::string("Written: ") + path;
  if (message[0])
    return message;
  return "Cancelled: no file was written.";
}
