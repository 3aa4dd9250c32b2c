/*
 * Tests saving a fractal view to disk and loading it back, along with the errors reported in both
 * directions. A good save is checked against literal bytes; other files are built by hand, or
 * altered after a save, and given to LoadFractalFile. Load tests start from the constant view
 * Untouched, so a failed load must leave that view bit for bit and a good one must replace the
 * stored fields. Message boxes and status texts land in shared recorders, which the looping error
 * tests clear before each pass. Save faults are armed through the global fileFaults just before
 * the call under test.
 */
#include "store/fractal_file.h"

#include <cmath>
#include <limits>
#include <sys/stat.h>

#include "store_fixture.h"

namespace {

class FractalFileTest : public StoreTest {};

// Compares the stored bits, not the values, because == would call a NaN different from itself and
// -0.0 equal to 0.0.
bool SameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// calcTime is compared too, so a test of a good load has to put Untouched.calcTime into the view
// it expects.
bool SameView(const FractalView &a, const FractalView &b)
{
  return SameBits(a.x0, b.x0) && SameBits(a.y0, b.y0) && SameBits(a.size, b.size) &&
         SameBits(a.paramRe, b.paramRe) && SameBits(a.paramIm, b.paramIm) && a.type == b.type &&
         a.maxIter == b.maxIter && a.calcTime == b.calcTime && a.arithmetic == b.arithmetic;
}

// No view saved in these tests has a calcTime of 999, so a load that wrote to that field would be
// noticed.
const FractalView Untouched = {1.25, -3.5, 0.125, 7.0, -8.0, 6, 4321, 999, 1};

TEST_F(FractalFileTest, SavedFileHasTheVersionOneLayout)
{
  FractalView view = {-2.0, 1.5, 0.25, -0.7, 0.3, Julia4, 1000, 12345, Floating};
  std::string path = folder.File("view.kvf");
  ASSERT_TRUE(SaveFractalFile(testWindow, path.c_str(), view, RecordStatus));

  // The header is twelve bytes: the letters KVFf, version 1 with its low byte first, and a
  // reserved zero word. Five doubles, two 32-bit integers and one byte follow without padding, so
  // the size is 12 + 40 + 8 + 1 = 61. Writing the struct as a whole would break this, since its
  // padding and calcTime would enter the file.
  std::string expected = Bytes({0x4B, 0x56, 0x46, 0x66, 1, 0, 0, 0, 0, 0, 0, 0});
  expected += Bytes({0, 0, 0, 0, 0, 0, 0x00, 0xC0});                      // -2.0
  expected += Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});                      // 1.5
  expected += Bytes({0, 0, 0, 0, 0, 0, 0xD0, 0x3F});                      // 0.25
  expected += Bytes({0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xE6, 0xBF});    // -0.7
  expected += Bytes({0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xD3, 0x3F});    // 0.3
  // maxIter 1000 is 0x3E8, hence E8 03 00 00.
  expected += Bytes({3, 0, 0, 0, 0xE8, 0x03, 0, 0, 2});                   // type, maxIter, arithmetic
  EXPECT_EQ(ReadWholeFile(path), expected);
  EXPECT_EQ(expected.size(), 61u);
  EXPECT_TRUE(shownBoxes.empty());
  EXPECT_EQ(statusTexts, std::vector<std::string>{"File successfully saved."});
}

