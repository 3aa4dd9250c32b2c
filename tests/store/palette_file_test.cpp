/*
 * Checks how palettes are saved in the binary form (KVPB) and loaded from it and from the text
 * form (KVPA). A load that succeeds fills the shared palette and stores the file's path in
 * settings.palette; one that fails has to leave both alone and show a single error box, or none
 * when quiet. The tests put a file in the fixture's folder, call LoadPalette or SavePalette, and
 * compare the palette, the path, the recorded boxes or the file's bytes. Errors in the middle of
 * reading or writing come from fileFaults, set before the call.
 */
#include "store/palette_file.h"

#include "store_fixture.h"

#include <sys/stat.h>

namespace {

// Puts red in the lowest byte: Rgb(0x11, 0x22, 0x33) is 0x332211. The arguments are not masked, so
// a value above 255 would spill into the next colour.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
  return r | g << 8 | b << 16;
}

class PaletteFileTest : public StoreTest {
protected:
  void SetUp() override
  {
    StoreTest::SetUp();
    std::snprintf(settings.palette, sizeof settings.palette, "%s", "/earlier/choice.kvp");
    // Taken after the base set-up, so the snapshot holds the palette each test really starts with.
    std::memcpy(before.entries, palette.entries, sizeof before.entries);
    before.count = palette.count;
  }

  // Compares the whole array, not just the first count entries, so colours written past the
  // palette's end before a failure are caught too.
  void ExpectPaletteUnchanged()
  {
    EXPECT_EQ(palette.count, before.count);
    EXPECT_EQ(std::memcmp(palette.entries, before.entries, sizeof before.entries), 0);
    EXPECT_STREQ(settings.palette, "/earlier/choice.kvp");
  }

  Palette before;
};

// Builds a binary palette file: four letters, version, count, then colour bytes. The count and
// colourBytes are separate so that a header can promise more than follows: BinaryPalette(256, 767)
// is one byte short.
std::string BinaryPalette(uint32_t count, uint32_t colourBytes, uint32_t version = 1)
{
  std::string s = "KVPB";
  for (uint32_t word : {version, count})
    for (int i = 0; i < 4; i++)
      s.push_back(static_cast<char>(word >> (8 * i)));
  // Byte i is i * 7 cut to eight bits, so byte 37 is 259 - 256 = 3; the load test works out its
  // expected colours from this.
  for (uint32_t i = 0; i < colourBytes; i++)
    s.push_back(static_cast<char>(i * 7));
  return s;
}

