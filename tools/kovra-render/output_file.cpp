/*
 * An output is opened, filled, and then either committed or discarded, with the OutputFile
 * carrying the state between these calls. Opening picks one of three routes: standard output, a
 * FIFO or character device written in place, or a replacement written under a temporary name. The
 * flags standardOutput and replacing record the route, and the later functions branch on them.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// "the picture file 'p.png'" or "the picture on standard output".
std::string Naming(const OutputFile &output)
{
  if (output.standardOutput)
    return std::string("the ") + output.role + " on standard output";
  return std::string("the ") + output.role + " file '" + output.path + "'";
}

std::string Failure(const char *doing, const OutputFile &output, const std::string &reason)
{
  return std::string("kovra-render: could not ") + doing + " " + Naming(output) + ": " + reason;
}

} // namespace

std::string WriteFailure(const OutputFile &output, int error)
{
  return Failure("write", output, std::strerror(error));
}

bool OpenOutputFile(OutputFile &output, const char *path, const char *role, std::string &error)
{
  // Earlier state is overwritten, not closed, so the output passed in must hold nothing open.
  output = OutputFile{};
  output.path = path;
  output.role = role;
  if (output.path == "-") {
    output.standardOutput = true;
    output.file = stdout;
    return true;
  }

  // What the name leads to, links followed: a FIFO or a device is written in
  // place, everything else is replaced.
  struct stat info;
  if (stat(path, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
    File device;
    if (!OpenDeviceForWriting(path, device)) {
      // errno is saved before the message is built, since the string work may change it.
      const int reason = errno;
      error = Failure("open", output,
                      reason == ENXIO && S_ISFIFO(info.st_mode) ? "it is a FIFO that no process reads"
                                                                : std::strerror(reason));
      return false;
    }
    output.file = fdopen(device.descriptor, "wb");
    if (!output.file) {
      // The message is built before the close, which could overwrite the errno that fdopen left.
      error = Failure("open", output, std::strerror(errno));
      close(device.descriptor);
      return false;
    }
    return true;
  }

  if (!BeginFileReplacement(path, output.replacement)) {
    const int reason = errno;
    error = Failure("create", output,
                    reason == EINVAL ? "it is neither a file, a FIFO nor a character device"
                                     : std::strerror(reason));
    return false;
  }
  output.replacing = true;
  // The stream has a descriptor of its own, so that closing it leaves the
  // replacement's to sync and rename.
  const int descriptor = fcntl(output.replacement.file.descriptor, F_DUPFD_CLOEXEC, 0);
  output.file = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
  if (!output.file) {
    error = Failure("create", output, std::strerror(errno));
    if (descriptor >= 0)
      close(descriptor);
    // replacing is already true and file is null here, so this only abandons the temporary.
    DiscardOutputFile(output);
    return false;
  }
  return true;
}

bool WriteOutput(OutputFile &output, const void *data, size_t size)
{
  if (std::fwrite(data, 1, size, output.file) != size)
    return false;
  output.written += size;
  if (!output.replacing || output.written - output.writtenBack < WriteBackBytes)
    return true;
  // The write-back works on the descriptor, so bytes still in the stream's buffer must reach the
  // system first.
  if (std::fflush(output.file) != 0)
    return false;
  StartWriteBack(output.replacement.file, output.writtenBack, output.written - output.writtenBack);
  output.writtenBack = output.written;
  return true;
}

bool WriteToOutput(void *context, const uint8_t *data, size_t size)
{
  return WriteOutput(*static_cast<OutputFile *>(context), data, size);
}

bool SyncOutputFile(OutputFile &output, std::string &error)
{
  // A write that failed earlier leaves the stream's error flag set even when this flush succeeds,
  // so both are tested.
  if (std::fflush(output.file) != 0 || std::ferror(output.file)) {
    error = WriteFailure(output, errno);
    return false;
  }
  // Both descriptors share one open file, so syncing the replacement's covers what went through
  // the stream.
  if (output.replacing && fsync(output.replacement.file.descriptor) != 0) {
    error = WriteFailure(output, errno);
    return false;
  }
  return true;
}

bool CommitOutputFile(OutputFile &output, std::string &error)
{
  if (output.standardOutput) {
    output.file = nullptr;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      error = WriteFailure(output, errno);
      return false;
    }
    return true;
  }
  // fclose writes out the last buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(output.file) == 0;
  const int closeError = errno;
  // The stream is gone even when fclose fails; a pointer left here would make DiscardOutputFile
  // close it twice.
  output.file = nullptr;
  if (!closed) {
    error = WriteFailure(output, closeError);
    DiscardOutputFile(output);
    return false;
  }
  if (!output.replacing)
    return true;
  // Synced to the medium, then renamed: the name never leads to a file that a
  // crash could leave incomplete.
  output.replacing = false;
  bool closeFailed = false;
  // With replacing already cleared, a later DiscardOutputFile leaves the replacement alone,
  // whether this call succeeds or fails. closeFailed only chooses the wording of the message.
  if (!FinishFileReplacement(output.replacement, &closeFailed)) {
    error = Failure(closeFailed ? "write" : "rename the finished", output, std::strerror(errno));
    return false;
  }
  return true;
}

void DiscardOutputFile(OutputFile &output)
{
  // Standard output belongs to the process and stays open. Clearing file and replacing below turns
  // a second call into a no-op.
  if (output.file && !output.standardOutput)
    std::fclose(output.file);
  output.file = nullptr;
  if (output.replacing)
    AbandonFileReplacement(output.replacement);
  output.replacing = false;
}
