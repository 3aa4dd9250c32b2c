/*
 * Exercises the loading and saving of settings against a REGEDIT4 text file in a temporary folder.
 * A typical test writes that file, calls Load, changes the global settings or currentView, calls
 * SaveSettings and compares the resulting text. This state is global, so SetUp resets it before a
 * test body runs, and posted messages and message boxes land in vectors where the tests can count
 * them. Two rules run through the cases: a stored value that does not fit its field gives way to
 * that field's default, and a save is refused unless a load has set settings.loaded first.
 */
#include "store/settings.h"

#include "platform/registry.h"
#include "store/palette_file.h"
#include "store_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

struct PostedMessage {
  WindowHandle window;
  uint32_t message;
};
// Filled by RecordPost and outlives a single test, so SetUp has to clear it or the counts would
// include messages from earlier tests.
std::vector<PostedMessage> posted;

// Passed to LoadSettings in place of a real posting function, so a palette warning can be checked
// without a window or message loop.
void RecordPost(WindowHandle window, uint32_t message)
{
  posted.push_back({window, message});
}

// Ends in its own newline, so value lines can be appended directly. It is a char array, so an
// expression that joins it to a literal needs a std::string on the left.
const char KeyLine[] = "[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]\n";

class SettingsTest : public StoreTest {
protected:
  void SetUp() override
  {
    // The base class points KOVRA_REGISTRY at the temporary file and resets settings, currentView
    // and the palette; a Load before that would not see this test's file.
    StoreTest::SetUp();
    posted.clear();
  }

  // A registry file holding the given value lines under the settings key.
  void StoreRegistry(const std::string &lines)
  {
    // Adds no blank line at the end, while a file written by SaveSettings ends with one.
    // Comparisons in the tests therefore append "\n" after a real write and omit it where the file
    // must be untouched.
    WriteWholeFile(registryPath, std::string("REGEDIT4\n\n") + KeyLine + lines);
  }

  // Does not clear the globals first, so a test that loads twice also checks that the second load
  // replaces what the first one left.
  void Load() { LoadSettings(testWindow, RecordPost, currentView); }
};

// The registry text of the default parameters, type by type.
std::string DefaultParamsHex()
{
  // The doubles are given as IEEE 754 bit patterns, two per fractal type, so the expected text
  // does not pass through the conversion it is meant to check.
  const uint64_t bits[16] = {
    0x3FE3333333333333, 0x3FF199999999999A, 0, 0,                  // 0.6, 1.1
    0xBFE6666666666666, 0x3FD3333333333333,                        // -0.7, 0.3
    0x3FE3333333333333, 0x3FE199999999999A, 0, 0, 0, 0, 0, 0, 0, 0, // 0.6, 0.55
  };
  std::string hex;
  // Room for the longest piece, a comma and two hex digits, plus the terminating zero.
  char byte[4];
  for (uint64_t pattern : bits)
    for (int i = 0; i < 8; i++) {
      // Emits the low byte first, as the stored value has it: 0x3FE3333333333333 becomes
      // 33,33,33,33,33,33,e3,3f. The string is empty only before the very first byte, so that one
      // alone goes without a comma.
      std::snprintf(byte, sizeof byte, hex.empty() ? "%02x" : ",%02x",
                    static_cast<unsigned>((pattern >> (8 * i)) & 0xFF));
      hex += byte;
    }
  return hex;
}

// What a save writes for untouched defaults, in writing order. There is no palette line, because
// an empty path is not stored. Numbers are hexadecimal: Relief 01,28 means on with depth 40, and
// ccDelay 00000064 means 100.
const std::string DefaultValues = "\"Options\"=hex:01\n"
                                  "\"Fractal\"=dword:00000004\n"
                                  "\"Params\"=hex:" + DefaultParamsHex() + "\n"
                                  "\"Relief\"=hex:01,28\n"
                                  "\"ZSColor\"=dword:00ffffff\n"
                                  "\"MIColor\"=hex:03,ff\n"
                                  "\"Arithmetic\"=hex:00\n"
                                  "\"PowerSave\"=dword:00000002\n"
                                  "\"MaxIter\"=dword:000000ff\n"
                                  "\"Beep\"=hex:01\n"
                                  "\"CalcAuto\"=hex:01\n"
                                  "\"Close\"=hex:01\n"
                                  "\"ccDelay\"=dword:00000064\n"
                                  "\"ssDelay\"=dword:00000002\n"
                                  "\"QuickZoom\"=hex:01\n";

