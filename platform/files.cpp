#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <atomic>
#include <mutex>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileFaults fileFaults;

// Counts one operation against a fault counter; true when this one must fail.
static bool FaultFires(uint32_t &counter)
{
  if (counter == 0)
    return false;
  counter--;
  if (counter != 0)
    return false;
  errno = EIO; // an injected fault reads as an input/output error
  return true;
}

static bool NameFits(const char *path)
{
  if (!path || path[0] == '\0') {
    errno = ENOENT;
    return false;
  }
  if (std::strlen(path) >= static_cast<size_t>(MaxPath)) {
    errno = ENAMETOOLONG;
    return false;
  }
  return true;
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
  // Opened without blocking, so that a FIFO or a device given by name cannot
  // hold the program up; only a regular file is taken. A folder opens for
  // reading on this platform, and it is no file either.
  if (!OpenDescriptor(path, O_RDONLY | O_NONBLOCK, file))
    return false;
  struct stat info;
  int flags = -1;
  if (fstat(file.descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
      (flags = fcntl(file.descriptor, F_GETFL)) < 0 ||
      fcntl(file.descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    CloseFile(file);
    errno = error;
    return false;
  }
  return true;
}

bool OpenDeviceForWriting(const char *path, File &file)
{
  file.descriptor = -1;
  if (!NameFits(path))
    return false;
  // Without blocking: a FIFO that no process reads fails at once (ENXIO)
  // instead of waiting for a reader.
  if (!OpenDescriptor(path, O_WRONLY | O_NONBLOCK | O_NOCTTY, file))
    return false;
  struct stat info;
  int error = 0;
  int flags = -1;
  if (fstat(file.descriptor, &info) != 0)
    error = errno;
  else if (!S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode))
    error = EINVAL; // a regular file is replaced, not written in place
  else if ((flags = fcntl(file.descriptor, F_GETFL)) < 0 ||
           fcntl(file.descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
    error = errno;
  if (error != 0) {
    close(file.descriptor);
    file.descriptor = -1;
    file.writing = false;
    errno = error;
    return false;
  }
  // A device or a pipe has no medium to flush to: closing it only closes.
  file.writing = true;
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

void StartWriteBack(const File &file, uint64_t offset, uint64_t length)
{
#if defined(__linux__)
  if (file.descriptor >= 0 && offset <= INT64_MAX && length <= INT64_MAX - offset)
    sync_file_range(file.descriptor, static_cast<off64_t>(offset), static_cast<off64_t>(length),
                    SYNC_FILE_RANGE_WRITE);
#else
  (void)file;
  (void)offset;
  (void)length;
#endif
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
  int error = 0;
  if (file.writing) {
    // Written files go to the medium before they count as closed. A pipe or
    // a device has none (EINVAL, EROFS): for them closing is enough.
    if (fsync(file.descriptor) != 0) {
      error = errno;
      struct stat info;
      const bool special = fstat(file.descriptor, &info) == 0 && !S_ISREG(info.st_mode);
      ok = special && (error == EINVAL || error == EROFS);
    }
    if (FaultFires(fileFaults.failClose)) {
      ok = false;
      error = errno;
    }
  }
  if (close(file.descriptor) != 0 && errno != EINTR) {
    if (ok)
      error = errno;
    ok = false;
  }
  if (!ok)
    errno = error;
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

// Temporary files are named .kovra-<pid>-<n>.tmp and hold an exclusive lock
// (flock) while they are written. A save killed before its rename leaves its
// temporary file behind; the next save in the same folder removes every such
// file whose owner is gone: its process no longer exists, or it carries this
// process's own id (left by an earlier process that had it) and nobody holds
// its lock. A file of a live process is never touched. While this process has
// a replacement of its own open, files with its id are left alone as well
// (where locks are emulated per process, as on NFS, its own lock would not
// keep them apart); the mutex keeps a sweep from meeting one between its
// creation and its lock, or between its close and its rename.
//
// The temporary files of the replacements under way are also named for a
// signal handler that ends the process (RemoveTemporaryFilesNow): a slot's
// name is written while it is free and read only while it is in use.
constexpr int TemporarySlots = 8;
static struct {
  std::mutex mutex;
  int open;         // replacements of this process, under the mutex
  unsigned attempt; // the last temporary name's number, under the mutex
  char names[TemporarySlots][MaxPath + 32];
  std::atomic<bool> inUse[TemporarySlots];
} replacements;

// A free slot holding name, or -1 when all are taken (the file is then only
// left to the sweep of a later save). Under replacements.mutex.
static int HoldTemporaryName(const char *name)
{
  for (int i = 0; i < TemporarySlots; i++) {
    if (replacements.inUse[i].load(std::memory_order_acquire))
      continue;
    std::snprintf(replacements.names[i], sizeof replacements.names[i], "%s", name);
    replacements.inUse[i].store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

static void ReleaseTemporaryName(int slot)
{
  if (slot >= 0)
    replacements.inUse[slot].store(false, std::memory_order_release);
}

void RemoveTemporaryFilesNow()
{
  for (int i = 0; i < TemporarySlots; i++)
    if (replacements.inUse[i].load(std::memory_order_acquire))
      unlink(replacements.names[i]);
}
constexpr char TemporaryPrefix[] = ".kovra-";
constexpr char TemporarySuffix[] = ".tmp";

// The owner's process id of a temporary file name; 0 for any other name.
static pid_t TemporaryOwner(const char *name)
{
  const size_t prefix = sizeof TemporaryPrefix - 1;
  if (std::strncmp(name, TemporaryPrefix, prefix) != 0)
    return 0;
  const char *at = name + prefix;
  long pid = 0;
  for (; *at >= '0' && *at <= '9'; at++) {
    pid = pid * 10 + (*at - '0');
    if (pid > INT_MAX)
      return 0;
  }
  if (at == name + prefix || *at++ != '-')
    return 0;
  const char *digits = at;
  while (*at >= '0' && *at <= '9')
    at++;
  if (at == digits || std::strcmp(at, TemporarySuffix) != 0)
    return 0;
  return static_cast<pid_t>(pid);
}

static void RemoveStaleTemporaries(const char *folder)
{
  DIR *directory = opendir(folder);
  if (!directory)
    return;
  const int at = dirfd(directory);
  while (const dirent *entry = readdir(directory)) {
    const pid_t owner = TemporaryOwner(entry->d_name);
    if (owner <= 0)
      continue;
    if (owner == getpid() ? replacements.open > 0 : (kill(owner, 0) == 0 || errno != ESRCH))
      continue; // its process lives (or is not ours to ask about)
    int descriptor = openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
      continue;
    struct stat opened, named;
    if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      unlinkat(at, entry->d_name, 0);
    close(descriptor);
  }
  closedir(directory);
}

bool BeginFileReplacement(const char *target, FileReplacement &replacement)
{
  replacement.file.descriptor = -1;
  replacement.file.writing = false;
  replacement.target[0] = '\0';
  replacement.temporary[0] = '\0';
  replacement.slot = -1;
  if (!NameFits(target))
    return false;

  // A link names the file to be replaced; the link itself stays as it is.
  char resolved[PATH_MAX];
  struct stat info;
  if (lstat(target, &info) == 0 && S_ISLNK(info.st_mode)) {
    if (!realpath(target, resolved))
      return false; // a link that leads nowhere
    if (!NameFits(resolved))
      return false;
    target = resolved;
  }

  // What could not be created in place cannot be replaced either: a folder,
  // an existing file that may not be written, or what is no file at all (a
  // FIFO or a device would be swapped for a file instead of written).
  bool exists = stat(target, &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode)) {
      errno = EISDIR;
      return false;
    }
    if (!S_ISREG(info.st_mode)) {
      errno = EINVAL;
      return false;
    }
    if (access(target, W_OK) != 0)
      return false;
  } else if (errno != ENOENT) {
    return false;
  }

  std::snprintf(replacement.target, sizeof replacement.target, "%s", target);
  // Its name is short, so that a long target name still leaves room for it.
  char folder[MaxPath];
  FolderOf(target, folder, sizeof folder);
  std::lock_guard<std::mutex> hold(replacements.mutex);
  RemoveStaleTemporaries(folder);
  // Created with the mode of the file it replaces, so that it is never more
  // open than that one, not even for a moment; the umask may have narrowed
  // it, which fchmod undoes. O_EXCL keeps an existing file from being taken over.
  const mode_t mode = exists ? (info.st_mode & 0777) : 0666;
  for (int tries = 0; tries < 16; tries++) {
    replacements.attempt++;
    std::snprintf(replacement.temporary, sizeof replacement.temporary, "%s/%s%ld-%u%s", folder,
                  TemporaryPrefix, static_cast<long>(getpid()), replacements.attempt, TemporarySuffix);
    // Named for a signal handler before it exists, so that no moment passes
    // in which the file is there and the handler does not know it.
    replacement.slot = HoldTemporaryName(replacement.temporary);
    int descriptor;
    do
      descriptor = open(replacement.temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
      const int error = errno;
      ReleaseTemporaryName(replacement.slot);
      replacement.slot = -1;
      errno = error;
      if (error != EEXIST)
        break;
      continue;
    }
    replacement.file.descriptor = descriptor;
    replacement.file.writing = true;
    // The lock marks the file as in use for as long as it is open. Where
    // the file system has no locks the process id alone protects it.
    flock(descriptor, LOCK_EX | LOCK_NB);
    if (exists && (FaultFires(fileFaults.failPermissions) ||
                   fchmod(descriptor, info.st_mode & 07777) != 0)) {
      const int error = errno;
      close(descriptor);
      RemoveFile(replacement.temporary);
      ReleaseTemporaryName(replacement.slot);
      replacement.slot = -1;
      replacement.file.descriptor = -1;
      replacement.file.writing = false;
      replacement.temporary[0] = '\0';
      errno = error;
      return false;
    }
    replacements.open++;
    return true;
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
  {
    // Closed and renamed under the mutex: once closed, the file has no lock.
    std::lock_guard<std::mutex> hold(replacements.mutex);
    replacements.open--;
    int error = 0;
    if (!CloseFile(replacement.file)) {
      error = errno;
      if (closeFailed)
        *closeFailed = true;
    } else if (FaultFires(fileFaults.failReplace) ||
               rename(replacement.temporary, replacement.target) != 0) {
      error = errno;
    }
    if (error != 0) {
      RemoveFile(replacement.temporary);
      ReleaseTemporaryName(replacement.slot);
      replacement.slot = -1;
      replacement.temporary[0] = '\0';
      errno = error;
      return false;
    }
    // Renamed: the name a signal handler would remove is no longer there.
    ReleaseTemporaryName(replacement.slot);
    replacement.slot = -1;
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
    std::lock_guard<std::mutex> hold(replacements.mutex);
    replacements.open--;
    RemoveFile(replacement.temporary);
    ReleaseTemporaryName(replacement.slot);
    replacement.slot = -1;
    replacement.temporary[0] = '\0';
  }
}
