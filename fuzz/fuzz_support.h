// What the fuzz targets share. Each target reads one input as
//
//   byte 0      the read that fails: 0 none, n the n-th read of the load
//               (through fileFaults.failRead; a number beyond the load's
//               reads injects nothing)
//   the rest    the contents of the file that is loaded
//
// and checks the loader's contract, not only that it survives: a load that
// succeeds and is saved again gives back the same bytes or the same record,
// and a load that fails changes nothing. Besides the read the input chooses,
// every read that a load of the file makes is failed once in turn, so each
// input is tried with a read error at each of its reads. A broken contract aborts with a
// message, which libFuzzer reports as a finding and the corpus replay as a
// failed test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

struct FuzzInput {
  uint32_t failingRead; // 0: no read fails
  const uint8_t *bytes;
  size_t size;
};

FuzzInput SplitFuzzInput(const uint8_t *data, size_t size);

// A path in this process's own working folder (made at the first call,
// removed at exit): under $KOVRA_FUZZ_DIR, /dev/shm or /tmp.
std::string FuzzPath(const char *name);

// The registry file the program reads: a FuzzPath, made $KOVRA_REGISTRY at
// the first call.
const std::string &FuzzRegistryPath();

// Plain writing and reading of whole files, outside the file seam.
void WriteFuzzFile(const std::string &path, const uint8_t *bytes, size_t size);
std::string ReadFuzzFile(const std::string &path);

// Arms the read fault of the input; DisarmReadFault clears every fault and
// tells whether the armed read failed.
void ArmReadFault(const FuzzInput &input);
bool DisarmReadFault(const FuzzInput &input);

// Counts the reads of one load (a fault that never fires); ReadsCounted
// tells how many there were and clears the faults.
void CountReads();
uint32_t ReadsCounted();
// Arms a read fault at the given read.
void FailRead(uint32_t read);

// Message boxes shown since the last ResetMessageBoxes (they are not shown).
void ResetMessageBoxes();
int MessageBoxCount();
const char *LastMessageBoxText();

// Aborts with what when ok is false.
void FuzzCheck(bool ok, const char *what);

bool SameBits(double a, double b);