TEST_F(SettingsTest, FirstRunGivesTheDefaults)
{
  // Values other than the defaults, so the checks below prove that loading overwrites the view
  // even when there is no registry file.
  currentView.type = Spider;
  currentView.maxIter = 9;
  currentView.arithmetic = Floating;
  Load();
  // A missing file counts as a successful load, unlike one that exists but cannot be read. That is
  // what lets the first save create it.
  EXPECT_TRUE(settings.loaded);
  EXPECT_STREQ(settings.palette, "");
  EXPECT_EQ(settings.Options, 1);
  for (int t = 0; t < FractalTypeCount; t++) {
    EXPECT_EQ(settings.Params[t].re, fractalTypeTable[t].defaultRe) << t;
    EXPECT_EQ(settings.Params[t].im, fractalTypeTable[t].defaultIm) << t;
  }
  EXPECT_EQ(settings.Relief.on, 1);
  EXPECT_EQ(settings.Relief.depth, 40);
  EXPECT_EQ(settings.ZSColor, 0x00FFFFFFu);
  EXPECT_EQ(settings.MIColor.mode, MIColorPalette);
  EXPECT_EQ(settings.MIColor.index, 255);
  EXPECT_EQ(settings.PowerSave, 2);
  EXPECT_EQ(settings.Beep, 1);
  EXPECT_EQ(settings.CalcAuto, 1);
  EXPECT_EQ(settings.Close, 1);
  EXPECT_EQ(settings.ccDelay, 100u);
  EXPECT_EQ(settings.ssDelay, 2u);
  EXPECT_EQ(settings.QuickZoom, 1);
  EXPECT_EQ(currentView.type, Mandelbrot);
  EXPECT_EQ(currentView.maxIter, 255u);
  EXPECT_EQ(currentView.arithmetic, Fixed32);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(palette.count, 256u);
  EXPECT_FALSE(std::filesystem::exists(registryPath)) << "loading writes nothing";
}

TEST_F(SettingsTest, SaveWritesTheSixteenValuesInOrder)
{
  Load();
  // Nothing was changed since the load, yet the values are written, because the file does not hold
  // them yet.
  ASSERT_TRUE(SaveSettings(currentView));
  EXPECT_EQ(ReadWholeFile(registryPath), std::string("REGEDIT4\n\n") + KeyLine + DefaultValues + "\n");
}

TEST_F(SettingsTest, SavedValuesLoadBackUnchanged)
{
  std::string palettePath = folder.File("two.kvp");
  // Two colours of three numbers. The second, 4 5 6, is expected back as 0x00060504, with its
  // first number in the lowest byte.
  WriteWholeFile(palettePath, "KVPA 1 2 3 4 5 6");
  Load();
  std::snprintf(settings.palette, sizeof settings.palette, "%s", palettePath.c_str());
  settings.Options = 2;
  // Values that a decimal text form could easily alter: -0.1 has no exact binary form, -1e-300 is
  // tiny, and type 0 gets a negative zero as its imaginary part.
  for (int t = 0; t < FractalTypeCount; t++)
    settings.Params[t] = {t * 1.5 - 0.1, -1e-300 * t};
  settings.Relief = {0, 7};
  settings.ZSColor = 0x00123456;
  settings.MIColor = {MIColorIteration, 9};
  settings.PowerSave = 3;
  settings.Beep = 0;
  settings.CalcAuto = 0;
  settings.Close = 0;
  settings.ccDelay = 500;
  settings.ssDelay = 30;
  settings.QuickZoom = 0;
  currentView.type = ManowarJ;
  currentView.maxIter = 32767;
  currentView.arithmetic = Floating;
  const Settings saved = settings;
  const FractalView savedView = currentView;
  ASSERT_TRUE(SaveSettings(currentView));

  // Wipes the live state, so whatever matches the copies after the next Load must have come from
  // the file.
  settings = {};
  currentView = {};
  Load();
  EXPECT_STREQ(settings.palette, saved.palette);
  EXPECT_EQ(palette.count, 2u);
  EXPECT_EQ(palette.entries[1], 0x00060504u);
  // Compares bits instead of values, since == would accept a plain zero where a negative zero was
  // saved.
  EXPECT_EQ(std::memcmp(settings.Params, saved.Params, sizeof saved.Params), 0);
  EXPECT_EQ(settings.Options, saved.Options);
  EXPECT_EQ(settings.Relief.on, saved.Relief.on);
  EXPECT_EQ(settings.Relief.depth, saved.Relief.depth);
  EXPECT_EQ(settings.ZSColor, saved.ZSColor);
  EXPECT_EQ(settings.MIColor.mode, saved.MIColor.mode);
  EXPECT_EQ(settings.MIColor.index, saved.MIColor.index);
  EXPECT_EQ(settings.PowerSave, saved.PowerSave);
  EXPECT_EQ(settings.Beep, saved.Beep);
  EXPECT_EQ(settings.CalcAuto, saved.CalcAuto);
  EXPECT_EQ(settings.Close, saved.Close);
  EXPECT_EQ(settings.ccDelay, saved.ccDelay);
  EXPECT_EQ(settings.ssDelay, saved.ssDelay);
  EXPECT_EQ(settings.QuickZoom, saved.QuickZoom);
  EXPECT_EQ(currentView.type, savedView.type);
  EXPECT_EQ(currentView.maxIter, savedView.maxIter);
  EXPECT_EQ(currentView.arithmetic, savedView.arithmetic);
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(shownBoxes.empty());
}