TEST_F(PaletteFileTest, SaveWritesTheBinaryFormAndRemembersThePath)
{
  palette.count = 3;
  palette.entries[0] = Rgb(0x11, 0x22, 0x33);
  palette.entries[1] = Rgb(0xFF, 0x00, 0x80);
  palette.entries[2] = Rgb(0x01, 0x02, 0x03);
  std::string path = folder.File("three.kvp");
  ASSERT_TRUE(SavePalette(testWindow, path.c_str(), RecordStatus, settings.palette));
  EXPECT_EQ(ReadWholeFile(path), Bytes({'K', 'V', 'P', 'B', 1, 0, 0, 0, 3, 0, 0, 0, 0x11, 0x22, 0x33,
                                        0xFF, 0x00, 0x80, 0x01, 0x02, 0x03}));
  EXPECT_STREQ(settings.palette, path.c_str());
  EXPECT_EQ(statusTexts, std::vector<std::string>{"File successfully saved."});
  EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(PaletteFileTest, SavedPaletteLoadsBackWithTheSameColours)
{
  std::string path = folder.File("full.kvp");
  ASSERT_TRUE(SavePalette(testWindow, path.c_str(), nullptr, settings.palette));
  EXPECT_EQ(ReadWholeFile(path).size(), 12u + 3 * 256);

  palette.count = 2;
  for (uint32_t &entry : palette.entries)
    entry = 0x00123456;
  settings.palette[0] = '\0';
  ASSERT_TRUE(LoadPalette(testWindow, path.c_str(), false, settings.palette));
  EXPECT_EQ(palette.count, 256u);
  EXPECT_EQ(std::memcmp(palette.entries, defaultPalette, sizeof palette.entries), 0);
  EXPECT_STREQ(settings.palette, path.c_str());
  EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(PaletteFileTest, BinaryFormLoadsCountsFromTwoTo256WhateverTheVersion)
{
  std::string path = folder.File("b.kvp");
  for (uint32_t count : {2u, 16u, 256u}) {
    WriteWholeFile(path, BinaryPalette(count, 3 * count, 0xDEADBEEF) + "ignored tail");
    ASSERT_TRUE(LoadPalette(testWindow, path.c_str(), false, settings.palette)) << count;
    EXPECT_EQ(palette.count, count);
    for (uint32_t i = 0; i < count; i++) {
      // Colour i starts at byte 3 * i, and the next two bytes are 7 and 14 more. For colour 12 red
      // is 36 * 7 = 252, green is 259 & 0xFF = 3 and blue is 10.
      uint32_t b = 3 * i * 7;
      ASSERT_EQ(palette.entries[i], Rgb(b & 0xFF, (b + 7) & 0xFF, (b + 14) & 0xFF)) << i;
    }
  }
  // A shorter palette leaves the entries after it as they were.
  std::memcpy(palette.entries, defaultPalette, sizeof palette.entries);
  WriteWholeFile(path, BinaryPalette(16, 48));
  ASSERT_TRUE(LoadPalette(testWindow, path.c_str(), false, settings.palette));
  EXPECT_EQ(std::memcmp(palette.entries + 16, defaultPalette + 16, 240 * sizeof(uint32_t)), 0);
  EXPECT_STREQ(settings.palette, path.c_str());
}

struct BadPaletteCase {
  const char *name;
  std::string contents;
  const char *message;
  friend void PrintTo(const BadPaletteCase &c, std::ostream *os) { *os << c.name; }
};

class BadPaletteFileTest : public PaletteFileTest,
                           public ::testing::WithParamInterface<BadPaletteCase> {};

TEST_P(BadPaletteFileTest, ReportsUnlessQuietAndChangesNothing)
{
  std::string path = folder.File("bad.kvp");
  WriteWholeFile(path, GetParam().contents);
  // Both modes must refuse the file alike; quiet changes only whether a box appears. The boxes are
  // cleared each time because the two passes share one fixture.
  for (bool quiet : {false, true}) {
    shownBoxes.clear();
    EXPECT_FALSE(LoadPalette(testWindow, path.c_str(), quiet, settings.palette));
    ExpectPaletteUnchanged();
    if (quiet)
      EXPECT_TRUE(shownBoxes.empty());
    else
      ExpectOneErrorBox(GetParam().message);
  }
}

// The message depends on what is wrong first. Fewer than four letters is a read error, unknown
// letters are an unknown type, and a count outside 2..256 is refused even when the colours are all
// there, as with 257 colours in 771 bytes. CountAboveSigned would be negative as a signed number
// and so pass a test of the upper limit alone. A text with fewer than two whole colours is a wrong
// count, not a read error.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPaletteFileTest,
    ::testing::Values(
        BadPaletteCase{"Empty", "", "Error reading from file!"},
        BadPaletteCase{"ThreeBytes", "KVP", "Error reading from file!"},
        BadPaletteCase{"HeaderCut", "KVPB\1\0\0\0\2\0", "Error reading from file!"},
        BadPaletteCase{"FractalMagic", "KVFf" + std::string(20, '\0'), "Unknown file type!"},
        BadPaletteCase{"LowerCaseForm", "KVPb" + BinaryPalette(2, 6).substr(4), "Unknown file type!"},
        BadPaletteCase{"OtherForm", "KVPC 1 2 3 4 5 6", "Unknown file type!"},
        BadPaletteCase{"OneColour", BinaryPalette(1, 3), "Invalid number of colors!"},
        BadPaletteCase{"ZeroColours", BinaryPalette(0, 0), "Invalid number of colors!"},
        BadPaletteCase{"TooManyColours", BinaryPalette(257, 771), "Invalid number of colors!"},
        BadPaletteCase{"CountAboveSigned", BinaryPalette(0x80000002u, 6), "Invalid number of colors!"},
        BadPaletteCase{"ColoursOneByteShort", BinaryPalette(256, 767), "Error reading from file!"},
        BadPaletteCase{"TextOneTriple", "KVPA\n10 20 30\n", "Invalid number of colors!"},
        BadPaletteCase{"TextNoNumbers", "KVPA", "Invalid number of colors!"},
        BadPaletteCase{"TextNotNumbers", "KVPA\nred green blue\n", "Invalid number of colors!"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PaletteFileTest, MissingFileCannotBeOpened)
{
  for (bool quiet : {false, true}) {
    shownBoxes.clear();
    EXPECT_FALSE(LoadPalette(testWindow, folder.File("gone.kvp").c_str(), quiet, settings.palette));
    ExpectPaletteUnchanged();
    if (quiet)
      EXPECT_TRUE(shownBoxes.empty());
    else
      ExpectOneErrorBox("Could not open file!");
  }
}

struct TextCase {
  const char *name;
  const char *text; // after the four header letters
  std::vector<uint32_t> colours;
  friend void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }
};

class TextPaletteTest : public PaletteFileTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextPaletteTest, ReadsTheIntegerNotationOfTheTextForm)
{
  std::string path = folder.File("text.kvp");
  WriteWholeFile(path, std::string("KVPA") + GetParam().text);
  ASSERT_TRUE(LoadPalette(testWindow, path.c_str(), false, settings.palette));
  const std::vector<uint32_t> &expected = GetParam().colours;
  ASSERT_EQ(palette.count, expected.size());
  for (size_t i = 0; i < expected.size(); i++)
    EXPECT_EQ(palette.entries[i], expected[i]) << "colour " << i;
  EXPECT_EQ(palette.entries[expected.size()], defaultPalette[expected.size()]);
  EXPECT_STREQ(settings.palette, path.c_str());
  EXPECT_TRUE(shownBoxes.empty());
}

// Numbers follow C notation and are clamped to 0..255, so "-5 300 0x80" gives 0, 255, 128. In " 08
// 9" the octal 0 ends before the 8, which makes 0, 8, 9 the first colour. Reading ends at the
// first character that fits no number, and an unfinished triple is dropped: "7 8, 9" adds nothing.
// 0x100000000 must give 255, though its low 32 bits are 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextPaletteTest,
    ::testing::Values(
        TextCase{"BlackAndWhite", "\n0 0 0\n255 255 255\n", {Rgb(0, 0, 0), Rgb(255, 255, 255)}},
        TextCase{"ClampedAndHex", "\n-5 300 0x80\n1 2 3\n", {Rgb(0, 255, 128), Rgb(1, 2, 3)}},
        TextCase{"LeadingZeroIsOctal", "\n010 0 0\n0 017 0\n", {Rgb(8, 0, 0), Rgb(0, 15, 0)}},
        // The octal digits end at 8, which then starts the next number.
        TextCase{"OctalStopsAtEight", " 08 9 1 2 3", {Rgb(0, 8, 9), Rgb(1, 2, 3)}},
        TextCase{"SignsAndCapitalHex", "+7 -0 0XfF\t0xA +0x10 -0x1", {Rgb(7, 0, 255), Rgb(10, 16, 0)}},
        TextCase{"HeaderRunsIntoNumbers", "12 3 4 5 6 7", {Rgb(12, 3, 4), Rgb(5, 6, 7)}},
        TextCase{"AnyWhiteSpace", "\r\n1\t2\v3\f\f4\r\n\n 5\n6", {Rgb(1, 2, 3), Rgb(4, 5, 6)}},
        TextCase{"SeventhNumberIgnored", "\n1 2 3\n4 5 6\n7\n", {Rgb(1, 2, 3), Rgb(4, 5, 6)}},
        TextCase{"StopsAtOtherCharacters", "\n1 2 3\n4 5 6\n# 7 8 9\n", {Rgb(1, 2, 3), Rgb(4, 5, 6)}},
        TextCase{"StopsInsideATriple", "\n1 2 3\n4 5 6\n7 8, 9\n", {Rgb(1, 2, 3), Rgb(4, 5, 6)}},
        TextCase{"HugeMagnitudesClamp", "99999999999999999999 -99999999999999999999 0x100000000 4 5 6",
                 {Rgb(255, 0, 255), Rgb(4, 5, 6)}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PaletteFileTest, TextFormStopsAfter256Colours)
{
  std::string text = "KVPA\n";
  // Writes 44 colours more than fit. The row for i = 255 is the last one kept and reads 255 253
  // 0x5, since 765 % 256 is 253.
  for (int i = 0; i < 300; i++)
    text += std::to_string(i % 256) + " " + std::to_string((i * 3) % 256) + " 0x" + std::to_string(i % 10) + "\n";
  std::string path = folder.File("long.kvp");
  WriteWholeFile(path, text);
  ASSERT_TRUE(LoadPalette(testWindow, path.c_str(), false, settings.palette));
  EXPECT_EQ(palette.count, 256u);
  EXPECT_EQ(palette.entries[255], Rgb(255, (255 * 3) % 256, 5));
  EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(PaletteFileTest, TextFormSpanningManyBuffersReadsWhole)
{
  // Numbers padded with blanks so that they cross the reader's buffer edges.
  std::string text = "KVPA";
  // Each colour takes at least 57 bytes, so the file is over 11,400 bytes long, and the 0 to 12
  // blanks shift where its numbers fall. The second line of a colour is octal, where 00 to 07 mean
  // the same as in decimal.
  for (int i = 0; i < 200; i++)
    text += std::string(static_cast<size_t>(i % 13), ' ') + "0x" + "0000000" + "3f " +
            std::to_string(i) + "\n" + std::string(40, '\t') + "0" + std::to_string(i % 8) + "\n";
  std::string path = folder.File("wide.kvp");
  WriteWholeFile(path, text);
  ASSERT_TRUE(LoadPalette(testWindow, path.c_str(), true, settings.palette));
  ASSERT_EQ(palette.count, 200u);
  for (uint32_t i = 0; i < 200; i++)
    ASSERT_EQ(palette.entries[i], Rgb(0x3f, i, i % 8)) << i;
}

// A read error at any read of either form fails the load as a read error,
// never as a shorter palette, and leaves the palette and its path alone.
TEST_F(PaletteFileTest, AReadErrorAnywhereFailsAndChangesNothing)
{
  std::string text = "KVPA\n";
  for (int i = 0; i < 150; i++)
    text += std::to_string(i) + " " + std::to_string(255 - i) + " 0x" + std::to_string(i % 10) + "\n";
  struct {
    const char *name;
    std::string contents;
    // The text is 1695 bytes; the 1691 after the header letters fill three whole 512-byte buffers,
    // so the formula gives 2 + 3 + 1 = 6. A change of the reader's buffer size changes this count.
    uint32_t reads; // the reads of a whole load
  } forms[] = {{"binary", BinaryPalette(200, 600), 3},
               {"text", text, 2 + static_cast<uint32_t>((text.size() - 4) / 512) + 1}};
  std::string path = folder.File("faulty.kvp");
  for (const auto &form : forms) {
    SCOPED_TRACE(form.name);
    WriteWholeFile(path, form.contents);
    // Goes one pass beyond the counted reads. There the fault must stay unused and the load
    // succeed, which proves that the count is right and no read was left untested.
    for (uint32_t failing = 1; failing <= form.reads + 1; failing++) {
      SCOPED_TRACE(failing);
      shownBoxes.clear();
      fileFaults = {};
      fileFaults.failRead = failing;
      const bool loaded = LoadPalette(testWindow, path.c_str(), false, settings.palette);
      // A failRead of 0 means the fault was used; this has to be noted before the next line resets
      // it.
      const bool fired = fileFaults.failRead == 0;
      fileFaults = {};
      if (failing > form.reads) {
        EXPECT_FALSE(fired) << "no more reads than counted";
        EXPECT_TRUE(loaded);
        break;
      }
      EXPECT_TRUE(fired);
      EXPECT_FALSE(loaded);
      ExpectOneErrorBox("Error reading from file!");
      ExpectPaletteUnchanged();
    }
    // The last pass loaded the form successfully, so the palette and path must be put back before
    // the next form is compared with the snapshot.
    palette.count = before.count;
    std::memcpy(palette.entries, before.entries, sizeof before.entries);
    std::snprintf(settings.palette, sizeof settings.palette, "%s", "/earlier/choice.kvp");
  }
}

// A FIFO or a device is refused at once instead of being waited on.
TEST_F(PaletteFileTest, FifosAndDevicesCannotBeOpened)
{
  std::string fifo = folder.File("fifo.kvp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Nothing writes to the FIFO, so an open that waits for a writer would hang the test. /dev/zero
  // would supply bytes without end.
  for (const std::string &path : {fifo, std::string("/dev/zero")}) {
    shownBoxes.clear();
    EXPECT_FALSE(LoadPalette(testWindow, path.c_str(), false, settings.palette)) << path;
    ExpectOneErrorBox("Could not open file!");
    ExpectPaletteUnchanged();
  }
}

struct PaletteSaveFaultCase {
  const char *name;
  FileFaults faults;
  const char *message;
  friend void PrintTo(const PaletteSaveFaultCase &c, std::ostream *os) { *os << c.name; }
};

class PaletteSaveFaultTest : public PaletteFileTest,
                             public ::testing::WithParamInterface<PaletteSaveFaultCase> {};

TEST_P(PaletteSaveFaultTest, FailedSaveKeepsTheOldFileAndThePath)
{
  std::string path = folder.File("kept.kvp");
  WriteWholeFile(path, "old palette");
  fileFaults = GetParam().faults;
  EXPECT_FALSE(SavePalette(testWindow, path.c_str(), RecordStatus, settings.palette));
  ExpectOneErrorBox(GetParam().message);
  EXPECT_EQ(ReadWholeFile(path), "old palette");
  // One file means that no partly written copy was left beside the kept one.
  EXPECT_EQ(FilesIn(folder.path), 1);
  EXPECT_STREQ(settings.palette, "/earlier/choice.kvp");
  EXPECT_TRUE(statusTexts.empty());
}

// Each case sets one fault and leaves the others at their defaults. The header and the colours are
// separate writes, so shortWrite = 2 hits the colours after the header went through. A failed
// close fails the save although the writes succeeded.
INSTANTIATE_TEST_SUITE_P(
    Faults, PaletteSaveFaultTest,
    ::testing::Values(PaletteSaveFaultCase{"HeaderWriteFails", {.failWrite = 1}, "Error writing to file!"},
                      PaletteSaveFaultCase{"ColoursShort", {.shortWrite = 2}, "Error writing to file!"},
                      PaletteSaveFaultCase{"CloseFails", {.failClose = 1}, "Error closing file!"},
                      PaletteSaveFaultCase{"ModeCannotBeKept", {.failPermissions = 1}, "Could not open file!"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PaletteFileTest, SaveIntoAMissingFolderCannotOpen)
{
  // The folder "no" does not exist and SavePalette does not create it, so the save fails with the
  // message a load gives for a missing file.
  EXPECT_FALSE(SavePalette(testWindow, folder.File("no/such.kvp").c_str(), RecordStatus, settings.palette));
  ExpectOneErrorBox("Could not open file!");
  EXPECT_STREQ(settings.palette, "/earlier/choice.kvp");
}

} // namespace
