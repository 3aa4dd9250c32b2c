/*
 * Turns a fuzz input into a file on disk and a planned read fault, and records what the loader
 * reports. The fault helpers all work on the global fileFaults and replace it whole, so only one
 * fault or count is active at a time: arm it, load, then collect the result. ResetMessageBoxes
 * installs the recording handler as well as clearing the record, so it comes before a load whose
 * messages are checked.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/files.h"
#include "platform/message_box.h"

FuzzInput SplitFuzzInput(const uint8_t *data, size_t size)
{
  // Without a first byte there is no fault to choose, and size - 1 would wrap round to a huge
  // length.
  if (size == 0)
    return {0, data, 0};
  return {data[0], data + 1, size - 1};
}

static std::string workFolder;

static void RemoveWorkFolder()
{
  // The overload with an error code reports failure without throwing; an exception leaving an exit
  // handler would terminate the process.
  std::error_code ignored;
  std::filesystem::remove_all(workFolder, ignored);
}

std::string FuzzPath(const char *name)
{
  if (workFolder.empty()) {
    const char *base = std::getenv("KOVRA_FUZZ_DIR");
    if (!base || !*base)
      base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    std::string pattern = std::string(base) + "/kovra-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("kovra fuzz: no working folder");
      std::abort();
    }
    workFolder = pattern;
    std::atexit(RemoveWorkFolder);
  }
  return workFolder + "/" + name;
}

const std::string &FuzzRegistryPath()
{
  static const std::string path = FuzzPath("registry.reg");
  static const bool placed = setenv("KOVRA_REGISTRY", path.c_str(), 1) == 0;
  FuzzCheck(placed, "the registry file is placed");
  return path;
}

void WriteFuzzFile(const std::string &path, const uint8_t *bytes, size_t size)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes), static_cast<std::streamsize>(size));
  FuzzCheck(out.good(), "the input file is written");
}

std::string ReadFuzzFile(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ArmReadFault(const FuzzInput &input)
{
  fileFaults = {};
  fileFaults.failRead = input.failingRead;
}

bool DisarmReadFault(const FuzzInput &input)
{
  // A counter that has fired is back at 0; one that has not is still counting.
  const bool fired = input.failingRead != 0 && fileFaults.failRead == 0;
  // The outcome is taken first, since this reset discards the counter.
  fileFaults = {};
  return fired;
}

void CountReads()
{
  fileFaults = {};
  fileFaults.failRead = UINT32_MAX;
}

uint32_t ReadsCounted()
{
  // Each read lowers the counter by one, so after 3 reads it stands at UINT32_MAX - 3 and the
  // difference is 3.
  const uint32_t reads = UINT32_MAX - fileFaults.failRead;
  fileFaults = {};
  return reads;
}

void FailRead(uint32_t read)
{
  fileFaults = {};
  fileFaults.failRead = read;
}

static int boxCount;
static char lastBoxText[128];

static int RecordBox(WindowHandle, const char *text, const char *, uint32_t)
{
  boxCount++;
  // Copied, so that the text can be checked after the caller's buffer is gone; longer text is cut
  // to 127 characters.
  std::snprintf(lastBoxText, sizeof lastBoxText, "%s", text);
  return IDOK;
}

void ResetMessageBoxes()
{
  SetMessageBoxHandler(RecordBox);
  boxCount = 0;
  lastBoxText[0] = '\0';
}

int MessageBoxCount()
{
  return boxCount;
}

const char *LastMessageBoxText()
{
  return lastBoxText;
}

void FuzzCheck(bool ok, const char *what)
{
  if (ok)
    return;
  std::fprintf(stderr, "kovra fuzz: contract broken: %s\n", what);
  // Exit handlers do not run on abort, so the working folder stays behind with the input in it.
  std::abort();
}

bool SameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}