// One stored value and what it leaves in the field it belongs to.
struct ValueCase {
  const char *name;
  const char *line;
  // A function rather than a pointer to the member, because the fields have different types and
  // are spread over settings and currentView. It is called after Load, so it reads the loaded
  // value.
  uint32_t (*field)();
  uint32_t expected;
  // GoogleTest finds this through argument-dependent lookup and shows the case's name in its
  // output instead of a dump of the struct's bytes.
  friend void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }
};

uint32_t OptionsField() { return settings.Options; }
uint32_t FractalField() { return static_cast<uint32_t>(currentView.type); }
// Packs both bytes into one number so that a single comparison covers the pair: on with depth 40
// gives 0x0128.
uint32_t ReliefField() { return settings.Relief.on << 8 | settings.Relief.depth; }
uint32_t ZSColorField() { return settings.ZSColor; }
// Packed like Relief: mode 3 with index 255 gives 0x03FF.
uint32_t MIColorField() { return settings.MIColor.mode << 8 | settings.MIColor.index; }
uint32_t ArithmeticField() { return currentView.arithmetic; }
uint32_t PowerSaveField() { return static_cast<uint32_t>(settings.PowerSave); }
uint32_t MaxIterField() { return currentView.maxIter; }
uint32_t BeepField() { return settings.Beep; }
uint32_t CalcAutoField() { return settings.CalcAuto; }
uint32_t CloseField() { return settings.Close; }
uint32_t CcDelayField() { return settings.ccDelay; }
uint32_t SsDelayField() { return settings.ssDelay; }
uint32_t QuickZoomField() { return settings.QuickZoom; }

class SettingsValueTest : public SettingsTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValueTest, TakesTheStoredValueOnlyWhenItFits)
{
  // The file holds just this one value, so a rejected line has to show up as the field's default.
  StoreRegistry(std::string(GetParam().line) + "\n");
  Load();
  EXPECT_EQ(GetParam().field(), GetParam().expected) << GetParam().line;
}