TEST_F(FractalFileTest, RoundTripKeepsEveryStoredFieldBitForBit)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The second view holds values that a detour through text or arithmetic could lose: negative
  // zero, the smallest denormal, a NaN with its sign set and infinity. Its number format 200 is
  // unknown, but its type is known, so it loads. The last two views are the reverse: the types 99
  // and -1 are unknown, the formats known.
  const FractalView views[] = {
    {-2.0, -2.0, 4.0, 0.0, 0.0, Mandelbrot, 255, 10, Fixed32},
    {-0.0, std::numeric_limits<double>::denorm_min(), 1e-300, std::copysign(nan, -1.0),
     std::numeric_limits<double>::infinity(), Spider, 0xFFFFFFFFu, 20, 200},
    {0.1, 0.2, 0.3, 0.4, 0.5, 99, 0, 30, Fixed64},
    {0.1, 0.2, 0.3, 0.4, 0.5, -1, 0, 30, Floating},
  };
  std::string path = folder.File("round.kvf");
  for (const FractalView &view : views) {
    // A null status callback is allowed; the save then succeeds without a status text.
    ASSERT_TRUE(SaveFractalFile(testWindow, path.c_str(), view, nullptr));
    FractalView loaded = Untouched;
    ASSERT_TRUE(LoadFractalFile(testWindow, path.c_str(), loaded));
    FractalView expected = view;
    expected.calcTime = Untouched.calcTime; // never stored, so never restored
    EXPECT_TRUE(SameView(loaded, expected)) << "type " << view.type;
  }
  EXPECT_TRUE(shownBoxes.empty());
}

struct VersionZeroCase {
  uint32_t x0, y0, size, maxIter;
  double expectX0, expectY0, expectSize;
};

// Version 0 stores coordinates as signed 32-bit integers with 24 fraction bits, so the value is
// the integer divided by 2^24. 0xFE000000 is -33554432, which gives -2.0, and 0xFFFFFFFF is -1,
// which gives -2^-24. The body has no type, parameters or number format, so the load fills in
// Mandelbrot, zeros and Fixed32.
TEST_F(FractalFileTest, VersionZeroFixedPointViewsLoadAsMandelbrot)
{
  // The third row takes the ends of the signed range; reading 0x80000000 as unsigned would give
  // 128 instead of -128. A double holds these quotients exactly, so comparing bits is fair.
  const VersionZeroCase cases[] = {
    {0xFE000000u, 0xFE000000u, 0x04000000u, 255, -2.0, -2.0, 4.0},
    {0x00800000u, 0xFFFFFFFFu, 0x00000001u, 32767, 0.5, -0x1p-24, 0x1p-24},
    {0x7FFFFFFFu, 0x80000000u, 0x01000000u, 7, 128.0 - 0x1p-24, -128.0, 1.0},
  };
  std::string path = folder.File("old.kvf");
  for (const VersionZeroCase &c : cases) {
    std::string bytes = Bytes({'K', 'V', 'F', 'f', 0, 0, 0, 0, 0, 0, 0, 0});
    // Writes each word low byte first, whatever the byte order of the machine. Header and body
    // make 12 + 16 = 28 bytes.
    for (uint32_t field : {c.x0, c.y0, c.size, c.maxIter})
      for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<char>(field >> (8 * i)));
    WriteWholeFile(path, bytes);
    FractalView view = Untouched;
    ASSERT_TRUE(LoadFractalFile(testWindow, path.c_str(), view));
    const FractalView expected = {c.expectX0, c.expectY0, c.expectSize, 0.0, 0.0, Mandelbrot,
                                  c.maxIter, Untouched.calcTime, Fixed32};
    EXPECT_TRUE(SameView(view, expected)) << std::hexfloat << view.x0 << " " << view.y0 << " "
                                          << view.size;
  }
}

TEST_F(FractalFileTest, ReservedWordAndTrailingBytesAreIgnored)
{
  FractalView view = {1, 2, 3, 4, 5, Spider, 77, 0, Fixed64};
  std::string path = folder.File("v.kvf");
  ASSERT_TRUE(SaveFractalFile(testWindow, path.c_str(), view, nullptr));
  std::string bytes = ReadWholeFile(path);
  // Bytes 8 to 11 are the reserved word; a nonzero value at either end of it must not matter.
  bytes[8] = 'x';
  bytes[11] = '\x80';
  WriteWholeFile(path, bytes + "trailing data");
  FractalView loaded = Untouched;
  ASSERT_TRUE(LoadFractalFile(testWindow, path.c_str(), loaded));
  view.calcTime = Untouched.calcTime;
  EXPECT_TRUE(SameView(loaded, view));
}

struct BadFileCase {
  const char *name;
  std::string contents;
  const char *message;
  // GoogleTest finds this friend through the argument type and prints the name; without it a
  // failure would dump the raw bytes of the object.
  friend void PrintTo(const BadFileCase &c, std::ostream *os) { *os << c.name; }
};

