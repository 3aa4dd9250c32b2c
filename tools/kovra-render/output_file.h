// An output file written under a temporary name beside its final one and
// renamed only when it is complete, so an interrupted or failed run never
// leaves a half-written file (and leaves an older file of the name as it was).
#pragma once

#include <cstdio>
#include <string>

struct OutputFile {
  std::string path;     // the name asked for
  std::string tempPath; // empty when written in place (a device or a pipe)
  std::FILE *file = nullptr;
};

// Opens a new temporary file beside path, or path itself when it names an
// existing file that is not a regular one (a device or a pipe cannot be
// replaced by a rename). False when nothing could be opened.
bool OpenOutputFile(OutputFile &output, const char *path);

// Closes the file and gives it its name. False, with the temporary removed,
// when the close or the rename fails.
bool CommitOutputFile(OutputFile &output);

// Closes the file, if open, and removes the temporary. Safe to call again.
void DiscardOutputFile(OutputFile &output);