// The cases sit on both sides of each limit: MaxIter takes 32767 but not 32768, ccDelay takes 10
// to 500, ssDelay 1 to 30. The registry type and length must match too, so a Beep stored as a
// dword is rejected although 0 would be valid. Two-byte values stand or fall together: Relief
// 02,0a gives 0x0128, without keeping the depth 0a. The case names become part of the test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsValueTest,
    ::testing::Values(
        ValueCase{"OptionsTwo", "\"Options\"=hex:02", OptionsField, 2},
        ValueCase{"OptionsThree", "\"Options\"=hex:03", OptionsField, 1},
        ValueCase{"OptionsTwoBytes", "\"Options\"=hex:00,00", OptionsField, 1},
        ValueCase{"FractalSeven", "\"Fractal\"=dword:00000007", FractalField, 7},
        ValueCase{"FractalEight", "\"Fractal\"=dword:00000008", FractalField, 4},
        ValueCase{"FractalAsBinary", "\"Fractal\"=hex:07,00,00,00", FractalField, 4},
        ValueCase{"ReliefOffKeepsDepth", "\"Relief\"=hex:00,0a", ReliefField, 0x000A},
        ValueCase{"ReliefDeepest", "\"Relief\"=hex:01,ff", ReliefField, 0x01FF},
        ValueCase{"ReliefDepthZero", "\"Relief\"=hex:01,00", ReliefField, 0x0128},
        ValueCase{"ReliefFlagTwo", "\"Relief\"=hex:02,0a", ReliefField, 0x0128},
        ValueCase{"ReliefThreeBytes", "\"Relief\"=hex:00,0a,00", ReliefField, 0x0128},
        ValueCase{"ReliefOneByte", "\"Relief\"=hex:00", ReliefField, 0x0128},
        ValueCase{"ZSColorAny", "\"ZSColor\"=dword:ff00ff01", ZSColorField, 0xFF00FF01},
        ValueCase{"ZSColorAsBinary", "\"ZSColor\"=hex:00,00,00,00", ZSColorField, 0x00FFFFFF},
        ValueCase{"MIColorIteration", "\"MIColor\"=hex:02,07", MIColorField, 0x0207},
        ValueCase{"MIColorBlackIndexZero", "\"MIColor\"=hex:00,00", MIColorField, 0x0000},
        ValueCase{"MIColorModeFour", "\"MIColor\"=hex:04,07", MIColorField, 0x03FF},
        ValueCase{"ArithmeticTwo", "\"Arithmetic\"=hex:02", ArithmeticField, 2},
        ValueCase{"ArithmeticThree", "\"Arithmetic\"=hex:03", ArithmeticField, 0},
        ValueCase{"PowerSaveZero", "\"PowerSave\"=dword:00000000", PowerSaveField, 0},
        ValueCase{"PowerSaveThree", "\"PowerSave\"=dword:00000003", PowerSaveField, 3},
        ValueCase{"PowerSaveFour", "\"PowerSave\"=dword:00000004", PowerSaveField, 2},
        ValueCase{"PowerSaveMinusOne", "\"PowerSave\"=dword:ffffffff", PowerSaveField, 2},
        ValueCase{"MaxIterZero", "\"MaxIter\"=dword:00000000", MaxIterField, 0},
        ValueCase{"MaxIterHighest", "\"MaxIter\"=dword:00007fff", MaxIterField, 32767},
        ValueCase{"MaxIterTooHigh", "\"MaxIter\"=dword:00008000", MaxIterField, 255},
        ValueCase{"BeepOff", "\"Beep\"=hex:00", BeepField, 0},
        ValueCase{"BeepTwo", "\"Beep\"=hex:02", BeepField, 1},
        ValueCase{"BeepAsDword", "\"Beep\"=dword:00000000", BeepField, 1},
        ValueCase{"CalcAutoOff", "\"CalcAuto\"=hex:00", CalcAutoField, 0},
        ValueCase{"CalcAutoTwo", "\"CalcAuto\"=hex:02", CalcAutoField, 1},
        ValueCase{"CloseOff", "\"Close\"=hex:00", CloseField, 0},
        ValueCase{"CloseTwo", "\"Close\"=hex:02", CloseField, 1},
        ValueCase{"CcDelayNine", "\"ccDelay\"=dword:00000009", CcDelayField, 100},
        ValueCase{"CcDelayTen", "\"ccDelay\"=dword:0000000a", CcDelayField, 10},
        ValueCase{"CcDelay500", "\"ccDelay\"=dword:000001f4", CcDelayField, 500},
        ValueCase{"CcDelay501", "\"ccDelay\"=dword:000001f5", CcDelayField, 100},
        ValueCase{"SsDelayZero", "\"ssDelay\"=dword:00000000", SsDelayField, 2},
        ValueCase{"SsDelayOne", "\"ssDelay\"=dword:00000001", SsDelayField, 1},
        ValueCase{"SsDelay30", "\"ssDelay\"=dword:0000001e", SsDelayField, 30},
        ValueCase{"SsDelay31", "\"ssDelay\"=dword:0000001f", SsDelayField, 2},
        ValueCase{"QuickZoomOff", "\"QuickZoom\"=hex:00", QuickZoomField, 0},
        ValueCase{"QuickZoomTwo", "\"QuickZoom\"=hex:02", QuickZoomField, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ABadValueLeavesTheOthersAlone)
{
  // Options is out of range and Beep has the wrong type, while the two delay and iteration values
  // between and after them are valid. MaxIter 00001000 is hexadecimal, 4096.
  StoreRegistry("\"Options\"=hex:09\n\"MaxIter\"=dword:00001000\n\"Beep\"=dword:00000000\n\"ssDelay\"=dword:00000009\n");
  Load();
  EXPECT_EQ(settings.Options, 1);
  EXPECT_EQ(currentView.maxIter, 0x1000u);
  EXPECT_EQ(settings.Beep, 1);
  EXPECT_EQ(settings.ssDelay, 9u);
}

TEST_F(SettingsTest, ParamsAreTakenOnlyWhole)
{
  std::string hex;
  // Each group of eight bytes is seven zeros and a final 40, which read low byte first is
  // 0x4000000000000000, the double 2.0.
  for (int i = 0; i < 128; i++)
    hex += (i ? ",": "") + std::string(i % 8 == 7 ? "40" : "00"); // every double 2.0
  StoreRegistry("\"Params\"=hex:" + hex + "\n");
  Load();
  for (int t = 0; t < FractalTypeCount; t++) {
    EXPECT_EQ(settings.Params[t].re, 2.0);
    EXPECT_EQ(settings.Params[t].im, 2.0);
  }

  // Cutting three characters removes the first "00,". The previous load left 2.0 everywhere, so
  // finding the table's defaults shows that a short value resets the whole array, not only the
  // incomplete last number.
  StoreRegistry("\"Params\"=hex:" + hex.substr(3) + "\n"); // 127 bytes
  Load();
  for (int t = 0; t < FractalTypeCount; t++) {
    EXPECT_EQ(settings.Params[t].re, fractalTypeTable[t].defaultRe) << t;
    EXPECT_EQ(settings.Params[t].im, fractalTypeTable[t].defaultIm) << t;
  }
}

struct RememberedPaletteCase {
  const char *name;
  const char *contents; // null: the file does not exist
  bool loads;
  friend void PrintTo(const RememberedPaletteCase &c, std::ostream *os) { *os << c.name; }
};

class RememberedPaletteTest : public SettingsTest,
                              public ::testing::WithParamInterface<RememberedPaletteCase> {};

TEST_P(RememberedPaletteTest, LoadsQuietlyOrWarnsAndIsForgotten)
{
  std::string path = folder.File("last.kvp");
  if (GetParam().contents)
    WriteWholeFile(path, GetParam().contents);
  // The path is stored even when no palette file was written, which is how the null case produces
  // a remembered file that is gone.
  StoreRegistry("\"palette\"=\"" + path + "\"\n");
  Load();
  EXPECT_TRUE(shownBoxes.empty()) << "never an error box at start";
  if (GetParam().loads) {
    EXPECT_STREQ(settings.palette, path.c_str());
    EXPECT_EQ(palette.count, 2u);
    EXPECT_TRUE(posted.empty());
  } else {
    // A palette that fails to load is dropped completely: the path is cleared, the default colours
    // are in place and one message goes to the window given to Load.
    EXPECT_STREQ(settings.palette, "");
    EXPECT_EQ(palette.count, 256u);
    EXPECT_EQ(std::memcmp(palette.entries, defaultPalette, sizeof palette.entries), 0);
    // Has to be an ASSERT, since the lines below index the first element.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].window, testWindow);
    EXPECT_EQ(posted[0].message, 1283u);
  }

  // Load only clears the path in memory. The stored line disappears with this save, so the next
  // start will not warn about the same file again.
  ASSERT_TRUE(SaveSettings(currentView));
  std::string saved = ReadWholeFile(registryPath);
  EXPECT_EQ(saved.find("\"palette\"") != std::string::npos, GetParam().loads)
      << "a forgotten palette is deleted at the next save";
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, RememberedPaletteTest,
    ::testing::Values(RememberedPaletteCase{"Loads", "KVPA 0 0 0 255 255 255", true},
                      RememberedPaletteCase{"Missing", nullptr, false},
                      RememberedPaletteCase{"WrongCount", "KVPB\1\0\0\0\1\0\0\0abc", false},
                      RememberedPaletteCase{"Damaged", "KVPA 1 2 3", false}),
    [](const auto &info) { return std::string(info.param.name); });

// An empty string or a value of another registry type counts as no remembered palette, so unlike a
// path that fails to load it causes no warning.
TEST_F(SettingsTest, PaletteValueOfOtherTypeOrEmptyIsNotLoaded)
{
  for (const char *line : {"\"palette\"=\"\"", "\"palette\"=hex:41,42,00", "\"palette\"=dword:00000041"}) {
    StoreRegistry(std::string(line) + "\n");
    // Starts each round with an empty path, so one found after Load can only come from the line
    // under test.
    settings.palette[0] = '\0';
    Load();
    EXPECT_STREQ(settings.palette, "") << line;
    EXPECT_TRUE(posted.empty()) << line;
  }
}

TEST_F(SettingsTest, APathOfFewerThanTwoCharactersIsDeleted)
{
  StoreRegistry("\"palette\"=\"/somewhere/else.kvp\"\n" + DefaultValues);
  Load(); // the palette is missing: forgotten
  // The first round removes the stored path; the second shows that a single character is treated
  // like an empty path and adds no line.
  for (const char *path : {"", "x"}) {
    std::snprintf(settings.palette, sizeof settings.palette, "%s", path);
    ASSERT_TRUE(SaveSettings(currentView));
    EXPECT_EQ(ReadWholeFile(registryPath), std::string("REGEDIT4\n\n") + KeyLine + DefaultValues + "\n")
        << "path \"" << path << "\"";
  }
  // Two characters are the shortest path that is stored. The test creates no file of that name, so
  // saving does not depend on the palette being there.
  std::snprintf(settings.palette, sizeof settings.palette, "%s", "xy");
  ASSERT_TRUE(SaveSettings(currentView));
  EXPECT_NE(ReadWholeFile(registryPath).find("\"palette\"=\"xy\"\n"), std::string::npos);
}

TEST_F(SettingsTest, APathTheRegistryCannotKeepLeavesNoOlderPathBehind)
{
  StoreRegistry("\"palette\"=\"/older/choice.kvp\"\n");
  Load();
  // A value occupies one line of the file, so a path containing a newline has no place in it. The
  // save still succeeds and leaves the palette out, rather than keeping the older path, which the
  // user has since replaced.
  std::snprintf(settings.palette, sizeof settings.palette, "%s", "/new\nline.kvp");
  ASSERT_TRUE(SaveSettings(currentView));
  EXPECT_EQ(ReadWholeFile(registryPath).find("\"palette\""), std::string::npos);
}

// A registry file of 10 000 keys, the program's first or last, with comments:
// every key and comment comes through a start and an exit, and the stored
// values are read wherever the key is.
TEST_F(SettingsTest, ALargeRegistryFileKeepsEveryKeyThroughAStartAndAnExit)
{
  std::string others;
  // 9999 foreign keys plus the program's own make 10 000. Each has a comment and a dword padded to
  // eight digits, so a loss of any kind shows up in the search for the whole block.
  for (int k = 0; k < 9999; k++)
    others += "[HKEY_LOCAL_MACHINE\\Software\\Other\\Key" + std::to_string(k) + "]\n; note " +
              std::to_string(k) + "\n\"Value\"=dword:" + std::string(8 - std::to_string(k % 10).size(), '0') +
              std::to_string(k % 10) + "\n\n";
  const std::string ours = std::string(KeyLine) + "; kept by hand\n\"MaxIter\"=dword:00000064\n\n";
  for (bool oursFirst : {true, false}) {
    SCOPED_TRACE(oursFirst ? "the program's key first" : "the program's key last");
    const std::string before = "REGEDIT4\n\n" + (oursFirst ? ours + others : others + ours);
    WriteWholeFile(registryPath, before);
    Load();
    ASSERT_TRUE(settings.loaded);
    EXPECT_EQ(currentView.maxIter, 100u);
    // One real change on top of the values missing from the file, so the save both appends
    // defaults and writes a changed value.
    settings.Beep = 0;
    ASSERT_TRUE(SaveSettings(currentView));
    const std::string after = ReadWholeFile(registryPath);
    EXPECT_NE(after.find(others), std::string::npos) << "every other key, value and comment";
    // MaxIter is already present and keeps its place under the comment; the missing values follow
    // it, beginning with Options.
    const std::string oursAfter = std::string(KeyLine) + "; kept by hand\n\"MaxIter\"=dword:00000064\n" +
                                  "\"Options\"=hex:01\n";
    EXPECT_NE(after.find(oursAfter), std::string::npos) << "the comment and the value in their places";
    EXPECT_NE(after.find("\"Beep\"=hex:00\n"), std::string::npos);
    // The file may grow only by the fourteen lines it lacked: the default text without MaxIter,
    // and with Beep's line swapped for one of equal length. A lost, doubled or reformatted line
    // anywhere would change the sum.
    EXPECT_EQ(after.size(), before.size() + DefaultValues.size() - std::string("\"MaxIter\"=dword:000000ff\n").size() -
                                std::string("\"Beep\"=hex:01\n").size() + std::string("\"Beep\"=hex:00\n").size());
  }
}

TEST_F(SettingsTest, ARegistryFileTooLargeToReadIsRefusedAndReported)
{
  WriteWholeFile(registryPath, "REGEDIT4\n\n");
  // Extends the file with zero bytes to 67,108,865, one more than 64 MiB. The valid header written
  // first leaves the size as the reason for the refusal.
  ASSERT_EQ(truncate(registryPath.c_str(), (64 << 20) + 1), 0);
  Load();
  EXPECT_FALSE(settings.loaded);
  EXPECT_EQ(currentView.maxIter, 255u);
  // The failed load is remembered, so the save is refused and its message repeats the error from
  // the start, here the system's text for EFBIG.
  EXPECT_FALSE(SaveSettings(currentView));
  EXPECT_EQ(std::string(SettingsSaveFailure()),
            "the settings were not saved to " + registryPath + ": it could not be read at start: " +
                std::strerror(EFBIG));
  EXPECT_EQ(std::filesystem::file_size(registryPath), (64u << 20) + 1) << "left as it was";
}

// Only what a run changed is written, into the file as it is at the exit:
// what another copy saved meanwhile stays unless this run changed it too.
TEST_F(SettingsTest, ASaveWritesOnlyTheValuesThisRunChanged)
{
  StoreRegistry(DefaultValues);
  Load();
  // MaxIter is changed by this run alone. ssDelay is changed by both copies, to 9 here and to 20
  // (hexadecimal 14) in the other, so it shows who wins.
  currentView.maxIter = 1000;
  settings.ssDelay = 9;
  // Another copy, started at the same time, saved first.
  std::string other = DefaultValues;
  // The searched text must be present: with no match, find returns npos and replace throws
  // std::out_of_range.
  auto replace = [&other](const std::string &from, const std::string &to) {
    other.replace(other.find(from), from.size(), to);
  };
  replace("\"Beep\"=hex:01", "\"Beep\"=hex:00");
  replace("\"ssDelay\"=dword:00000002", "\"ssDelay\"=dword:00000014");
  StoreRegistry(other);
  ASSERT_TRUE(SaveSettings(currentView));
  std::string expected = other;
  // 24 is the length of the line being replaced, without its newline. The other copy's Beep stays,
  // this run's MaxIter is added, and for ssDelay the later save wins with 9.
  expected.replace(expected.find("\"MaxIter\"=dword:000000ff"), 24, "\"MaxIter\"=dword:000003e8");
  expected.replace(expected.find("\"ssDelay\"=dword:00000014"), 24, "\"ssDelay\"=dword:00000009");
  EXPECT_EQ(ReadWholeFile(registryPath), std::string("REGEDIT4\n\n") + KeyLine + expected + "\n");
  EXPECT_STREQ(SettingsSaveFailure(), "");

  // Nothing changed since: the file is not written at all.
  StoreRegistry(other + "; by hand\n");
  ASSERT_TRUE(SaveSettings(currentView));
  EXPECT_EQ(ReadWholeFile(registryPath), std::string("REGEDIT4\n\n") + KeyLine + other + "; by hand\n");
}

// Two real copies of the program's settings code, in two processes, each
// changing its own value and saving while the other runs: both changes stay.
TEST_F(SettingsTest, TwoCopiesChangingDifferentValuesBothKeepTheirChanges)
{
  StoreRegistry(DefaultValues);
  // The child reports on ready that it has loaded, and the parent reports on go that it has saved.
  // Both pipes must exist before fork so that the two processes share them.
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The stored values name no palette, so there is no warning to post and the child can do
    // without a window and a callback.
    LoadSettings(nullptr, nullptr, currentView);
    char byte = 1;
    (void)!write(ready[1], &byte, 1);
    (void)!read(go[0], &byte, 1);
    // Reached only after the parent's save, because the read above blocks until go is written. The
    // child thus saves with values loaded before that save, and must not put back the old
    // QuickZoom.
    settings.ccDelay = 250;
    // _exit ends the child without running the destructors and exit handlers it inherited from the
    // test program. The exit code carries the result of the save to waitpid.
    _exit(SaveSettings(currentView) ? 0 : 1);
  }
  Load();
  char byte = 0;
  // Waits until the child has loaded, so that neither copy can see the other's change at load
  // time.
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the other copy has loaded";
  settings.QuickZoom = 0;
  ASSERT_TRUE(SaveSettings(currentView));
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], go[0], go[1]})
    close(fd);

  // Reads the file afresh: this process still holds ccDelay 100 in memory, so 250 can only come
  // from the child's save.
  Load();
  EXPECT_EQ(settings.QuickZoom, 0) << "this copy's change";
  EXPECT_EQ(settings.ccDelay, 250u) << "the other copy's change";
}