class BadFractalFileTest : public FractalFileTest,
                           public ::testing::WithParamInterface<BadFileCase> {};

// A loader that filled the view field by field while reading would fail here on the files with a
// short body.
TEST_P(BadFractalFileTest, ReportsAndLeavesTheViewAsItWas)
{
  std::string path = folder.File("bad.kvf");
  WriteWholeFile(path, GetParam().contents);
  FractalView view = Untouched;
  EXPECT_FALSE(LoadFractalFile(testWindow, path.c_str(), view));
  EXPECT_TRUE(SameView(view, Untouched));
  ExpectOneErrorBox(GetParam().message);
}

const std::string HeaderV1 = Bytes({'K', 'V', 'F', 'f', 1, 0, 0, 0, 0, 0, 0, 0});
const std::string HeaderV0 = Bytes({'K', 'V', 'F', 'f', 0, 0, 0, 0, 0, 0, 0, 0});

// The short cases miss by a single byte: 11 of 12 for the header, 48 of 49 for a version 1 body
// and 15 of 16 for version 0. Wrong letters and versions come with a full 49-byte body, so a
// missing body can't cause their error. "xyz" is a read error because the header must be complete
// before its letters are judged. VersionHighByte is 0x01000001, which catches a reader that looks
// at the low byte alone.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFractalFileTest,
    ::testing::Values(BadFileCase{"Empty", "", "Error reading from file!"},
                      BadFileCase{"ElevenBytes", HeaderV1.substr(0, 11), "Error reading from file!"},
                      BadFileCase{"ShortJunk", "xyz", "Error reading from file!"},
                      BadFileCase{"VersionOneBodyShort", HeaderV1 + std::string(48, '\1'), "Error reading from file!"},
                      BadFileCase{"VersionZeroBodyShort", HeaderV0 + std::string(15, '\1'), "Error reading from file!"},
                      BadFileCase{"CapitalLastMagicLetter", "KVFF" + HeaderV1.substr(4) + std::string(49, '\0'), "Unknown file type!"},
                      BadFileCase{"PaletteMagic", "KVPB" + HeaderV1.substr(4) + std::string(49, '\0'), "Unknown file type!"},
                      BadFileCase{"VersionTwo", Bytes({'K', 'V', 'F', 'f', 2, 0, 0, 0, 0, 0, 0, 0}) + std::string(49, '\0'), "Unsupported KVF version!"},
                      BadFileCase{"VersionMinusOne", Bytes({'K', 'V', 'F', 'f', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}) + std::string(49, '\0'), "Unsupported KVF version!"},
                      BadFileCase{"VersionHighByte", Bytes({'K', 'V', 'F', 'f', 1, 0, 0, 1, 0, 0, 0, 0}) + std::string(49, '\0'), "Unsupported KVF version!"}),
    [](const auto &info) { return std::string(info.param.name); });

// With a known number format the calculation refuses an unknown type itself
// and puts the history's view back; with an unknown one it would compute
// nothing and store the type in the history, so the file is refused here.
TEST_F(FractalFileTest, UnknownTypeWithUnknownNumberFormatIsRefused)
{
  // 8 and 3 are the first values past the known types and formats. One unknown of the two is
  // tolerated, both together are not: 8 with 3 fails, while 8 with Floating and Spider with 3
  // load.
  struct Case {
    int32_t type;
    uint8_t arithmetic;
    bool loads;
  } cases[] = {
    {8, 3, false}, {-1, 255, false}, {99, 3, false},
    {8, Floating, true}, {-1, Fixed32, true}, {Spider, 3, true}, {BarnsleyJ1, 200, true},
  };
  std::string path = folder.File("odd.kvf");
  for (const Case &c : cases) {
    // Without int{} the stream would print the uint8_t as a character.
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", format " << int{c.arithmetic});
    shownBoxes.clear();
    const FractalView view = {0.5, 0.25, 2.0, 0.0, 0.0, c.type, 100, 0, c.arithmetic};
    // Saving doesn't check the type, so the odd files can be made with the normal save.
    ASSERT_TRUE(SaveFractalFile(testWindow, path.c_str(), view, nullptr));
    FractalView loaded = Untouched;
    EXPECT_EQ(LoadFractalFile(testWindow, path.c_str(), loaded), c.loads);
    if (c.loads) {
      EXPECT_EQ(loaded.type, c.type);
      EXPECT_EQ(loaded.arithmetic, c.arithmetic);
      EXPECT_TRUE(shownBoxes.empty());
    } else {
      EXPECT_TRUE(SameView(loaded, Untouched));
      ExpectOneErrorBox("Unknown fractal type!");
    }
  }
}

