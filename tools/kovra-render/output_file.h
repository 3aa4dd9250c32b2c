// An output of kovra-render. A file is written through the program's own safe
// replacement (platform/files.h): under a temporary name beside its final one,
// with the mode of the file it replaces, synced and renamed only when it is
// complete, through a symbolic link to the file it names; a file the user may
// not write is refused. A FIFO or a character device cannot be replaced and is
// written in place, opened without waiting (a FIFO nobody reads is refused at
// once). "-" is standard output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files.h"

struct OutputFile {
  std::string path;          // the name asked for
  const char *role = "";     // "counts", "picture": what the messages call it
  bool standardOutput = false;
  bool replacing = false;    // written under a temporary name
  FileReplacement replacement{};
  std::FILE *file = nullptr; // write into this, through WriteOutput
  uint64_t written = 0;      // bytes written so far
  uint64_t writtenBack = 0;  // of which the system was asked to write back
};

// Opens the output for role at path. False, with the message in error, when
// it cannot be opened; nothing is then left behind.
bool OpenOutputFile(OutputFile &output, const char *path, const char *role, std::string &error);

// Writes size bytes to the output. A file being replaced is handed to the
// system to write back every few megabytes, so that the sync at the end has
// only the last of them to wait for. False when the write fails (errno says
// why).
bool WriteOutput(OutputFile &output, const void *data, size_t size);

// WriteOutput for a ByteSink: context is the OutputFile.
bool WriteToOutput(void *context, const uint8_t *data, size_t size);

// Flushes the output and, for a file, syncs it to the medium. False, with the
// message in error, when that fails.
bool SyncOutputFile(OutputFile &output, std::string &error);

// Flushes the output and, for a file, gives it its name. False, with the
// message in error and the temporary removed, when that fails.
bool CommitOutputFile(OutputFile &output, std::string &error);

// Closes the output, if open, and removes the temporary. Safe to call again.
void DiscardOutputFile(OutputFile &output);

// The message for a write to output that failed with errno error.
std::string WriteFailure(const OutputFile &output, int error);
