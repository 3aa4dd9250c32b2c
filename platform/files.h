// Plain files: create (replacing), open, read, write, seek, close, remove, and
// the safe replacement of a file through a temporary file beside it.
//
// Every operation reports success as true or false; on false, errno tells why. Reads and writes also
// report how many bytes they moved, so a short read (the end of the file came
// first) or a short write is seen by the caller. A file opened for writing
// reaches the medium when it is closed (the close flushes it through).
//
// Tests make writes, reads, closes or replacements fail through fileFaults.
#pragma once

#include <cstdint>

// A file name and its terminator fit in MaxPath chars; longer names are refused.
constexpr int MaxPath = 260;

struct File {
  int descriptor; // -1 when not open
  bool writing;
};

// Creates the file for writing, replacing an existing one.
bool CreateFileForWriting(const char *path, File &file);
// Opens an existing regular file for reading; anything else (a folder, a
// FIFO, a device) is refused without waiting on it.
bool OpenFileForReading(const char *path, File &file);

// Reads up to size bytes; *bytesRead below size means the file ended first.
// False on a read error (bytesRead then holds what arrived before it).
bool ReadFromFile(File &file, void *buffer, uint32_t size, uint32_t *bytesRead);
// Writes size bytes; false on an error. *bytesWritten below size is a short write.
bool WriteToFile(File &file, const void *data, uint32_t size, uint32_t *bytesWritten);
// Moves the read position to offset bytes from the start.
bool SeekFile(File &file, uint32_t offset);
// Closes the file; a file opened for writing is flushed to the medium first.
// The file is closed even when false is returned.
bool CloseFile(File &file);

bool RemoveFile(const char *path);

// Writing a file so that the old one stays whole until the new one is
// complete: the data go to a temporary file in the target's folder, which
// replaces the target only once it is written and closed.
struct FileReplacement {
  File file; // write into this
  char target[MaxPath];
  char temporary[MaxPath + 32];
  int slot; // its place in the list RemoveTemporaryFilesNow uses, or -1
};

// Checks that the target can be replaced (its name fits, it is not a folder,
// a FIFO or a device, an existing target is writable) and creates the
// temporary file. A target that is a link is followed: the file it names is
// replaced, the link stays.
// The new file takes the permissions of the one it replaces (false if they
// cannot be set). Temporary files that earlier saves left in the folder when
// they were killed are removed first, unless their process still runs.
bool BeginFileReplacement(const char *target, FileReplacement &replacement);
// Closes the temporary file and puts it in the target's place. On failure the
// temporary file is removed and the target is as it was. *closeFailed tells a
// failed close (true) from a failed replacement (false); it may be null.
bool FinishFileReplacement(FileReplacement &replacement, bool *closeFailed);
// Closes and removes the temporary file; the target is untouched.
void AbandonFileReplacement(FileReplacement &replacement);

// Asks the system to start writing the given bytes of a file to the medium
// now, without waiting for them, so that a large file written in a stream
// leaves little for the sync that ends it. Only a hint: where the system has
// no such call it does nothing.
void StartWriteBack(const File &file, uint64_t offset, uint64_t length);
// How much a stream writes between two such requests.
constexpr uint64_t WriteBackBytes = uint64_t{4} << 20;

// For a signal handler that ends the process: removes the temporary file of
// every replacement under way, using only calls that are safe in a handler.
// The targets stay as they were.
void RemoveTemporaryFilesNow();

// Opens a FIFO or a character device (a terminal, /dev/null) for writing in
// place, since neither can be replaced. Never waits: a FIFO that no process
// reads is refused at once (ENXIO). Anything else is refused (EINVAL).
bool OpenDeviceForWriting(const char *path, File &file);

// Failure injection for tests. Each counter counts the operations of its kind
// from the moment it is set: 1 makes the next one fail, 2 the one after, and
// so on; 0 never. A counter that has fired returns to 0.
struct FileFaults {
  uint32_t failWrite = 0;   // the write fails outright
  uint32_t shortWrite = 0;  // the write stores one byte less than asked and reports it
  uint32_t failRead = 0;    // the read fails outright
  uint32_t failClose = 0;   // closing a file opened for writing fails (it is closed anyway)
  uint32_t failReplace = 0; // putting a finished temporary file in the target's place fails
  uint32_t failPermissions = 0; // giving a new temporary file the mode of its target fails
};
extern FileFaults fileFaults;
