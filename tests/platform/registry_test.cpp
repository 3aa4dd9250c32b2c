/*
 * Exercises a registry kept as a text file in REGEDIT4 form, from opening a key through setting,
 * querying, enumerating and deleting values to the save on close. The fixture points
 * KOVRA_REGISTRY at a file in its own folder, so tests can prepare the bytes and compare them
 * afterwards. Changes reach the file when the last open key closes, which is why the checks on its
 * contents come after RegistryCloseKey. The shared fileFaults makes a chosen read, write, close or
 * replace fail.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const Key = "Software\\Pramble\\Kovra";

// The mask can only be read by setting it, so it is replaced with 022 for a moment and put back at
// once.
mode_t CurrentUmask()
{
  const mode_t mask = umask(022);
  umask(mask);
  return mask;
}

// GoogleTest builds a new fixture object for each test, so folder and path are not carried over.
// The environment and fileFaults belong to the process and have to be reset by hand.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    fileFaults = {};
    path = folder.File("registry.reg");
    setenv("KOVRA_REGISTRY", path.c_str(), 1);
  }
  void TearDown() override
  {
    fileFaults = {};
    unsetenv("KOVRA_REGISTRY");
  }

  RegistryKey Open()
  {
    RegistryKey key = nullptr;
    EXPECT_TRUE(RegistryCreateKey(Key, "Options", &key));
    return key;
  }

  // The stored value as type and bytes; type 0 when the query fails.
  std::pair<uint32_t, std::string> Query(RegistryKey key, const char *name)
  {
    uint8_t data[MaxRegistryData];
    // The size goes in as the room in data and comes back as the length of the value, so the
    // string built from it keeps embedded and trailing zero bytes.
    uint32_t type = 0, size = sizeof data;
    if (!RegistryQueryValue(key, name, &type, data, &size))
      return {0, ""};
    return {type, std::string(reinterpret_cast<char *>(data), size)};
  }

  void StoreSample()
  {
    RegistryKey key = Open();
    const char text[] = "a \"quoted\" C:\\path";
    // Least significant byte first: ff 00 00 00 is 255, which the file shows as dword:000000ff.
    const uint8_t number[4] = {0xff, 0, 0, 0};
    const uint8_t bytes[2] = {0x01, 0x28};
    // The size of a string includes its terminator: 18 characters and a zero make the 19 that the
    // tests expect back.
    EXPECT_TRUE(RegistrySetValue(key, "text", REG_SZ, text, sizeof text));
    EXPECT_TRUE(RegistrySetValue(key, "number", REG_DWORD, number, 4));
    EXPECT_TRUE(RegistrySetValue(key, "bytes", REG_BINARY, bytes, 2));
    EXPECT_TRUE(RegistryCloseKey(key));
  }

  TempFolder folder;
  std::string path;
};

// The exact bytes a save of StoreSample gives, with the values in the order they were set. Quotes
// and backslashes inside a string are escaped, its terminator is left out, and a blank line closes
// the section.
const char SampleFile[] = "REGEDIT4\n"
                          "\n"
                          "[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]\n"
                          "\"text\"=\"a \\\"quoted\\\" C:\\\\path\"\n"
                          "\"number\"=dword:000000ff\n"
                          "\"bytes\"=hex:01,28\n"
                          "\n";

TEST_F(RegistryTest, WritesTheExportFormatAndReadsItBack)
{
  StoreSample();
  EXPECT_EQ(ReadWholeFile(path), SampleFile);

  RegistryKey key = Open();
  EXPECT_EQ(Query(key, "text"), std::make_pair(REG_SZ, std::string("a \"quoted\" C:\\path", 19)));
  EXPECT_EQ(Query(key, "NUMBER"), std::make_pair(REG_DWORD, std::string("\xff\0\0\0", 4)))
      << "names compare without regard to case";
  EXPECT_EQ(Query(key, "bytes"), std::make_pair(REG_BINARY, std::string("\x01\x28", 2)));
  EXPECT_EQ(Query(key, "missing").first, 0u);
  EXPECT_TRUE(RegistryCloseKey(key));
  EXPECT_EQ(ReadWholeFile(path), SampleFile) << "reading alone does not rewrite the file";
}

TEST_F(RegistryTest, EnumeratesTheValuesInTheOrderOfTheFile)
{
  StoreSample();
  RegistryKey key = Open();
  std::vector<std::pair<std::string, uint32_t>> seen;
  char name[MaxRegistryNameChars];
  uint8_t data[MaxRegistryData];
  uint32_t type = 0, size = sizeof data;
  // The size must be set back to the full room before each call, since the previous call left the
  // length of its value there. The loop ends at the first index without a value.
  for (uint32_t i = 0; RegistryEnumValue(key, i, name, &type, data, &size); i++, size = sizeof data)
    seen.emplace_back(name, size);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, uint32_t>>{{"text", 19}, {"number", 4}, {"bytes", 2}}));
  RegistryCloseKey(key);
}

TEST_F(RegistryTest, QueryReportsTypeAndSizeWhenTheRoomIsTooSmall)
{
  StoreSample();
  RegistryKey key = Open();
  uint8_t data[1] = {0x55};
  // One byte of room for a four-byte value: the call fails, yet type and size are filled in, so a
  // caller can learn how much room to bring.
  uint32_t type = 0, size = 1;
  EXPECT_FALSE(RegistryQueryValue(key, "number", &type, data, &size));
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(data[0], 0x55) << "data untouched";
  RegistryCloseKey(key);
}

TEST_F(RegistryTest, DeletesAndReplacesValues)
{
  StoreSample();
  RegistryKey key = Open();
  EXPECT_TRUE(RegistryDeleteValue(key, "text"));
  EXPECT_FALSE(RegistryDeleteValue(key, "text"));
  const uint8_t three[3] = {7, 8, 9};
  EXPECT_TRUE(RegistrySetValue(key, "bytes", REG_BINARY, three, 3));
  EXPECT_TRUE(RegistryCloseKey(key));
  EXPECT_EQ(ReadWholeFile(path), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]\n"
                                 "\"number\"=dword:000000ff\n\"bytes\"=hex:07,08,09\n\n");
}

TEST_F(RegistryTest, RefusesValuesTheFileCouldNotKeep)
{
  // Each call breaks one rule: a string holds a line feed, a string lacks its terminator, a
  // REG_DWORD is not 4 bytes long, the data is one byte over MaxRegistryData, or the type is 7,
  // which is not accepted. A refused value must not count as a change, or the close would create
  // the file.
  RegistryKey key = Open();
  const char newline[] = "two\nlines";
  const char unterminated[3] = {'a', 'b', 'c'};
  const uint8_t shortNumber[2] = {1, 2};
  static uint8_t tooLarge[MaxRegistryData + 1];
  EXPECT_FALSE(RegistrySetValue(key, "s", REG_SZ, newline, sizeof newline));
  EXPECT_FALSE(RegistrySetValue(key, "s", REG_SZ, unterminated, 3));
  EXPECT_FALSE(RegistrySetValue(key, "d", REG_DWORD, shortNumber, 2));
  EXPECT_FALSE(RegistrySetValue(key, "b", REG_BINARY, tooLarge, sizeof tooLarge));
  EXPECT_FALSE(RegistrySetValue(key, "x", 7, shortNumber, 2));
  EXPECT_TRUE(RegistryCloseKey(key));
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";
}

// Damaged or foreign files: what parses is kept, the rest reads as missing,
// and opening and reading leave the file as it is.
struct DamagedCase {
  const char *name;
  const char *contents;
  const char *goodValue; // a value that must still be there, or null
  friend void PrintTo(const DamagedCase &c, std::ostream *os) { *os << c.name; }
};

class DamagedRegistryTest : public RegistryTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedRegistryTest, ReadsAsMissingValuesAndIsLeftAlone)
{
  const DamagedCase &c = GetParam();
  std::string contents(c.contents);
  WriteWholeFile(path, contents);
  RegistryKey key = Open();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(Query(key, "bad").first, 0u);
  if (c.goodValue) {
    // The good value is 4 wherever it is expected, stored as 04 00 00 00. DwordTooLong spells it
    // dword:4, so fewer than eight digits are accepted while the nine of "bad" are not.
    EXPECT_EQ(Query(key, c.goodValue), std::make_pair(REG_DWORD, std::string("\x04\0\0\0", 4)));
  }
  EXPECT_TRUE(RegistryCloseKey(key));
  EXPECT_EQ(ReadWholeFile(path), contents);
}

// A macro rather than a constant, so that it joins with the string literals beside it.
#define KEY_LINE "[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]\n"
// A null goodValue marks files from which no value is expected, such as an empty one, one with
// another header, or one whose value stands before any section line. In Garbage the good value
// follows broken lines and must survive, while the dword after [unclosed must not count for the
// key, although its own line is well formed.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRegistryTest,
    ::testing::Values(
        DamagedCase{"Empty", "", nullptr},
        DamagedCase{"ForeignHeader", "Windows Registry Editor Version 5.00\n\n" KEY_LINE
                                     "\"good\"=dword:00000004\n\"bad\"=dword:1\n", nullptr},
        DamagedCase{"Binary", "\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\n\n", nullptr},
        DamagedCase{"TruncatedHex", "REGEDIT4\n\n" KEY_LINE "\"good\"=dword:00000004\n\"bad\"=hex:01,", "good"},
        DamagedCase{"OddHexDigit", "REGEDIT4\n\n" KEY_LINE "\"bad\"=hex:0\n\"good\"=dword:00000004\n", "good"},
        DamagedCase{"DwordTooLong", "REGEDIT4\n\n" KEY_LINE "\"bad\"=dword:123456789\n\"good\"=dword:4\n", "good"},
        DamagedCase{"OpenString", "REGEDIT4\n\n" KEY_LINE "\"bad\"=\"no end\n\"good\"=dword:00000004\n", "good"},
        DamagedCase{"BadEscape", "REGEDIT4\n\n" KEY_LINE "\"bad\"=\"\\q\"\n\"good\"=dword:00000004\n", "good"},
        DamagedCase{"UnknownType", "REGEDIT4\n\n" KEY_LINE "\"bad\"=hex(2):41,00\n\"good\"=dword:00000004\n", "good"},
        DamagedCase{"NoSection", "REGEDIT4\n\"bad\"=dword:00000001\n", nullptr},
        DamagedCase{"Garbage", "REGEDIT4\n\n" KEY_LINE "}{\n\"bad\"\n=\n\"good\"=dword:00000004\n[unclosed\n\"bad\"=dword:1\n", "good"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegistryTest, ReadsContinuedHexLinesAndCrLfLineEnds)
{
  // The backslash at the end of the hex line joins it to the next, whose leading blanks are
  // skipped, so the two lines give one value of 4 bytes. The carriage returns must not end up in
  // the data.
  WriteWholeFile(path, "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra]\r\n"
                       "\"bytes\"=hex:01,02,\\\r\n  03,04\r\n\"text\"=\"x\"\r\n");
  RegistryKey key = Open();
  EXPECT_EQ(Query(key, "bytes"), std::make_pair(REG_BINARY, std::string("\x01\x02\x03\x04", 4)));
  EXPECT_EQ(Query(key, "text"), std::make_pair(REG_SZ, std::string("x\0", 2)));
  RegistryCloseKey(key);
}

TEST_F(RegistryTest, OtherKeysSurviveASave)
{
  WriteWholeFile(path, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"kept\"=hex:2a\n\n");
  RegistryKey key = Open();
  const uint8_t one = 1;
  RegistrySetValue(key, "Beep", REG_BINARY, &one, 1);
  EXPECT_TRUE(RegistryCloseKey(key));
  EXPECT_EQ(ReadWholeFile(path), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"kept\"=hex:2a\n\n" KEY_LINE
                                 "\"Beep\"=hex:01\n\n");
}

// A rewrite keeps what it does not change: other keys and values, comments,
// lines and sections it cannot read, each in its place.
TEST_F(RegistryTest, ARewriteKeepsCommentsAndLinesItCannotRead)
{
  const std::string before = "REGEDIT4\n"
                             "; written by hand\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                             "\"kept\"=hex:2a\n"
                             "\"path\"=hex(2):41,00\n"
                             "\n"
                             "[-HKEY_LOCAL_MACHINE\\Software\\Gone]\n"
                             "\n" KEY_LINE
                             "; the limit\n"
                             "\"number\"=dword:00000001\n"
                             "\"bad\"=hex:0\n";
  WriteWholeFile(path, before);
  RegistryKey key = Open();
  const uint8_t two[4] = {2, 0, 0, 0};
  ASSERT_TRUE(RegistrySetValue(key, "number", REG_DWORD, two, 4));
  const uint8_t one = 1;
  ASSERT_TRUE(RegistrySetValue(key, "Beep", REG_BINARY, &one, 1));
  ASSERT_TRUE(RegistryCloseKey(key));
  // Apart from the changed number and the new Beep, only blank lines differ: the save puts one
  // after REGEDIT4 and one after each section, so the one that followed the first comment now
  // stands before it. A new value goes to the end of its section, here after the unreadable "bad"
  // line.
  const std::string written = "REGEDIT4\n\n"
                              "; written by hand\n"
                              "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                              "\"kept\"=hex:2a\n"
                              "\"path\"=hex(2):41,00\n"
                              "\n"
                              "[-HKEY_LOCAL_MACHINE\\Software\\Gone]\n"
                              "\n" KEY_LINE
                              "; the limit\n"
                              "\"number\"=dword:00000002\n"
                              "\"bad\"=hex:0\n"
                              "\"Beep\"=hex:01\n"
                              "\n";
  EXPECT_EQ(ReadWholeFile(path), written);

  // Written again unchanged: the same bytes.
  key = Open();
  // Setting the value it already has and saving again shows that the layout has settled: blank
  // lines must not pile up from save to save.
  ASSERT_TRUE(RegistrySetValue(key, "Beep", REG_BINARY, &one, 1));
  ASSERT_TRUE(RegistryCloseKey(key));
  EXPECT_EQ(ReadWholeFile(path), written);
}

TEST_F(RegistryTest, AFileTooLargeToReadIsRefused)
{
  WriteWholeFile(path, "REGEDIT4\n\n");
  // Here truncate lengthens the file, to one byte over the limit, without the test having to write
  // all those bytes.
  ASSERT_EQ(truncate(path.c_str(), MaxRegistryFileSize + 1), 0);
  RegistryKey key;
  errno = 0;
  EXPECT_FALSE(RegistryCreateKey(Key, "Options", &key));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(std::filesystem::file_size(path), MaxRegistryFileSize + 1u);
}

TEST_F(RegistryTest, AnInterruptedSaveLeavesTheOldFileWhole)
{
  StoreSample();
  // The key is opened before the fault is set, and fileFaults is cleared in each round, so a
  // single step of the save is made to fail. The old contents must remain and the folder must hold
  // just that one file.
  for (int fault = 0; fault < 4; fault++) {
    RegistryKey key = Open();
    const uint8_t changed[4] = {1, 2, 3, 4};
    RegistrySetValue(key, "number", REG_DWORD, changed, 4);
    fileFaults = {};
    switch (fault) {
    case 0: fileFaults.failWrite = 1; break;
    case 1: fileFaults.shortWrite = 1; break;
    case 2: fileFaults.failClose = 1; break;
    case 3: fileFaults.failReplace = 1; break;
    }
    EXPECT_FALSE(RegistryCloseKey(key)) << "fault " << fault;
    EXPECT_EQ(ReadWholeFile(path), SampleFile) << "fault " << fault;
    EXPECT_EQ(FilesIn(folder.path), 1) << "no temporary file left, fault " << fault;
  }
  fileFaults = {};
  RegistryKey key = Open();
  // The failed close still let go of the key, so this open reads the file again instead of finding
  // the changed number in memory.
  EXPECT_EQ(Query(key, "number").second, std::string("\xff\0\0\0", 4)) << "the failed change is gone";
  RegistryCloseKey(key);
}

TEST_F(RegistryTest, KeysOpenTogetherShareOneWrite)
{
  RegistryKey first = Open();
  RegistryKey second = Open();
  EXPECT_EQ(first, second);
  const uint8_t one = 1;
  // Both opens gave the same handle, but each needs its own close. The first close returns true
  // although nothing has been written yet.
  RegistrySetValue(first, "a", REG_BINARY, &one, 1);
  EXPECT_TRUE(RegistryCloseKey(first));
  EXPECT_FALSE(std::filesystem::exists(path)) << "written when the last key closes";
  EXPECT_TRUE(RegistryCloseKey(second));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(RegistryTest, FindsItsFileThroughTheEnvironment)
{
  // The variable from SetUp has to go so that the path comes from XDG_CONFIG_HOME. Once that is
  // unset too, the path is built from HOME and .config.
  unsetenv("KOVRA_REGISTRY");
  setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
  char where[MaxPath];
  ASSERT_TRUE(RegistryFilePath(where, sizeof where));
  EXPECT_EQ(std::string(where), folder.File("config/kovra/registry.reg"));

  // The missing folders are made the user's alone; one that exists keeps its mode.
  ASSERT_EQ(mkdir(folder.File("config").c_str(), 0755), 0);
  StoreSample();
  EXPECT_EQ(ReadWholeFile(folder.File("config/kovra/registry.reg")), SampleFile);
  struct stat made = {}, kept = {};
  ASSERT_EQ(stat(folder.File("config/kovra").c_str(), &made), 0);
  ASSERT_EQ(stat(folder.File("config").c_str(), &kept), 0);
  EXPECT_EQ(made.st_mode & 07777, 0700u);
  // The mkdir call takes the umask out of the mode it is given, so the expected mode is reduced
  // the same way: with a umask of 027 the folder gets 0750.
  EXPECT_EQ(kept.st_mode & 07777, 0755u & ~CurrentUmask());

  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", folder.path.c_str(), 1);
  ASSERT_TRUE(RegistryFilePath(where, sizeof where));
  EXPECT_EQ(std::string(where), folder.File(".config/kovra/registry.reg"));
}

TEST_F(RegistryTest, AnUnreadableLocationFailsToOpen)
{
  std::filesystem::create_directory(path); // a folder where the file should be
  RegistryKey key;
  EXPECT_FALSE(RegistryCreateKey(Key, "Options", &key));
  EXPECT_EQ(key, nullptr);

  // A FIFO is refused at once rather than waited on.
  std::filesystem::remove(path);
  // Nothing has the FIFO open for writing, and an ordinary blocking open for reading would wait
  // until something did.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(RegistryCreateKey(Key, "Options", &key));
  EXPECT_EQ(key, nullptr);
}

// The reader takes the file in 4096-byte pieces; a read error at any of them,
// the first, one in the middle or the last, makes the open fail and leaves
// nothing behind: the next open reads the whole file again.
TEST_F(RegistryTest, AReadErrorAtAnyReadMakesOpeningFail)
{
  // Four values of 8 bytes fit in one piece. At 1000 bytes each, with two digits and a comma for a
  // byte, they come to about 12000 characters, which is two full pieces and a short third, so
  // there is a middle read to fail.
  for (uint32_t valueSize : {8u, 1000u}) {
    SCOPED_TRACE(valueSize);
    std::vector<uint8_t> bytes(valueSize);
    for (uint32_t i = 0; i < valueSize; i++)
      bytes[i] = static_cast<uint8_t>(i * 13);
    const char *names[] = {"one", "two", "three", "four"};
    RegistryKey key = Open();
    for (const char *name : names)
      ASSERT_TRUE(RegistrySetValue(key, name, REG_BINARY, bytes.data(), valueSize));
    ASSERT_TRUE(RegistryCloseKey(key));
    const std::string contents = ReadWholeFile(path);
    const std::string expected(reinterpret_cast<const char *>(bytes.data()), valueSize);
    // A short read ends the file, so the reads are the full pieces and one more.
    const uint32_t reads = static_cast<uint32_t>(contents.size() / 4096 + 1);
    ASSERT_EQ(reads, valueSize < 100 ? 1u : 3u) << "one file smaller, one larger than a piece";

    // One round more than there are reads: the last sets a fault that no read reaches, which shows
    // that the count is exact.
    for (uint32_t failing = 1; failing <= reads + 1; failing++) {
      SCOPED_TRACE(failing);
      fileFaults = {};
      fileFaults.failRead = failing;
      RegistryKey failed = nullptr;
      const bool opened = RegistryCreateKey(Key, "Options", &failed);
      // The counter is 0 once the fault has struck. It must be looked at before fileFaults is
      // cleared, because clearing makes it 0 as well.
      const bool fired = fileFaults.failRead == 0;
      fileFaults = {};
      if (failing <= reads) {
        EXPECT_TRUE(fired);
        EXPECT_FALSE(opened);
        EXPECT_EQ(failed, nullptr);
      } else {
        EXPECT_FALSE(fired) << "no read after the end of the file";
        EXPECT_TRUE(opened);
        RegistryCloseKey(failed);
      }
      EXPECT_EQ(ReadWholeFile(path), contents);
      // With the faults cleared, anything half read and kept from the failed open would show here
      // as missing or shortened values.
      key = Open();
      for (const char *name : names)
        EXPECT_EQ(Query(key, name), std::make_pair(REG_BINARY, expected)) << name;
      EXPECT_TRUE(RegistryCloseKey(key));
    }
    std::filesystem::remove(path);
  }
}

} // namespace

TEST_F(RegistryTest, AFailedWriteOfALargeFileEndsCleanly)
{
  // More text than the writer buffers at once: after the first failed write
  // the rest must still go nowhere, and the save report failure.
  RegistryKey key = Open();
  uint8_t bytes[1000];
  for (size_t i = 0; i < sizeof bytes; i++)
    bytes[i] = static_cast<uint8_t>(i);
  const char *names[] = {"one", "two", "three", "four"};
  for (const char *name : names)
    ASSERT_TRUE(RegistrySetValue(key, name, REG_BINARY, bytes, sizeof bytes));
  fileFaults.failWrite = 1;
  EXPECT_FALSE(RegistryCloseKey(key));
  fileFaults = {};
  // There was no file before this save, so a failed one must leave the folder empty.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(FilesIn(folder.path), 0) << "no temporary file left";
}
