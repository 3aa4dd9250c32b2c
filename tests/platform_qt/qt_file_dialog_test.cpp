// The desktop's file chooser: where it opens, the places it offers, the size
// of its text, and the folder it remembers for each kind of file.
#include "qt_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../platform/temp_folder.h"
#include "platform/file_chooser.h"

namespace {

struct DialogSeen {
  bool shown = false;
  std::string folder;
  std::vector<std::string> places;
  int pixelSize = 0;
};

// Plays the user of the next file dialog: notes what it shows, then chooses
// the file (or cancels for an empty one).
const DialogSeen &PlayNextDialog(const std::string &choose)
{
  static DialogSeen seen;
  static std::string chosen;
  seen = DialogSeen{};
  chosen = choose;
  auto *timer = new QTimer();
  QObject::connect(timer, &QTimer::timeout, [timer] {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
      auto *dialog = qobject_cast<QFileDialog *>(widget);
      if (!dialog || !dialog->isVisible())
        continue;
      seen.shown = true;
      seen.folder = dialog->directory().absolutePath().toStdString();
      for (const QUrl &url : dialog->sidebarUrls())
        seen.places.push_back(url.toLocalFile().toStdString());
      seen.pixelSize = dialog->font().pixelSize();
      if (chosen.empty()) {
        dialog->reject();
      } else {
        dialog->selectFile(QString::fromStdString(chosen));
        static_cast<QDialog *>(dialog)->accept(); // as the Open button does
      }
      timer->stop();
      timer->deleteLater();
      return;
    }
  });
  timer->start(10);
  return seen;
}

bool Contains(const std::vector<std::string> &list, const std::string &item)
{
  return std::find(list.begin(), list.end(), item) != list.end();
}

class FileDialogTest : public BackendTest {
protected:
  TempFolder folder;
  void SetUp() override
  {
    for (const char *sub : {"home/Pictures", "config", "examples", "views"})
      std::filesystem::create_directories(folder.File(sub));
    WriteWholeFile(folder.File("views/deep.kvf"), "KVFf");
    setenv("HOME", folder.File("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
    setenv("KOVRA_REGISTRY", folder.File("registry.reg").c_str(), 1);
    setenv("KOVRA_EXAMPLES", folder.File("examples").c_str(), 1);
    setenv("KOVRA_ZOOM", "2", 1);
    BackendTest::SetUp();
    SetFileChooserHandler(nullptr);
  }
};

TEST_F(FileDialogTest, OpensInTheFolderLastUsedForItsKindOfFile)
{
  WindowHandle owner = MakeMain();
  char name[260] = "";
  FileChooser views{owner, "Kovra (*.kvf)", "*.kvf", name, 260, "Open File", nullptr, OFN_HIDEREADONLY, false};
  FileChooser palettes{owner, "Palette (*.kvp)", "*.kvp", name, 260, "Load Palette", nullptr, OFN_HIDEREADONLY, false};

  // The first time: the pictures folder, with home and the examples offered.
  const DialogSeen &first = PlayNextDialog(folder.File("views/deep.kvf"));
  ASSERT_TRUE(GetOpenFileName(views));
  ASSERT_TRUE(first.shown);
  EXPECT_EQ(first.folder, folder.File("home/Pictures"));
  EXPECT_TRUE(Contains(first.places, folder.File("home"))) << first.places.size();
  EXPECT_TRUE(Contains(first.places, folder.File("examples")));
  EXPECT_EQ(first.pixelSize, 24); // 12 pixels at zoom 2, as the screen's own text
  EXPECT_STREQ(name, folder.File("views/deep.kvf").c_str());

  // Views now open where the last one was; palettes still in the pictures.
  name[0] = '\0'; // a proposed name with a folder would open there
  const DialogSeen &second = PlayNextDialog("");
  EXPECT_FALSE(GetOpenFileName(views));
  EXPECT_EQ(second.folder, folder.File("views"));
  const DialogSeen &palette = PlayNextDialog("");
  EXPECT_FALSE(GetOpenFileName(palettes));
  EXPECT_EQ(palette.folder, folder.File("home/Pictures"));

  // Kept for the next run, beside (not inside) the program's own settings.
  const std::string stored = ReadWholeFile(folder.File("registry.reg"));
  EXPECT_NE(stored.find("[HKEY_LOCAL_MACHINE\\Software\\Pramble\\Kovra\\Desktop]"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"Folder *.kvf\"=\"" + folder.File("views") + "\""), std::string::npos) << stored;

  // Without a pictures folder the home folder is the start.
  std::filesystem::remove(folder.File("home/Pictures"));
  const DialogSeen &home = PlayNextDialog("");
  EXPECT_FALSE(GetOpenFileName(palettes));
  EXPECT_EQ(home.folder, folder.File("home"));
}

} // namespace