TEST_F(SettingsTest, AFailedSaveSaysWhy)
{
  StoreRegistry(DefaultValues);
  Load();
  // Without a change the save would have nothing to write and would succeed before reaching the
  // injected fault.
  settings.Beep = 0;
  fileFaults.failReplace = 1;
  EXPECT_FALSE(SaveSettings(currentView));
  fileFaults = {};
  // rfind with position 0 tests for a prefix. The rest of the message is the system's reason,
  // which is left open.
  EXPECT_EQ(std::string(SettingsSaveFailure()).rfind("the settings were not saved to " + registryPath +
                                                         ": it could not be written: ", 0), 0u)
      << SettingsSaveFailure();
  EXPECT_EQ(ReadWholeFile(registryPath), std::string("REGEDIT4\n\n") + KeyLine + DefaultValues);
}

// A FIFO where the registry file or the remembered palette should be is
// refused at once: defaults, or the default palette with the warning.
TEST_F(SettingsTest, FifosAreRefusedInsteadOfWaitedOn)
{
  // Opening a FIFO for reading normally blocks until a writer appears, and here none ever does, so
  // a plain open would hang the test.
  const std::string fifo = folder.File("fifo.kvp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  StoreRegistry("\"palette\"=\"" + fifo + "\"\n\"MaxIter\"=dword:00000064\n");
  Load();
  // The refused palette does not spoil the load: the other value in the same file is still taken.
  EXPECT_EQ(currentView.maxIter, 100u);
  EXPECT_STREQ(settings.palette, "");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, WM_PALETTE_WARNING);

  std::filesystem::remove(registryPath);
  ASSERT_EQ(mkfifo(registryPath.c_str(), 0600), 0);
  // currentView is kept on purpose, with maxIter still 100, so the 255 below shows that the
  // defaults were applied again.
  settings = {};
  Load();
  EXPECT_FALSE(settings.loaded);
  EXPECT_EQ(currentView.maxIter, 255u);
}

