// Export picture and Copy picture, driven through the real window: the
// export dialog's file is kovra-render's picture of the same view; Cancel and
// a failed write leave no file; the clipboard gets the screen's picture.
#include "program_fixture.h"

#include <png.h>
#include <sys/wait.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtCore/qnamespace.h>

#include <filesystem>

#include "picture/picture_row.h"
#include "platform/files.h"
#include "store/palette_file.h"

namespace {

namespace fs = std::filesystem;

using ExportTest = ProgramTest;

// Drives the export dialog from outside: Ctrl+E opens it, helpers find it and its inputs by object
// name, fill them and click, and the enabled state of the export button tells when a run is over.
// The expected picture comes from running KOVRA_RENDER as its own process on the view file that
// OpenView left in the test folder, and the two PNGs are compared as decoded RGB bytes. The cancel
// button has two uses, stopping a run and closing an idle dialog, so a test that opens the dialog
// again must close it first. Write failures are armed through the global fileFaults, which has to
// be cleared again afterwards.
QDialog *ExportDialog()
{
  // Qt lists hidden top-level widgets too, so a closed dialog that still exists is passed over by
  // the visibility check. The cast is unchecked: only a QDialog may carry this object name.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("exportDialog") && w->isVisible())
      return static_cast<QDialog *>(w);
  return nullptr;
}

bool DialogShown(void *) { return ExportDialog() != nullptr; }

std::string DialogStatus()
{
  QDialog *d = ExportDialog();
  // Without a dialog the text makes an EXPECT_EQ fail readably instead of crashing the test
  // program.
  return d ? d->findChild<QLabel *>(QStringLiteral("status"))->text().toStdString() : "(no dialog)";
}

// The export has ended: the dialog's inputs are back.
bool ExportEnded(void *)
{
  // Also true for a dialog that has not started an export. Waiting on it works because the click
  // on "export" has already disabled the button when Click returns.
  QDialog *d = ExportDialog();
  return d && d->findChild<QPushButton *>(QStringLiteral("export"))->isEnabled();
}

// Not the plain opposite of ExportEnded: with no dialog open both are false.
bool ExportRunning(void *)
{
  QDialog *d = ExportDialog();
  return d && !d->findChild<QPushButton *>(QStringLiteral("export"))->isEnabled();
}

// The numbers are positions in the dialog's combo boxes, so reordering their entries changes what
// the tests choose. {1024, 1, 1, 0} is a 1024 pixel side, 2 x 2 samples, smooth, true colour.
struct DialogChoice {
  int side;
  int antialias;  // combo index: 0 off, 1 = 2 x 2, ...
  int colouring;  // 0 bands, 1 smooth
  int colours;    // 0 true colour, 1 the 5-6-5 look
};

void FillDialog(const DialogChoice &c, const std::string &path)
{
  QDialog *d = ExportDialog();
  // ASSERT returns from this helper only; the calling test is marked as failed but goes on.
  ASSERT_NE(d, nullptr);
  // QSpinBox clamps to its range without an error, so a side outside it would export a picture of
  // another size.
  d->findChild<QSpinBox *>(QStringLiteral("size"))->setValue(c.side);
  d->findChild<QComboBox *>(QStringLiteral("antialias"))->setCurrentIndex(c.antialias);
  d->findChild<QComboBox *>(QStringLiteral("colouring"))->setCurrentIndex(c.colouring);
  d->findChild<QComboBox *>(QStringLiteral("colours"))->setCurrentIndex(c.colours);
  d->findChild<QLineEdit *>(QStringLiteral("file"))->setText(QString::fromStdString(path));
}

void Click(const char *name)
{
  QDialog *d = ExportDialog();
  ASSERT_NE(d, nullptr);
  // click() runs the connected slots before it returns, and does nothing on a disabled button.
  d->findChild<QPushButton *>(QString::fromLatin1(name))->click();
  TestPumpFor(0);
}

// A file that cannot be opened as a PNG leaves rgb empty, so two failed reads would compare equal.
// Check read on both before comparing pixels.
struct Pixels {
  bool read = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

Pixels ReadPng(const std::string &path)
{
  Pixels p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return p;
  // Must be set before PNG_IMAGE_SIZE, which counts the channels of this format: 1024 x 1024 in
  // RGB needs 3145728 bytes.
  image.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  // The stride of 0 packs the rows without padding, so the vectors of two pictures of one size can
  // be compared whole.
  p.read = png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  return p;
}

std::vector<std::string> FolderFiles(const std::string &folder)
{
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The directory iterator gives no fixed order; sorted lists can be compared with ==. Leftover
  // temporary files show up in them as well.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ExamplePath(const char *name)
{
  const char *source = std::getenv("KOVRA_SOURCE_DIR");
  // Without the variable the path is relative to the working directory the tests run in.
  return std::string(source ? source : "../..") + "/examples/" + name;
}

TEST_F(ExportTest, DialogWritesKovraRendersPicture)
{
  ASSERT_TRUE(Start());
  const std::string paletteFile = ExamplePath("fire.kvp");
  ASSERT_TRUE(LoadPalette(nullptr, paletteFile.c_str(), false));
  RebuildPixelCache();
  // These settings and the palette above must agree with the --relief, --micolor and --palette
  // options in the command below.
  settings.Relief = {1, 25};
  settings.MIColor = {MIColorWhite, 0};
  OpenView(MandelbrotView(300, Floating), "view.kvf");

  static const struct {
    DialogChoice choice;
    const char *options;
  } cases[] = {
      {{1024, 0, 0, 0}, ""},
      {{1024, 1, 1, 0}, "--antialias 2 --smooth"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.options);
    TestPressDesktopKeys(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(PumpUntil(DialogShown));
    const std::string exported = folder.File("exported.png");
    FillDialog(c.choice, exported);
    Click("export");
    ASSERT_TRUE(PumpUntil(ExportEnded, 120000));
    EXPECT_EQ(DialogStatus(), "Written: " + exported);
    Click("cancel"); // Close
    // A dialog left open would satisfy DialogShown at once in the next pass.
    ASSERT_EQ(ExportDialog(), nullptr);

    const std::string rendered = folder.File("rendered.png");
    // The single quotes keep paths with spaces in one piece for the shell.
    const std::string command = std::string("'") + KOVRA_RENDER + "' --quiet --size 1024 " +
                                "--relief 25 --micolor white --palette '" + paletteFile + "' " +
                                c.options + " --png '" + rendered + "' '" + folder.File("view.kvf") +
                                "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Pixels a = ReadPng(exported), b = ReadPng(rendered);
    ASSERT_TRUE(a.read);
    ASSERT_TRUE(b.read);
    EXPECT_EQ(a.width, 1024);
    EXPECT_EQ(a.height, 1024);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the pixel vectors.
    EXPECT_TRUE(a.rgb == b.rgb);
    // With both files gone, the next pass cannot succeed on the pictures of this one.
    fs::remove(exported);
    fs::remove(rendered);
  }
}

TEST_F(ExportTest, TheScreensLookIsTheWordsExpanded)
{
  // At the screen's side, the 5-6-5 look is kovra-render's default picture.
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(300, Floating), "view.kvf");
  TestPressDesktopKeys(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(PumpUntil(DialogShown));
  const std::string exported = folder.File("exported.png");
  // The last 1 selects the 5-6-5 look. The command below names neither size nor colours, so it
  // yields the renderer's defaults.
  FillDialog({240, 0, 0, 1}, exported);
  Click("export");
  ASSERT_TRUE(PumpUntil(ExportEnded, 60000));
  const std::string rendered = folder.File("rendered.png");
  const std::string command = std::string("'") + KOVRA_RENDER + "' --quiet --png '" + rendered +
                              "' '" + folder.File("view.kvf") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const Pixels a = ReadPng(exported), b = ReadPng(rendered);
  ASSERT_TRUE(a.read && b.read);
  EXPECT_TRUE(a.rgb == b.rgb);
}

TEST_F(ExportTest, CancelAndFailedWritesLeaveNoFile)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(300, Floating), "view.kvf");
  // Listed after OpenView, so view.kvf belongs to the expected contents.
  const std::vector<std::string> before = FolderFiles(folder.path);
  const std::string exported = folder.File("exported.png");

  // An anti-aliased poster, cancelled while it runs; the main window goes on
  // meanwhile.
  TestPressDesktopKeys(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(PumpUntil(DialogShown));
  // 16384 x 16384 pixels with 4 samples each are 1073741824 samples, enough for the export to be
  // still running after the pump below.
  FillDialog({16384, 1, 0, 0}, exported);
  Click("export");
  ASSERT_TRUE(ExportRunning(nullptr));
  TestPumpFor(300);
  EXPECT_TRUE(ExportRunning(nullptr));
  // The export does not count as the program's task, which is why the main window stays usable.
  EXPECT_FALSE(TaskRunning(Program()));
  Click("cancel");
  ASSERT_TRUE(PumpUntil(ExportEnded, 60000));
  EXPECT_EQ(DialogStatus(), "Cancelled: no file was written.");
  EXPECT_EQ(FolderFiles(folder.path), before);

  // Writes that fail at the first write, a later one, a short one, the close
  // and the rename.
  Click("cancel"); // Close
  // The member pointer picks the fault counter and count says which call fails, so {failWrite, 36}
  // lets 35 writes through. The 1024 picture must take at least 36 writes for that case to fail at
  // all.
  static const struct {
    uint32_t FileFaults::*fault;
    uint32_t count;
    const char *start;
  } faults[] = {
      {&FileFaults::failWrite, 1, "Could not write "},
      {&FileFaults::failWrite, 36, "Could not write "},
      {&FileFaults::shortWrite, 4, "Could not write "},
      {&FileFaults::failClose, 1, "Could not write "},
      {&FileFaults::failReplace, 1, "Could not replace "},
  };
  for (const auto &f : faults) {
    SCOPED_TRACE(f.count);
    TestPressDesktopKeys(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(PumpUntil(DialogShown));
    FillDialog({1024, 0, 0, 0}, exported);
    // Armed just before the click, so that no earlier file operation uses up the count.
    fileFaults = FileFaults{};
    fileFaults.*f.fault = f.count;
    Click("export");
    ASSERT_TRUE(PumpUntil(ExportEnded, 60000));
    fileFaults = FileFaults{};
    const std::string status = DialogStatus();
    // rfind with position 0 looks only at the start of the text, so this is a prefix check.
    EXPECT_EQ(status.rfind(f.start + exported + ": ", 0), 0u) << status;
    EXPECT_NE(status.find("No file was written."), std::string::npos) << status;
    EXPECT_EQ(FolderFiles(folder.path), before);
    Click("cancel");
  }

  // A folder that does not exist.
  TestPressDesktopKeys(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(PumpUntil(DialogShown));
  const std::string nowhere = folder.File("missing/exported.png");
  FillDialog({240, 0, 0, 0}, nowhere);
  Click("export");
  ASSERT_TRUE(PumpUntil(ExportEnded, 60000));
  EXPECT_EQ(DialogStatus().rfind("Could not create " + nowhere + ": ", 0), 0u) << DialogStatus();
}

// While a task runs the picture commands wait, as the stylus does.
TEST_F(ExportTest, CommandsWaitWhileATaskRuns)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(300, Floating), "view.kvf");
  // A single worker and a long view keep the task alive while the keys below are tried.
  UseOneWorker();
  const FractalView deep = LongView();
  Program().currentView.x0 = deep.x0;
  Program().currentView.y0 = deep.y0;
  Program().currentView.size = deep.size;
  Program().currentView.maxIter = deep.maxIter;
  Program().currentView.arithmetic = deep.arithmetic;
  // Emptied first, so a null image later proves that nothing was copied.
  QApplication::clipboard()->clear();
  TestPressDesktopKeys(Qt::Key_F5, Qt::NoModifier);
  ASSERT_TRUE(PumpUntil(Drawing));
  TestPressDesktopKeys(Qt::Key_E, Qt::ControlModifier);
  TestPressDesktopKeys(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  TestPumpFor(50);
  EXPECT_EQ(ExportDialog(), nullptr);
  EXPECT_TRUE(QApplication::clipboard()->image().isNull());
  // If the task had already ended, the checks above would say nothing about waiting.
  EXPECT_TRUE(TaskRunning(Program()));
  TestPressDesktopKeys(Qt::Key_Escape, Qt::NoModifier);
  ASSERT_TRUE(PumpUntil(TaskEnded));
}

// The clipboard's image holds the display words of the image square, each
// expanded to 8 bits per channel as kovra-render expands them.
TEST_F(ExportTest, CopyPutsTheScreensPictureOnTheClipboard)
{
  ASSERT_TRUE(Start());
  OpenView(MandelbrotView(300, Floating), "view.kvf");
  QApplication::clipboard()->clear();
  TestPressDesktopKeys(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  TestPumpFor(0);
  // An empty clipboard gives a null image, which stays null when converted and fails the width
  // check.
  const QImage image = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.width(), 240);
  ASSERT_EQ(image.height(), 240);
  // Counted, so a wrong picture reports one failure and not up to 57600.
  int differing = 0;
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 240; x++)
    {
      const QRgb copied = image.pixel(x, y);
      uint8_t shown[3];
      // Only y needs an offset: the square starts at the left edge of the screen.
      Expand565(TestFrameBufferWord(x, Program().layout.ImageScreenTop + y), shown);
      if (qRed(copied) != shown[0] || qGreen(copied) != shown[1] || qBlue(copied) != shown[2])
        differing++;
    }
  EXPECT_EQ(differing, 0);
}

} // namespace
