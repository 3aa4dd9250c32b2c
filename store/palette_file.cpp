/*
 * Saves the live palette to a file and loads it back. Saving packs the entries into a local byte
 * buffer and writes header and colours to a replacement file. Loading picks the binary or text
 * reader by the fourth magic byte; both fill the same local buffer, from which the palette is set
 * at the end. The path is remembered as the last step that can matter, after the file work has
 * succeeded.
 */
#include "store/palette_file.h"

#include <cstdio>

#include "display/palette.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "store/little_endian.h"
#include "store/palette_text.h"

constexpr int PaletteHeaderSize = 12;

static void RememberPalettePath(const char *path, char *rememberedPath)
{
  // LoadSettings passes its own palette buffer as both arguments; snprintf with overlapping source
  // and destination is undefined, so that case skips the copy.
  if (rememberedPath && path != rememberedPath)
    std::snprintf(rememberedPath, MaxPath, "%s", path);
}

bool SavePalette(WindowHandle window, const char *path, void (*setStatusText)(const char *text),
                 char *rememberedPath)
{
  // Bounds the count to the local buffer and to what LoadPalette accepts at most.
  uint32_t count = palette.count <= MaxPaletteColors ? palette.count : MaxPaletteColors;
  uint8_t header[PaletteHeaderSize] = {'K', 'V', 'P', 'B'};
  PutU32(header + 4, 1);
  PutU32(header + 8, count);
  uint8_t colours[3 * MaxPaletteColors];
  for (uint32_t i = 0; i < count; i++) {
    // An entry holds red in its lowest byte, so 0x00332211 is stored as the bytes 11, 22, 33 in
    // hexadecimal.
    colours[3 * i] = static_cast<uint8_t>(palette.entries[i]);
    colours[3 * i + 1] = static_cast<uint8_t>(palette.entries[i] >> 8);
    colours[3 * i + 2] = static_cast<uint8_t>(palette.entries[i] >> 16);
  }

  // Written beside the old file, which it replaces only once complete.
  FileReplacement replacement;
  if (!BeginFileReplacement(path, replacement)) {
    MessageBox(window, "Could not open file!", nullptr, MB_ERRORBOX);
    return false;
  }
  uint32_t written;
  // A write can succeed and still be short, so the byte count is compared too. Either failure
  // abandons the replacement.
  if (!WriteToFile(replacement.file, header, sizeof header, &written) || written != sizeof header ||
      !WriteToFile(replacement.file, colours, 3 * count, &written) || written != 3 * count) {
    AbandonFileReplacement(replacement);
    MessageBox(window, "Error writing to file!", nullptr, MB_ERRORBOX);
    return false;
  }
  if (!FinishFileReplacement(replacement, nullptr)) {
    MessageBox(window, "Error closing file!", nullptr, MB_ERRORBOX);
    return false;
  }
  RememberPalettePath(path, rememberedPath);
  if (setStatusText)
    setStatusText("File successfully saved.");
  return true;
}

// Ends a failed load in one step: closes the file if one is given, then reports. Callers pass null
// when no file is open, and return the false directly.
static bool FailLoad(WindowHandle window, File *file, bool quiet, const char *text)
{
  if (file)
    CloseFile(*file);
  if (!quiet)
    MessageBox(window, text, nullptr, MB_ERRORBOX);
  return false;
}

bool LoadPalette(WindowHandle window, const char *path, bool quiet, char *rememberedPath)
{
  File file;
  if (!OpenFileForReading(path, file))
    return FailLoad(window, nullptr, quiet, "Could not open file!");
  uint8_t magic[4];
  uint32_t got;
  if (!ReadFromFile(file, magic, sizeof magic, &got) || got != sizeof magic)
    return FailLoad(window, &file, quiet, "Error reading from file!");
  if (magic[0] != 'K' || magic[1] != 'V' || magic[2] != 'P' || (magic[3] != 'A' && magic[3] != 'B'))
    return FailLoad(window, &file, quiet, "Unknown file type!");

  // Nothing of the live palette changes until the whole file has been read.
  uint8_t colours[3 * MaxPaletteColors];
  uint32_t count;
  if (magic[3] == 'B') {
    uint8_t rest[8];
    if (!ReadFromFile(file, rest, sizeof rest, &got) || got != sizeof rest)
      return FailLoad(window, &file, quiet, "Error reading from file!");
    count = GetU32(rest + 4); // the version word before it may hold anything
    // Must come before the read below: it keeps 3 * count within the buffer and free of overflow.
    if (count < 2 || count > MaxPaletteColors)
      return FailLoad(window, &file, quiet, "Invalid number of colors!");
    if (!ReadFromFile(file, colours, 3 * count, &got) || got != 3 * count)
      return FailLoad(window, &file, quiet, "Error reading from file!");
    CloseFile(file);
  } else {
    // The text reader opens the path itself and skips the magic, so this handle is finished with.
    CloseFile(file);
    PaletteText text;
    if (!OpenPaletteText(path, text))
      return FailLoad(window, nullptr, quiet, "Could not open file!");
    count = 0;
    int32_t rgb[3];
    // The limit is tested first, so nothing is read past the last colour that fits. An incomplete
    // triple at the end ends the loop and is not counted.
    while (count < MaxPaletteColors && ReadPaletteTriple(text, rgb)) {
      // Clamped before narrowing: -5 becomes 0 and 300 becomes 255, where a bare cast would give
      // 251 and 44.
      for (int c = 0; c < 3; c++)
        colours[3 * count + c] = static_cast<uint8_t>(rgb[c] < 0 ? 0 : rgb[c] > 255 ? 255 : rgb[c]);
      count++;
    }
    // A read error cuts the numbers short: that is a damaged file, not a
    // shorter palette.
    if (text.failed)
      return FailLoad(window, &text.file, quiet, "Error reading from file!");
    if (count < 2)
      return FailLoad(window, &text.file, quiet, "Invalid number of colors!");
    CloseFile(text.file);
  }

  // Every failure has returned by now. Entries from count onward keep their earlier values, so
  // count decides which are valid.
  palette.count = count;
  for (uint32_t i = 0; i < count; i++)
    palette.entries[i] = static_cast<uint32_t>(colours[3 * i]) |
                         static_cast<uint32_t>(colours[3 * i + 1]) << 8 |
                         static_cast<uint32_t>(colours[3 * i + 2]) << 16;
  RememberPalettePath(path, rememberedPath);
  return true;
}
