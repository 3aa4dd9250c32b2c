#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileFaults fileFaults;

// Counts one operation against a fault counter; true when this one must fail.
static bool FaultFires(uint32_t &counter)
{
  if (counter == 0)
    return false;
  counter--;
  return counter == 0;
}

static bool NameFits(const char *path)
{
  return path && path[0] != '\0' && std::strlen(path) < static_cast<size_t>(MaxPath);
}

static bool OpenDescriptor(const char *path, int flags, File &file)
{
  int descriptor;
  do
    descriptor = open(path, flags | O_CLOEXEC, 0666);
  while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0)
    return false;
  file.descriptor = descriptor;
  file.writing = (flags & O_ACCMODE) != O_RDONLY;
  return true;
}

bool CreateFileForWriting(const char *path, File &file)
{
  file.descriptor = -1;
  if (!NameFits(path))
    return false;
  return OpenDescriptor(path, O_WRONLY | O_CREAT | O_TRUNC, file);
}

bool OpenFileForReading(const char *path, File &file)
{
  file.descriptor = -1;
  if (!NameFits(path))
    return false;
  if (!OpenDescriptor(path, O_RDONLY, file))
    return false;
  // A folder opens for reading on this platform; it is not a file.
  struct stat info;
  if (fstat(file.descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
    CloseFile(file);
    return false;
  }
  return true;
}

bool ReadFromFile(File &file, void *buffer, uint32_t size, uint32_t *bytesRead)
{
  *bytesRead = 0;
  if (file.descriptor < 0)
    return false;
  if (FaultFires(fileFaults.failRead))
    return false;
  unsigned char *at = static_cast<unsigned char *>(buffer);
  while (*bytesRead < size) {
    ssize_t got = read(file.descriptor, at + *bytesRead, size - *bytesRead);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (got == 0)
      break; // end of file
    *bytesRead += static_cast<uint32_t>(got);
  }
  return true;
}

bool WriteToFile(File &file, const void *data, uint32_t size, uint32_t *bytesWritten)
{
  *bytesWritten = 0;
  if (file.descriptor < 0 || !file.writing)
    return false;
  if (FaultFires(fileFaults.failWrite))
    return false;
  if (FaultFires(fileFaults.shortWrite) && size > 0)
    size--;
  const unsigned char *at = static_cast<const unsigned char *>(data);
  while (*bytesWritten < size) {
    ssize_t put = write(file.descriptor, at + *bytesWritten, size - *bytesWritten);
    if (put < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    *bytesWritten += static_cast<uint32_t>(put);
  }
  return true;
}

bool SeekFile(File &file, uint32_t offset)
{
  if (file.descriptor < 0)
    return false;
  return lseek(file.descriptor, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

bool CloseFile(File &file)
{
  if (file.descriptor < 0)
    return false;
  bool ok = true;
  if (file.writing) {
    // Written files go to the medium before they count as closed.
    if (fsync(file.descriptor) != 0)
      ok = false;
    if (FaultFires(fileFaults.failClose))
      ok = false;
  }
  if (close(file.descriptor) != 0 && errno != EINTR)
    ok = false;
  file.descriptor = -1;
  file.writing = false;
  return ok;
}

bool RemoveFile(const char *path)
{
  return path && unlink(path) == 0;
}

// The folder part of path ("." when there is none), for the folder's sync.
static void FolderOf(const char *path, char *folder, size_t capacity)
{
  const char *slash = std::strrchr(path, '/');
  if (!slash) {
    std::snprintf(folder, capacity, ".");
  } else if (slash == path) {
    std::snprintf(folder, capacity, "/");
  } else {
    std::snprintf(folder, capacity, "%.*s", static_cast<int>(slash - path), path);
  }
}

bool BeginFileReplacement(const char *target, FileReplacement &replacement)
{
  replacement.file.descriptor = -1;
  replacement.file.writing = false;
  replacement.target[0] = '\0';
  replacement.temporary[0] = '\0';
  if (!NameFits(target))
    return false;

  // A link names the file to be replaced; the link itself stays as it is.
  char resolved[PATH_MAX];
  struct stat info;
  if (lstat(target, &info) == 0 && S_ISLNK(info.st_mode)) {
    if (!realpath(target, resolved) || !NameFits(resolved))
      return false;
    target = resolved;
  }

  // What could not be created in place cannot be replaced either: a folder,
  // or an existing file that may not be written.
  bool exists = stat(target, &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode) || access(target, W_OK) != 0)
      return false;
  } else if (errno != ENOENT) {
    return false;
  }

  std::snprintf(replacement.target, sizeof replacement.target, "%s", target);
  // The temporary name is unique per process and attempt; O_EXCL keeps an
  // existing file of that name from being taken over.
  // Its name is short, so that a long target name still leaves room for it.
  char folder[MaxPath];
  FolderOf(target, folder, sizeof folder);
  static unsigned attempt;
  for (int tries = 0; tries < 16; tries++) {
    attempt++;
    std::snprintf(replacement.temporary, sizeof replacement.temporary, "%s/.kovra-%ld-%u.tmp",
                  folder, static_cast<long>(getpid()), attempt);
    if (OpenDescriptor(replacement.temporary, O_WRONLY | O_CREAT | O_EXCL, replacement.file)) {
      // The new file keeps the permissions of the one it replaces.
      if (exists)
        fchmod(replacement.file.descriptor, info.st_mode & 07777);
      return true;
    }
    if (errno != EEXIST)
      break;
  }
  replacement.temporary[0] = '\0';
  return false;
}

bool FinishFileReplacement(FileReplacement &replacement, bool *closeFailed)
{
  if (closeFailed)
    *closeFailed = false;
  if (replacement.temporary[0] == '\0')
    return false;
  if (!CloseFile(replacement.file)) {
    if (closeFailed)
      *closeFailed = true;
    RemoveFile(replacement.temporary);
    replacement.temporary[0] = '\0';
    return false;
  }
  if (FaultFires(fileFaults.failReplace) ||
      rename(replacement.temporary, replacement.target) != 0) {
    RemoveFile(replacement.temporary);
    replacement.temporary[0] = '\0';
    return false;
  }
  replacement.temporary[0] = '\0';

  // Make the new name itself durable; a failure here loses nothing already
  // written, so it is not reported.
  char folder[MaxPath];
  FolderOf(replacement.target, folder, sizeof folder);
  File directory;
  if (OpenDescriptor(folder, O_RDONLY | O_DIRECTORY, directory)) {
    fsync(directory.descriptor);
    close(directory.descriptor);
  }
  return true;
}

void AbandonFileReplacement(FileReplacement &replacement)
{
  if (replacement.file.descriptor >= 0) {
    close(replacement.file.descriptor);
    replacement.file.descriptor = -1;
  }
  if (replacement.temporary[0] != '\0') {
    RemoveFile(replacement.temporary);
    replacement.temporary[0] = '\0';
  }
}
