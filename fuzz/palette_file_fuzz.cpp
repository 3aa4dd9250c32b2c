// LoadPalette on any bytes (binary and text form), with a read fault where
// the input says. A failed load leaves the palette and the remembered path
// and reports once; a successful one changes only the first count entries,
// and saving the palette gives a file that loads to the same colours (for
// the binary form: the same bytes, with the version written as 1).
#include <cstdio>
#include <cstring>

#include "display/palette.h"
#include "fuzz/fuzz_support.h"
#include "store/little_endian.h"
#include "store/palette_file.h"
#include "store/settings.h"

// Put into settings.palette before the loads, so a check can tell whether a load wrote the path: a
// failed one must leave this text, a successful one must replace it.
static const char EarlierPath[] = "/earlier/choice.kvp";

// A known live state: entries unlike any a file is likely to hold.
static void SetKnownPalette()
{
  palette.count = MaxPaletteColors;
  // The top byte 0x5A keeps each entry above 0xFFFFFF, so a slot that a load skipped can't pass
  // for a loaded colour. The mask stops the product from carrying into that byte: for i = 255 it
  // is 0x010203F9, and the entry becomes 0x5A0203F9.
  for (uint32_t i = 0; i < MaxPaletteColors; i++)
    palette.entries[i] = 0x5A000000u | (i * 0x010307u & 0xFFFFFFu);
  palette.offset = 0;
  std::snprintf(settings.palette, sizeof settings.palette, "%s", EarlierPath);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  static const std::string path = FuzzPath("input.kvp");
  static const std::string again = FuzzPath("saved.kvp");
  const FuzzInput input = SplitFuzzInput(data, size);
  WriteFuzzFile(path, input.bytes, input.size);

  SetKnownPalette();
  static Palette before;
  // SetKnownPalette gives the same state each time, so this one copy serves as the reference after
  // every later reset.
  before = palette;
  CountReads();
  // The result is ignored because this load only counts reads. It may succeed and change the
  // palette and path, so the known state is set again before each load that is checked.
  LoadPalette(nullptr, path.c_str(), false, settings.palette);
  const uint32_t reads = ReadsCounted();
  for (uint32_t read = 1; read <= reads; read++) {
    SetKnownPalette();
    ResetMessageBoxes();
    FailRead(read);
    const bool loaded = LoadPalette(nullptr, path.c_str(), false, settings.palette);
    // FailRead set failRead to a nonzero number, so finding 0 here shows that the fault was really
    // used up by this load.
    FuzzCheck(fileFaults.failRead == 0 && !loaded && palette.count == before.count &&
                  std::memcmp(palette.entries, before.entries, sizeof before.entries) == 0 &&
                  std::strcmp(settings.palette, EarlierPath) == 0 && MessageBoxCount() == 1 &&
                  std::strcmp(LastMessageBoxText(), "Error reading from file!") == 0,
              "a read error at any read fails the load, is reported and changes nothing");
  }

  SetKnownPalette();
  ResetMessageBoxes();
  ArmReadFault(input);
  const bool loaded = LoadPalette(nullptr, path.c_str(), false, settings.palette);
  const bool faulted = DisarmReadFault(input);
  if (!loaded) {
    FuzzCheck(palette.count == before.count && palette.offset == before.offset &&
                  std::memcmp(palette.entries, before.entries, sizeof before.entries) == 0,
              "a failed load leaves the palette as it was");
    FuzzCheck(std::strcmp(settings.palette, EarlierPath) == 0, "a failed load keeps the path");
    FuzzCheck(MessageBoxCount() == 1, "a failed load shows one message");
    // A load can also fail on its contents, so the text is checked only when the armed read
    // failed.
    FuzzCheck(!faulted || std::strcmp(LastMessageBoxText(), "Error reading from file!") == 0,
              "a failed read is reported as one");
    return 0;
  }
  FuzzCheck(!faulted, "a load whose read failed does not succeed");
  FuzzCheck(MessageBoxCount() == 0, "a successful load shows nothing");
  FuzzCheck(input.size >= 4 && std::memcmp(input.bytes, "KVP", 3) == 0, "only the magic loads");
  const uint32_t count = palette.count;
  // Must come before the next check, where a count above MaxPaletteColors would make the unsigned
  // subtraction wrap to a huge length.
  FuzzCheck(count >= 2 && count <= MaxPaletteColors, "a loaded palette has 2 to 256 colours");
  FuzzCheck(std::memcmp(palette.entries + count, before.entries + count,
                        (MaxPaletteColors - count) * sizeof(uint32_t)) == 0,
            "the entries after the loaded ones keep their colours");
  // This also proves that each of the first count entries was overwritten, since the known ones
  // all exceed 0xFFFFFF.
  for (uint32_t i = 0; i < count; i++)
    FuzzCheck(palette.entries[i] <= 0xFFFFFFu, "a loaded colour is 0x00BBGGRR");
  FuzzCheck(std::strcmp(settings.palette, path.c_str()) == 0, "a loaded palette is remembered");
  FuzzCheck(palette.offset == 0, "the cycling offset stays");
  const bool binary = input.bytes[3] == 'B';
  if (binary) {
    FuzzCheck(count == GetU32(input.bytes + 8), "the binary count is taken as stored");
    for (uint32_t i = 0; i < count; i++) {
      const uint8_t *rgb = input.bytes + 12 + 3 * i;
      // The first byte lands lowest: bytes 0x10, 0x20, 0x30 give 0x00302010.
      FuzzCheck(palette.entries[i] == (rgb[0] | rgb[1] << 8 | static_cast<uint32_t>(rgb[2]) << 16),
                "binary colours are taken as stored");
    }
  }

  FuzzCheck(SavePalette(nullptr, again.c_str(), nullptr, settings.palette), "a loaded palette saves");
  const std::string saved = ReadFuzzFile(again);
  FuzzCheck(saved.size() == 12 + 3 * count, "a saved palette is 12 + 3n bytes");
  if (binary) {
    // Only saved.size() bytes are taken, so input bytes after the last colour are not compared.
    std::string expected(reinterpret_cast<const char *>(input.bytes), saved.size());
    // The explicit length keeps the three zero bytes, at which a plain C string would end.
    expected.replace(4, 4, std::string("\1\0\0\0", 4));
    FuzzCheck(saved == expected, "a binary palette saves to the same bytes");
  }
  static Palette loadedOnce;
  loadedOnce = palette;
  SetKnownPalette();
  FuzzCheck(LoadPalette(nullptr, again.c_str(), false, settings.palette), "a saved palette loads");
  // The whole array can be compared even when count is below 256, because both loads started from
  // the same known entries.
  FuzzCheck(palette.count == count &&
                std::memcmp(palette.entries, loadedOnce.entries, sizeof palette.entries) == 0,
            "a saved palette loads to the same colours");
  return 0;
}
