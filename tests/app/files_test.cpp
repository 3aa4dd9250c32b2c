// Saving views and loading and saving palettes through the commands.
#include "program_fixture.h"

#include "store/palette_file.h"

namespace {

using FileCommandTest = ProgramTest;

// Plays the user's part in the file commands: recorder.chosenFile is the path the chooser will
// return, Command sends the menu command, and after pumping the test reads what the recorder kept
// of choosers and message boxes. Those lists grow through a test, and OpenView adds a chooser of
// its own, so the entry wanted is the second or the last unless the list was cleared. Results are
// checked in the status line, in the global palette and settings, and in the files written.
TEST_F(FileCommandTest, SaveWritesTheViewThatOpenReads)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  recorder.chosenFile = folder.File("saved.kvf");
  Command(IDM_SAVE);
  TestPumpFor(0);
  ASSERT_EQ(recorder.choosers.size(), 2u);
  const ChooserCall &save = recorder.choosers[1];
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.title, "Save File As");
  EXPECT_EQ(save.filterName, "Kovra (*.kvf)");
  EXPECT_EQ(save.filterPattern, "*.kvf");
  EXPECT_EQ(save.defaultExtension, "kvf");
  EXPECT_EQ(save.flags, 0x402u);
  EXPECT_EQ(StatusText(), "File successfully saved.");
  FractalView read = {};
  // Read back with the loader itself, so the check covers the file's contents and not just its
  // existence.
  ASSERT_TRUE(LoadFractalFile(nullptr, recorder.chosenFile.c_str(), read));
  EXPECT_EQ(read.x0, Program().currentView.x0);
  EXPECT_EQ(read.maxIter, 64u);
}

// A save that fails after one that succeeded: the status line no longer
// says "File successfully saved.".
TEST_F(FileCommandTest, AFailedSaveTakesBackTheSavedMessage)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  for (uint32_t command : {IDM_SAVE, IDM_SAVE_PALETTE}) {
    SCOPED_TRACE(command);
    recorder.chosenFile = folder.File("saved.file");
    Command(command);
    TestPumpFor(0);
    // The message has to be there first, or its absence after the failure would prove nothing.
    ASSERT_EQ(StatusText(), "File successfully saved.");
    // Everything is written and only the final replacing of the file fails; the user sees this as
    // an error on closing.
    fileFaults.failReplace = 1;
    Command(command);
    TestPumpFor(0);
    // Cleared before the next pass, whose first save has to succeed.
    fileFaults = {};
    EXPECT_EQ(StatusText(), "Fractal type: Mandelbrot");
    ASSERT_FALSE(recorder.boxes.empty());
    EXPECT_EQ(recorder.boxes.back().text, "Error closing file!");
  }
}

TEST_F(FileCommandTest, LoadPaletteRecoloursAndSavePaletteWritesIt)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));

  // Four colours in the text form.
  const std::string text = folder.File("four.kvp");
  WriteWholeFile(text, "KVPA 255 0 0  0 255 0  0 0 255  255 255 255\n");
  recorder.chosenFile = text;
  Command(IDM_LOAD_PALETTE);
  TestPumpFor(0);
  const ChooserCall &load = recorder.choosers.back();
  EXPECT_FALSE(load.save);
  EXPECT_EQ(load.title, "Load Palette");
  EXPECT_EQ(load.filterName, "Palette (*.kvp)");
  EXPECT_EQ(load.filterPattern, "*.kvp");
  EXPECT_EQ(load.flags, OFN_HIDEREADONLY);
  ASSERT_EQ(palette.count, 4u);
  // The third colour, 0 0 255 in the text, is stored with red in the lowest byte and blue in bits
  // 16 to 23, hence 0x00FF0000.
  EXPECT_EQ(palette.entries[2], 0x00FF0000u);
  // The display pixels are kept beside the colours and must be rebuilt with them, or the screen
  // would keep the old palette.
  EXPECT_EQ(palette.pixels[2], ColorToPixel(0x00FF0000u));
  EXPECT_STREQ(settings.palette, text.c_str());
  ExpectedPicture recoloured;
  recoloured.Render(Program().currentImage, 64);
  // 240 is one past the last row, meaning that no row differs.
  EXPECT_EQ(FirstRowDiffering(recoloured), 240);

  const std::string saved = folder.File("saved.kvp");
  recorder.chosenFile = saved;
  Command(IDM_SAVE_PALETTE);
  TestPumpFor(0);
  const ChooserCall &save = recorder.choosers.back();
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.title, "Save Palette As");
  EXPECT_EQ(save.defaultExtension, "kvp");
  EXPECT_EQ(save.flags, 0x402u);
  EXPECT_EQ(StatusText(), "File successfully saved.");
  const std::string bytes = ReadWholeFile(saved);
  // A 12-byte header, then 3 bytes per colour: 24 bytes for four colours.
  ASSERT_EQ(bytes.size(), 12u + 4u * 3u);
  EXPECT_EQ(bytes.substr(0, 4), "KVPB");
  EXPECT_EQ(static_cast<uint8_t>(bytes[12 + 2 * 3 + 2]), 255); // blue of the third colour
}