TEST_F(FractalFileTest, MissingFilesFifosAndDevicesCannotBeOpened)
{
  // A FIFO or a device is refused at once instead of being waited on.
  std::string fifo = folder.File("fifo.kvf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO that has no writer normally blocks, which would hang the test. /dev/zero would
  // open and deliver zero bytes without end, so it has to be refused for what it is; reading it
  // would lead to a complaint about the file type instead.
  for (const std::string &path : {folder.File("missing.kvf"), fifo, std::string("/dev/zero")}) {
    shownBoxes.clear();
    FractalView view = Untouched;
    EXPECT_FALSE(LoadFractalFile(testWindow, path.c_str(), view)) << path;
    EXPECT_TRUE(SameView(view, Untouched));
    ExpectOneErrorBox("Could not open file!");
  }
}

struct SaveFaultCase {
  const char *name;
  FileFaults faults;
  const char *message;
  friend void PrintTo(const SaveFaultCase &c, std::ostream *os) { *os << c.name; }
};

class FractalSaveFaultTest : public FractalFileTest,
                             public ::testing::WithParamInterface<SaveFaultCase> {};

TEST_P(FractalSaveFaultTest, FailedSaveReportsAndKeepsTheOldFile)
{
  std::string path = folder.File("kept.kvf");
  WriteWholeFile(path, "the file that was there");
  // Armed after the old file is in place, so that the save is what meets the fault.
  fileFaults = GetParam().faults;
  FractalView view = {1, 2, 3, 4, 5, Julia, 100, 0, Floating};
  EXPECT_FALSE(SaveFractalFile(testWindow, path.c_str(), view, RecordStatus));
  ExpectOneErrorBox(GetParam().message);
  EXPECT_EQ(ReadWholeFile(path), "the file that was there");
  EXPECT_EQ(FilesIn(folder.path), 1) << "the temporary file is removed";
  EXPECT_TRUE(statusTexts.empty());
}

// The first write is the header and the second the body, so a save that splits its writes
// differently needs other numbers here. A failed replace shares the message of a failed close, and
// a failure over permissions is reported as a failure to open.
INSTANTIATE_TEST_SUITE_P(
    Faults, FractalSaveFaultTest,
    ::testing::Values(SaveFaultCase{"HeaderWriteFails", {.failWrite = 1}, "Error writing to file!"},
                      SaveFaultCase{"BodyWriteFails", {.failWrite = 2}, "Error writing to file!"},
                      SaveFaultCase{"HeaderShort", {.shortWrite = 1}, "Error writing to file!"},
                      SaveFaultCase{"BodyShort", {.shortWrite = 2}, "Error writing to file!"},
                      SaveFaultCase{"CloseFails", {.failClose = 1}, "Error closing file!"},
                      SaveFaultCase{"ReplaceFails", {.failReplace = 1}, "Error closing file!"},
                      SaveFaultCase{"ModeCannotBeKept", {.failPermissions = 1}, "Could not open file!"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FractalFileTest, SaveWhereNoFileCanBeCreated)
{
  std::filesystem::create_directory(folder.File("folder.kvf"));
  const FractalView view = {};
  for (const std::string &path : {folder.File("missing/view.kvf"), folder.File("folder.kvf")}) {
    shownBoxes.clear();
    EXPECT_FALSE(SaveFractalFile(testWindow, path.c_str(), view, RecordStatus));
    ExpectOneErrorBox("Could not open file!");
  }
  // The save must neither replace nor remove the folder standing in its way.
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("folder.kvf")));
  EXPECT_TRUE(statusTexts.empty());
}

} // namespace
