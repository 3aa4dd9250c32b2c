/*
 * Exercises the file layer on real files in a temporary folder, first plain reading and writing,
 * then the replacement of a whole file. A replacement runs from BeginFileReplacement through
 * writes to its temporary file to FinishFileReplacement or AbandonFileReplacement, and the tests
 * look at the folder afterwards to see what is left. Errors that a real disk rarely gives are
 * provoked through the shared fileFaults counters, which have to be set just before the operation
 * they should hit.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_folder.h"

namespace {

// googletest builds a new fixture object for each test, so folder starts afresh, but fileFaults is
// global: a fault that was set and did not fire would otherwise strike in a later test.
class FilesTest : public ::testing::Test {
protected:
  void SetUp() override { fileFaults = {}; }
  void TearDown() override { fileFaults = {}; }
  TempFolder folder;
};

TEST_F(FilesTest, WritesReadsBackAndReportsAShortRead)
{
  std::string path = folder.File("data");
  File file;
  ASSERT_TRUE(CreateFileForWriting(path.c_str(), file));
  uint32_t moved;
  ASSERT_TRUE(WriteToFile(file, "abcdef", 6, &moved));
  EXPECT_EQ(moved, 6u);
  ASSERT_TRUE(CloseFile(file));

  ASSERT_TRUE(OpenFileForReading(path.c_str(), file));
  // Zeroed, so that the six bytes read in two pieces are followed by a null for the string
  // comparison.
  char buffer[16] = {};
  ASSERT_TRUE(ReadFromFile(file, buffer, 4, &moved));
  EXPECT_EQ(moved, 4u);
  // Ten bytes are asked for and two are left. That is a success with moved at 2, so a caller has
  // to compare moved with the amount it wanted.
  ASSERT_TRUE(ReadFromFile(file, buffer + 4, 10, &moved));
  EXPECT_EQ(moved, 2u) << "the end of the file comes first";
  EXPECT_STREQ(buffer, "abcdef");
  // The offset counts from the start of the file, so the next three bytes are c, d and e.
  ASSERT_TRUE(SeekFile(file, 2));
  ASSERT_TRUE(ReadFromFile(file, buffer, 3, &moved));
  EXPECT_EQ(std::string(buffer, 3), "cde");
  EXPECT_TRUE(CloseFile(file));

  // Creating again replaces the contents.
  ASSERT_TRUE(CreateFileForWriting(path.c_str(), file));
  // Shorter than the old text on purpose: a file that was not emptied on creation would read back
  // as "xbcdef".
  ASSERT_TRUE(WriteToFile(file, "x", 1, &moved));
  ASSERT_TRUE(CloseFile(file));
  EXPECT_EQ(ReadWholeFile(path), "x");
}

TEST_F(FilesTest, RefusesMissingFilesFoldersAndOverlongNames)
{
  File file;
  EXPECT_FALSE(OpenFileForReading(folder.File("missing").c_str(), file));
  EXPECT_FALSE(OpenFileForReading(folder.path.c_str(), file));
  // Neither a FIFO (which would wait for a writer) nor a device is a file.
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(OpenFileForReading(folder.File("fifo").c_str(), file));
  EXPECT_FALSE(OpenFileForReading("/dev/zero", file));
  // A refused open leaves no descriptor behind, even where the path itself could be opened, as
  // with the device.
  EXPECT_EQ(file.descriptor, -1);
  std::filesystem::remove(folder.File("fifo"));
  EXPECT_FALSE(CreateFileForWriting(folder.File("no/such/folder").c_str(), file));

  // Fills the path to at least MaxPath characters however long the temporary folder's own path is;
  // the assertion below confirms it.
  std::string longName = folder.File(std::string(MaxPath - folder.path.size(), 'n'));
  ASSERT_GE(longName.size(), static_cast<size_t>(MaxPath));
  EXPECT_FALSE(CreateFileForWriting(longName.c_str(), file));
  // MaxPath - 1 characters and the terminating null take exactly MaxPath bytes, which must still
  // be accepted.
  std::string fitting = longName.substr(0, MaxPath - 1);
  EXPECT_TRUE(CreateFileForWriting(fitting.c_str(), file));
  EXPECT_TRUE(CloseFile(file));
}

TEST_F(FilesTest, InjectedFaultsHitTheCountedOperation)
{
  File file;
  ASSERT_TRUE(CreateFileForWriting(folder.File("f").c_str(), file));
  uint32_t moved;
  // The counter says which write from here on fails: with 2, "ab" passes, "cd" fails and "ef"
  // passes again.
  fileFaults.failWrite = 2;
  EXPECT_TRUE(WriteToFile(file, "ab", 2, &moved));
  EXPECT_FALSE(WriteToFile(file, "cd", 2, &moved));
  EXPECT_TRUE(WriteToFile(file, "ef", 2, &moved)) << "a fault fires once";

  // A short write still returns true. Only moved tells that just the g of "gh" reached the file,
  // so callers must check both.
  fileFaults.shortWrite = 1;
  EXPECT_TRUE(WriteToFile(file, "gh", 2, &moved));
  EXPECT_EQ(moved, 1u);

  fileFaults.failClose = 1;
  EXPECT_FALSE(CloseFile(file));
  EXPECT_EQ(file.descriptor, -1) << "closed all the same";
  // "ab", nothing of the failed "cd", then "ef" and the single g of the short write.
  EXPECT_EQ(ReadWholeFile(folder.File("f")), "abefg");

  ASSERT_TRUE(OpenFileForReading(folder.File("f").c_str(), file));
  // A failed read does not close the file; that stays with the caller, as the next close shows.
  fileFaults.failRead = 1;
  char buffer[4];
  EXPECT_FALSE(ReadFromFile(file, buffer, 4, &moved));
  EXPECT_TRUE(CloseFile(file));
}

enum class ReplacementEnd { Finish, Abandon, CloseFails, ReplaceFails };

struct ReplacementCase {
  const char *name;
  ReplacementEnd end;
  bool replaced;
  // Without this googletest would print the struct as raw bytes, pointer values included.
  friend void PrintTo(const ReplacementCase &c, std::ostream *os) { *os << c.name; }
};

// FilesTest is a plain fixture, so the parameter is added through WithParamInterface to reuse its
// folder and its resetting of faults.
class FileReplacementTest : public FilesTest,
                            public ::testing::WithParamInterface<ReplacementCase> {};

TEST_P(FileReplacementTest, TargetChangesOnlyWhenFinishedAndNoTemporaryStays)
{
  const ReplacementCase &c = GetParam();
  std::string target = folder.File("target");
  WriteWholeFile(target, "old contents");

  FileReplacement replacement;
  ASSERT_TRUE(BeginFileReplacement(target.c_str(), replacement));
  uint32_t moved;
  ASSERT_TRUE(WriteToFile(replacement.file, "new", 3, &moved));
  EXPECT_EQ(ReadWholeFile(target), "old contents") << "untouched while written";

  // FinishFileReplacement returns false for a failed close and for a failed swap alike; this flag
  // is what tells the two apart.
  bool closeFailed = false;
  switch (c.end) {
  case ReplacementEnd::Finish:
    EXPECT_TRUE(FinishFileReplacement(replacement, &closeFailed));
    break;
  case ReplacementEnd::Abandon:
    AbandonFileReplacement(replacement);
    break;
  case ReplacementEnd::CloseFails:
    // Set after BeginFileReplacement and the write, so the first close it can hit is the one made
    // while finishing.
    fileFaults.failClose = 1;
    EXPECT_FALSE(FinishFileReplacement(replacement, &closeFailed));
    EXPECT_TRUE(closeFailed);
    break;
  case ReplacementEnd::ReplaceFails:
    fileFaults.failReplace = 1;
    EXPECT_FALSE(FinishFileReplacement(replacement, &closeFailed));
    EXPECT_FALSE(closeFailed);
    break;
  }
  EXPECT_EQ(ReadWholeFile(target), c.replaced ? "new" : "old contents");
  // The temporary file is made in the target's own folder, so one that was not removed would raise
  // the count to 2.
  EXPECT_EQ(FilesIn(folder.path), 1) << "only the target is left";
}

INSTANTIATE_TEST_SUITE_P(Ends, FileReplacementTest,
                         ::testing::Values(ReplacementCase{"Finish", ReplacementEnd::Finish, true},
                                           ReplacementCase{"Abandon", ReplacementEnd::Abandon, false},
                                           ReplacementCase{"CloseFails", ReplacementEnd::CloseFails, false},
                                           ReplacementCase{"ReplaceFails", ReplacementEnd::ReplaceFails, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FilesTest, ReplacementCreatesAMissingTargetAndRefusesAFolder)
{
  FileReplacement replacement;
  std::string target = folder.File("fresh");
  ASSERT_TRUE(BeginFileReplacement(target.c_str(), replacement));
  // Nothing was written, yet finishing creates the target. Null is accepted by callers that do not
  // need to know whether the close failed.
  EXPECT_TRUE(FinishFileReplacement(replacement, nullptr));
  EXPECT_TRUE(std::filesystem::exists(target));

  std::filesystem::create_directory(folder.File("sub"));
  EXPECT_FALSE(BeginFileReplacement(folder.File("sub").c_str(), replacement));
  EXPECT_FALSE(BeginFileReplacement(folder.File("missing/x").c_str(), replacement));
  // The file "fresh" and the folder "sub"; the two refused replacements added nothing.
  EXPECT_EQ(FilesIn(folder.path), 2);
}

TEST_F(FilesTest, ReplacementWritesThroughALinkAndKeepsPermissions)
{
  std::string real = folder.File("real");
  std::string link = folder.File("link");
  WriteWholeFile(real, "old");
  std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_symlink(real, link);

  FileReplacement replacement;
  // The new contents have to take the place of the file the link leads to. Swapping at the link's
  // own name would turn the link into a plain file and leave the old text in "real".
  ASSERT_TRUE(BeginFileReplacement(link.c_str(), replacement));
  uint32_t moved;
  ASSERT_TRUE(WriteToFile(replacement.file, "new", 3, &moved));
  ASSERT_TRUE(FinishFileReplacement(replacement, nullptr));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(real), "new");
  // The file now under this name began as the temporary one, so it has the mode 0600 only if the
  // mode was carried over.
  EXPECT_EQ(std::filesystem::status(real).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FilesTest, ReplacementFailsWhenTheModeCannotBeKept)
{
  std::string target = folder.File("private");
  WriteWholeFile(target, "old");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  // Makes the step that gives the temporary file the target's mode fail. The replacement must then
  // stop at the start, before contents could be written under a different mode.
  fileFaults.failPermissions = 1;
  FileReplacement replacement;
  EXPECT_FALSE(BeginFileReplacement(target.c_str(), replacement));
  EXPECT_EQ(replacement.file.descriptor, -1);
  EXPECT_EQ(ReadWholeFile(target), "old");
  EXPECT_EQ(FilesIn(folder.path), 1) << "no temporary file left";
}

// Temporary files left by saves that were killed: any number of them with
// this process's id (an earlier process had it) or a finished process's id
// is cleaned up by the next save; those of live processes, and this process's
// own temporary file while it is being written, stay.
TEST_F(FilesTest, ASaveRemovesTheStaleTemporaryFilesOfEndedProcesses)
{
  // Yields a process id that did exist and is no longer running. The child leaves through _exit so
  // that it does not run the exit handlers or flush the output buffers it inherited from the test
  // program.
  pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0)
    _exit(0);
  // Until it is waited for, the ended child remains as a zombie and its id still counts as taken.
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);

  // Must match the names BeginFileReplacement gives its temporary files, for example
  // .kovra-123-1.tmp for process 123; otherwise the cleanup would pass over them.
  auto temporary = [&](long pid, int n) {
    return folder.File(".kovra-" + std::to_string(pid) + "-" + std::to_string(n) + ".tmp");
  };
  for (int n = 1; n <= 40; n++)
    WriteWholeFile(temporary(getpid(), n), "stale");
  WriteWholeFile(temporary(ended, 1), "stale");
  // The parent process serves as the live one: its id is in use, so the file must survive although
  // nothing holds it open.
  const std::string living = temporary(getppid(), 1);
  WriteWholeFile(living, "a live save of another process");
  const std::string other = folder.File(".kovra-notes.tmp");
  WriteWholeFile(other, "not a temporary file's name");
  // Locked: in use by a save of a process that only looks ended (one of
  // another process id namespace sharing the folder).
  const std::string locked = temporary(ended, 2);
  WriteWholeFile(locked, "in use");
  // The lock belongs to this open file and lasts until the descriptor is closed, so it has to stay
  // open across the first save.
  const int lockedDescriptor = open(locked.c_str(), O_RDONLY);
  ASSERT_EQ(flock(lockedDescriptor, LOCK_EX), 0);

  std::string target = folder.File("target");
  // Writes exactly three bytes, so contents must have at least three characters. It returns
  // nothing because the ASSERT macros leave the function with a plain return.
  auto save = [&](const char *contents) {
    FileReplacement replacement;
    ASSERT_TRUE(BeginFileReplacement(target.c_str(), replacement));
    uint32_t moved;
    ASSERT_TRUE(WriteToFile(replacement.file, contents, 3, &moved));
    ASSERT_TRUE(FinishFileReplacement(replacement, nullptr));
  };
  // Collects names and not just a count, so a failure shows which file was wrongly kept or
  // removed.
  auto filesLeft = [&] {
    std::set<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path))
      left.insert(entry.path().string());
    return left;
  };
  save("new");
  EXPECT_EQ(ReadWholeFile(target), "new");
  EXPECT_EQ(filesLeft(), (std::set<std::string>{target, living, other, locked}));
  close(lockedDescriptor);
  std::filesystem::remove(locked);

  // A replacement of this process in progress keeps its file.
  FileReplacement inProgress;
  ASSERT_TRUE(BeginFileReplacement(folder.File("first").c_str(), inProgress));
  const std::string inProgressName = inProgress.temporary;
  save("two");
  EXPECT_EQ(filesLeft(), (std::set<std::string>{target, living, other, inProgressName}));
  // Finishing moves the temporary file into place, which works only because the save in between
  // left it there.
  EXPECT_TRUE(FinishFileReplacement(inProgress, nullptr));
  EXPECT_TRUE(std::filesystem::exists(folder.File("first")));
}

} // namespace