TEST_F(FileCommandTest, BrokenPaletteKeepsTheColoursAndSaysSo)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  const std::string broken = folder.File("broken.kvp");
  // Only the 4-byte mark of the binary form, with the rest of its 12-byte header cut off.
  WriteWholeFile(broken, "KVPB");
  recorder.chosenFile = broken;
  const uint32_t before = palette.entries[5];
  Command(IDM_LOAD_PALETTE);
  TestPumpFor(0);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].flags & MB_ICONMASK, MB_ICONERROR);
  // The old palette survives whole: count, colours and the empty path in the settings.
  EXPECT_EQ(palette.count, 256u);
  EXPECT_EQ(palette.entries[5], before);
  EXPECT_STREQ(settings.palette, "");
}

TEST_F(FileCommandTest, CancelledChooserDoesNothing)
{
  ASSERT_TRUE(Start());
  // An empty path makes the recorder act as a chooser that was cancelled.
  recorder.chosenFile.clear();
  for (uint32_t command : {IDM_OPEN, IDM_LOAD_PALETTE, IDM_SAVE_PALETTE}) {
    Command(command);
    TestPumpFor(0);
  }
  // Each command did ask for a file, so the lack of any effect comes from the cancelling.
  EXPECT_EQ(recorder.choosers.size(), 3u);
  EXPECT_TRUE(recorder.boxes.empty());
  EXPECT_FALSE(TaskRunning(Program()));
  EXPECT_EQ(StatusText(), "Press \"New\" button to start...");
}

// A path the file name buffer cannot hold (or cannot hold once the default
// extension is added) cannot be created or opened: the user is told, as for
// any other file that cannot be opened, and nothing is written or changed.
TEST_F(FileCommandTest, PathTooLongIsReportedForEveryFileCommand)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(64, Fixed32));
  const std::string before = StatusText();
  const FractalView viewBefore = Program().currentView;
  const uint32_t colourBefore = palette.entries[7];
  const int filesBefore = FilesIn(folder.path);
  // A folder name that makes the whole path exactly the given length.
  auto PathOfLength = [&](size_t length, const char *extension) {
    // Fills up with x to the wanted length: with a folder prefix of 20 characters, 260 and ".kvf"
    // take 236 of them. The length must be at least prefix plus extension, since the unsigned
    // subtraction would wrap.
    std::string path = folder.File("");
    path += std::string(length - path.size() - std::strlen(extension), 'x');
    return path + extension;
  };
  // The longest path that fits has 259 characters. Without an extension the default one adds 4, so
  // 259 becomes 263 and 257 becomes 261, both too long.
  struct Case {
    uint32_t command;
    size_t length;
    const char *extension;
  } cases[] = {
      {IDM_SAVE, 260, ".kvf"},         {IDM_SAVE, 300, ".kvf"},
      {IDM_SAVE, 259, ""},             // fits, but not with ".kvf" added
      {IDM_OPEN, 260, ".kvf"},         {IDM_SAVE_PALETTE, 260, ".kvp"},
      {IDM_SAVE_PALETTE, 257, ""},     {IDM_LOAD_PALETTE, 400, ".kvp"},
  };
  for (const Case &c : cases) {
    // Cleared for each case, so that exactly one box can be demanded.
    recorder.boxes.clear();
    recorder.chosenFile = PathOfLength(c.length, c.extension);
    Command(c.command);
    TestPumpFor(0);
    ASSERT_EQ(recorder.boxes.size(), 1u) << c.command << " " << c.length;
    EXPECT_EQ(recorder.boxes[0].text, "Could not open file!");
    EXPECT_EQ(recorder.boxes[0].caption, "(none)");
    EXPECT_EQ(recorder.boxes[0].flags, MB_ERRORBOX);
    EXPECT_EQ(StatusText(), before) << c.command;
    EXPECT_FALSE(TaskRunning(Program()));
  }
  // Checked once after the loop, so a change made by any of the cases shows here.
  EXPECT_EQ(Program().currentView.x0, viewBefore.x0);
  EXPECT_EQ(Program().currentView.size, viewBefore.size);
  EXPECT_EQ(palette.entries[7], colourBefore);
  EXPECT_STREQ(settings.palette, "");
  EXPECT_EQ(FilesIn(folder.path), filesBefore); // nothing was created
}

} // namespace