TEST_F(SettingsTest, SettingsNeverLoadedAreNotSaved)
{
  StoreRegistry("\"MaxIter\"=dword:00000064\n");
  const std::string before = ReadWholeFile(registryPath);
  // Fills in usable values without reading the file. Saving them would replace stored settings
  // that this run has never seen, so the save is refused.
  SetDefaultSettings(currentView);
  EXPECT_FALSE(SaveSettings(currentView));
  EXPECT_EQ(ReadWholeFile(registryPath), before);

  // The refusal depends on the missing load, not on the file: with nothing there to overwrite, the
  // save still creates nothing.
  std::filesystem::remove(registryPath);
  EXPECT_FALSE(SaveSettings(currentView));
  EXPECT_FALSE(std::filesystem::exists(registryPath));
}

TEST_F(SettingsTest, AnUnreadableRegistryGivesDefaultsAndIsNotSavedOver)
{
  // A directory in the file's place cannot be read as a file whatever the permissions, so the test
  // also works when run as root.
  std::filesystem::create_directory(registryPath);
  currentView.maxIter = 5;
  Load();
  EXPECT_FALSE(settings.loaded);
  EXPECT_EQ(currentView.maxIter, 255u);
  EXPECT_EQ(settings.ccDelay, 100u);
  EXPECT_FALSE(SaveSettings(currentView));
  EXPECT_TRUE(std::filesystem::is_directory(registryPath));
}

