// The desktop's file chooser: where it opens, the places it offers, the size
// of its text, and the folder it remembers for each kind of file.
#include "qt_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>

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

// What the user tried in a chooser, and what the chooser offered.
struct Attempts {
  bool done = false;
  bool newFolderEnabled = false;
  int deleteKeys = 0; // enabled shortcuts on the Delete key
};

QModelIndex Entry(QAbstractItemView *view, const QString &name)
{
  QAbstractItemModel *model = view->model();
  for (int row = 0; row < model->rowCount(view->rootIndex()); row++) {
    const QModelIndex index = model->index(row, 0, view->rootIndex());
    if (index.data().toString() == name)
      return index;
  }
  return {};
}

void SendKey(QWidget *to, int key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(to, &press);
  QApplication::sendEvent(to, &release);
}

// Plays a user who, in the next chooser, drags folder aaa onto folder bbb
// and drops it there, tries to rename aaa (F2, a new name, Enter), makes a
// new folder where the button allows, and cancels. The offscreen platform
// runs no drag loop of its own, so the drag arrives as the events a drop on
// bbb brings to the view.
const Attempts &TryToChangeTheFolders()
{
  static Attempts seen;
  seen = Attempts{};
  auto *timer = new QTimer();
  QObject::connect(timer, &QTimer::timeout, [timer] {
    if (seen.done)
      return;
    QFileDialog *dialog = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QFileDialog *>(widget); d && d->isVisible())
        dialog = d;
    if (!dialog)
      return;
    for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>()) {
      if (!view->isVisible() || (view->objectName() != "listView" && view->objectName() != "treeView"))
        continue;
      const QModelIndex aaa = Entry(view, "aaa");
      const QModelIndex bbb = Entry(view, "bbb");
      if (!aaa.isValid() || !bbb.isValid())
        return; // the folder is still being read
      seen.done = true;
      QWidget *viewport = view->viewport();

      QMimeData mime;
      mime.setUrls({QUrl::fromLocalFile(dialog->directory().absoluteFilePath("aaa"))});
      const QPoint at = view->visualRect(bbb).center();
      QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &enter);
      QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
      QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
      drop.setDropAction(Qt::MoveAction);
      QApplication::sendEvent(viewport, &drop);

      view->setCurrentIndex(Entry(view, "aaa"));
      SendKey(view, Qt::Key_F2);
      for (QLineEdit *editor : viewport->findChildren<QLineEdit *>()) {
        if (!editor->isVisible())
          continue;
        editor->setText("zzz");
        SendKey(editor, Qt::Key_Return);
      }
      break;
    }
    if (!seen.done)
      return;
    // The Delete key is not pressed: where it works, it may remove more than
    // the test's own folder. The chooser must have it switched off.
    for (QShortcut *shortcut : dialog->findChildren<QShortcut *>())
      if (shortcut->isEnabled() && shortcut->key() == QKeySequence(Qt::Key_Delete))
        seen.deleteKeys++;
    if (auto *button = dialog->findChild<QToolButton *>("newFolderButton")) {
      seen.newFolderEnabled = button->isEnabled();
      if (button->isEnabled())
        button->click();
    }
    QTimer::singleShot(200, dialog, [dialog, timer] {
      dialog->reject();
      timer->deleteLater();
    });
  });
  timer->start(10);
  return seen;
}

// The choosers choose: a drag of one folder onto another, a rename or a
// delete changes nothing on disk. Only the save chooser makes a new folder.
TEST_F(FileDialogTest, ChoosersLeaveTheFoldersAsTheyAre)
{
  WindowHandle owner = MakeMain();
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save chooser" : "open chooser");
    const std::string place = folder.File(save ? "save" : "open");
    std::filesystem::create_directories(place + "/aaa");
    std::filesystem::create_directories(place + "/bbb");
    WriteWholeFile(place + "/aaa/palette.kvp", "KVPB");
    char name[260];
    std::snprintf(name, sizeof name, "%s/x.kvf", place.c_str()); // opens in place
    FileChooser chooser{owner, "Kovra (*.kvf)", "*.kvf", name, 260, save ? "Save File As" : "Open File",
                        save ? "kvf" : nullptr, save ? OFN_OVERWRITEPROMPT : OFN_HIDEREADONLY, false};
    const Attempts &seen = TryToChangeTheFolders();
    EXPECT_FALSE(save ? GetSaveFileName(chooser) : GetOpenFileName(chooser));
    ASSERT_TRUE(seen.done) << "the chooser showed both folders";

    EXPECT_EQ(seen.deleteKeys, 0);
    EXPECT_EQ(ReadWholeFile(place + "/aaa/palette.kvp"), "KVPB") << "aaa is where it was";
    EXPECT_FALSE(std::filesystem::exists(place + "/bbb/aaa"));
    EXPECT_FALSE(std::filesystem::exists(place + "/zzz"));
    EXPECT_EQ(FilesIn(place + "/bbb"), 0);
    EXPECT_EQ(seen.newFolderEnabled, save);
    EXPECT_EQ(FilesIn(place), save ? 3 : 2) << "aaa, bbb and, saving, the new folder";
  }
}

} // namespace
