/*
 * Saves a fractal view to a small binary file and loads it back. Both directions go through a byte
 * buffer with fixed offsets, so the layout of FractalView in memory does not matter, but the
 * offsets in the two functions must agree. Saving writes version 1 only, while loading also
 * accepts version 0. Failures are shown to the user in a message box and returned as false.
 */
#include "store/fractal_file.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "store/little_endian.h"

static const uint8_t FractalFileMagic[4] = {'K', 'V', 'F', 'f'};

static void ErrorBox(WindowHandle window, const char *text)
{
  MessageBox(window, text, nullptr, MB_ERRORBOX);
}

// A short write counts as a failure too. The count is read only after the call succeeded, so it
// needs no initial value.
static bool WriteAll(File &file, const uint8_t *data, uint32_t size)
{
  uint32_t written;
  return WriteToFile(file, data, size, &written) && written == size;
}

// A file that ends early gives fewer bytes than asked for and so fails here, which keeps
// half-filled buffers from being decoded.
static bool ReadAll(File &file, uint8_t *data, uint32_t size)
{
  uint32_t got;
  return ReadFromFile(file, data, size, &got) && got == size;
}

bool SaveFractalFile(WindowHandle window, const char *path, const FractalView &view,
                     void (*setStatusText)(const char *text))
{
  uint8_t header[FractalFileHeaderSize];
  for (int i = 0; i < 4; i++)
    header[i] = FractalFileMagic[i];
  // The version the loader branches on. A change to the body layout needs a new number and its own
  // branch there.
  PutU32(header + 4, 1);
  PutU32(header + 8, 0);

  uint8_t body[FractalFileBodySize1];
  // Five doubles of 8 bytes fill offsets 0 to 39, two 32-bit numbers follow at 40 and 44, and the
  // arithmetic byte is at 48.
  PutDouble(body + 0, view.x0);
  PutDouble(body + 8, view.y0);
  PutDouble(body + 16, view.size);
  PutDouble(body + 24, view.paramRe);
  PutDouble(body + 32, view.paramIm);
  PutU32(body + 40, static_cast<uint32_t>(view.type));
  PutU32(body + 44, view.maxIter);
  body[48] = view.arithmetic;

  // The new file is written beside the old one, which it replaces only once
  // complete: a failed save never leaves a damaged file in the target's place.
  FileReplacement replacement;
  if (!BeginFileReplacement(path, replacement)) {
    ErrorBox(window, "Could not open file!");
    return false;
  }
  if (!WriteAll(replacement.file, header, sizeof header) ||
      !WriteAll(replacement.file, body, sizeof body)) {
    AbandonFileReplacement(replacement);
    ErrorBox(window, "Error writing to file!");
    return false;
  }
  if (!FinishFileReplacement(replacement, nullptr)) {
    ErrorBox(window, "Error closing file!");
    return false;
  }
  // The callback is optional and runs only after the replacement has succeeded.
  if (setStatusText)
    setStatusText("File successfully saved.");
  return true;
}

// Closes the file before the box appears, so it is not held open while the user reads. The result
// is false so that callers can return it directly.
static bool FailLoad(WindowHandle window, File &file, const char *text)
{
  CloseFile(file);
  ErrorBox(window, text);
  return false;
}

bool LoadFractalFile(WindowHandle window, const char *path, FractalView &view)
{
  File file;
  if (!OpenFileForReading(path, file)) {
    ErrorBox(window, "Could not open file!");
    return false;
  }
  uint8_t header[FractalFileHeaderSize];
  if (!ReadAll(file, header, sizeof header))
    return FailLoad(window, file, "Error reading from file!");
  for (int i = 0; i < 4; i++)
    if (header[i] != FractalFileMagic[i])
      return FailLoad(window, file, "Unknown file type!");

  // Decoding goes into a copy, and view is assigned only at the end, so a failed load leaves the
  // caller's view as it was.
  FractalView loaded = view;
  int32_t version = static_cast<int32_t>(GetU32(header + 4));
  if (version == 1) {
    uint8_t body[FractalFileBodySize1];
    if (!ReadAll(file, body, sizeof body))
      return FailLoad(window, file, "Error reading from file!");
    loaded.x0 = GetDouble(body + 0);
    loaded.y0 = GetDouble(body + 8);
    loaded.size = GetDouble(body + 16);
    loaded.paramRe = GetDouble(body + 24);
    loaded.paramIm = GetDouble(body + 32);
    loaded.type = static_cast<int32_t>(GetU32(body + 40));
    loaded.maxIter = GetU32(body + 44);
    loaded.arithmetic = body[48];
    // The calculation refuses an unknown type itself, but only while it knows
    // the number format: with an unknown one too it computes nothing and would
    // store the type in the history, which has no name for it.
    const bool knownType = loaded.type >= 0 && loaded.type < FractalTypeCount;
    if (!knownType && loaded.arithmetic > Floating)
      return FailLoad(window, file, "Unknown fractal type!");
  } else if (version == 0) {
    uint8_t body[FractalFileBodySize0];
    if (!ReadAll(file, body, sizeof body))
      return FailLoad(window, file, "Error reading from file!");
    // Signed 8.24 fixed point; every such value is exact as a double.
    const double unit = 1.0 / 16777216.0;
    // The cast to a signed type must come before the scaling: 0xFF000000 is -16777216 and gives
    // -1.0, where unsigned it would give 255.0. Likewise 0x01800000 gives 1.5.
    loaded.x0 = static_cast<int32_t>(GetU32(body + 0)) * unit;
    loaded.y0 = static_cast<int32_t>(GetU32(body + 4)) * unit;
    loaded.size = static_cast<int32_t>(GetU32(body + 8)) * unit;
    // Version 0 stores no parameter, type or arithmetic; without these assignments the values
    // copied from the caller's view would remain.
    loaded.paramRe = 0.0;
    loaded.paramIm = 0.0;
    loaded.type = Mandelbrot;
    loaded.maxIter = GetU32(body + 12);
    loaded.arithmetic = Fixed32;
  } else {
    return FailLoad(window, file, "Unsupported KVF version!");
  }
  CloseFile(file);
  view = loaded;
  return true;
}