TEST_F(SettingsTest, ADamagedRegistryFileGivesDefaultsAndStaysUntilSaved)
{
  const std::string damaged = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]\n\"MaxIter\"=dword:0000";
  // Completes the MaxIter line to 0000zz, which is not a hexadecimal number. The ccDelay bytes
  // would spell 10, a permitted delay, but are stored as binary instead of a dword.
  WriteWholeFile(registryPath, damaged + "zz\n\"ccDelay\"=hex:0a,00,00,00\n");
  Load();
  // The file itself could be read, so the load counts and saving stays allowed, unlike with an
  // unreadable file. Loading alone repairs nothing.
  EXPECT_TRUE(settings.loaded);
  EXPECT_EQ(currentView.maxIter, 255u);
  EXPECT_EQ(settings.ccDelay, 100u);
  EXPECT_EQ(ReadWholeFile(registryPath), damaged + "zz\n\"ccDelay\"=hex:0a,00,00,00\n");
  // The run changed nothing, but values that were rejected at load are written back as defaults.
  // The binary ccDelay is replaced, not joined by a second entry.
  ASSERT_TRUE(SaveSettings(currentView));
  const std::string saved = ReadWholeFile(registryPath);
  EXPECT_NE(saved.find("\"MaxIter\"=dword:000000ff\n"), std::string::npos);
  EXPECT_NE(saved.find("\"ccDelay\"=dword:00000064\n"), std::string::npos);
  EXPECT_EQ(saved.find("hex:0a,00,00,00"), std::string::npos);
}

} // namespace
