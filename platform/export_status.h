// What the export dialog shows of an export (export_status.cpp): its
// progress bar's value, its status line while it runs and once it ended.
#pragma once

#include <cstdint>
#include <string>

// The progress bar's value, 0..1000, for rows done of side.
int ExportProgressValue(int rows, int side);
// The time as hours, minutes and seconds ("0:01:05").
std::string TimeText(int64_t seconds);
// While the export runs: the time it took so far and, once a row is done,
// an estimate of the time left; "Cancelling..." once Cancel was pressed.
std::string ExportRunningText(int64_t elapsedMs, int rows, int side, bool stopping);
// Once it ended: the file written, what failed (message), or the Cancel.
std::string ExportEndText(bool succeeded, const char *message, const char *path);
