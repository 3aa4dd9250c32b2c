/*
 * Keeps an older file intact until its replacement is complete: opening picks a fresh temporary
 * name, committing closes and renames it, discarding closes and deletes it. An empty tempPath
 * marks output written straight to its target, which then sees no rename and no unlink. A
 * successful open is to be followed by a commit or a discard.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool OpenOutputFile(OutputFile &output, const char *path)
{
  output = OutputFile{};
  output.path = path;
  struct stat existing;
  if (stat(path, &existing) == 0 && !S_ISREG(existing.st_mode)) {
    output.file = std::fopen(path, "wb");
    return output.file != nullptr;
  }

  // A name of our own beside the final one: the rename then stays within one
  // file system. O_EXCL never takes over a file that is there already.
  for (int attempt = 0; attempt < 100; attempt++) {
    output.tempPath = output.path + ".kovra-render-" + std::to_string(getpid()) + "-" +
                      std::to_string(attempt) + ".tmp";
    // The umask still trims 0666, so the finished file gets the permissions of an ordinarily
    // created one.
    const int fd = open(output.tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      break;
    }
    output.file = fdopen(fd, "wb");
    if (output.file)
      return true;
    close(fd);
    unlink(output.tempPath.c_str());
    break;
  }
  output.tempPath.clear();
  return false;
}

bool CommitOutputFile(OutputFile &output)
{
  const bool closed = std::fclose(output.file) == 0;
  output.file = nullptr;
  if (output.tempPath.empty())
    return closed;
  // The close comes first because it flushes: a full disk may show only there, and then the old
  // file must stay.
  if (closed && std::rename(output.tempPath.c_str(), output.path.c_str()) == 0) {
    output.tempPath.clear();
    return true;
  }
  unlink(output.tempPath.c_str());
  output.tempPath.clear();
  return false;
}

void DiscardOutputFile(OutputFile &output)
{
  if (output.file)
    std::fclose(output.file);
  output.file = nullptr;
  if (!output.tempPath.empty())
    unlink(output.tempPath.c_str());
  output.tempPath.clear();
}
