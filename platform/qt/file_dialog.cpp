// The desktop's file chooser for the program's open and save requests. It is
// Qt's own dialog, so that its text can be sized like the emulated screen's;
// it opens in the folder last used for that kind of file (the first time in
// the user's pictures folder, or else the home folder), with the installed
// examples among its places.
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>
#include <cstring>

#include "platform/file_chooser.h"
#include "platform/install_places.h"
#include "platform/qt/chooser_limits.h"
#include "platform/qt/desktop_settings.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/fonts.h"
#include "platform/qt/screen.h"

using namespace backend;

namespace {

// The folder of the last choice, per pattern ("*.kvf", "*.kvp").
QByteArray FolderValueName(const QString &pattern) { return ("Folder " + pattern).toUtf8(); }

// Gives the absolute path, or an empty string if the path is empty or names no existing folder;
// callers test for the empty string.
QString ExistingFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir() ? QFileInfo(path).absoluteFilePath() : QString(); }

QString PicturesOrHome()
{
  const QString pictures = ExistingFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  return pictures.isEmpty() ? QDir::homePath() : pictures;
}

// The memory is kept per pattern, so choosing a picture does not move the start folder of another
// kind of file.
QString StartFolder(const QString &pattern)
{
  QString remembered;
  if (ReadDesktopText(FolderValueName(pattern).constData(), remembered) && !ExistingFolder(remembered).isEmpty())
    return remembered;
  return PicturesOrHome();
}

} // namespace

namespace backend {

// The first of the candidate places that exists wins, so their order matters.
QString ExamplesFolder()
{
  const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
  for (const std::string &place : ExamplesFolderPlaces(programFolder))
    if (const QString folder = ExistingFolder(QString::fromStdString(place)); !folder.isEmpty())
      return folder;
  return QString();
}

// Runs modally and writes the chosen path to chooser.fileName. False means either a cancel or a
// path that did not fit; only the latter sets pathTooLong.
bool ShowDesktopFileChooser(FileChooser &chooser, bool save)
{
  QString filter = QString::fromUtf8(chooser.filterName ? chooser.filterName : "");
  const QString pattern = QString::fromUtf8(chooser.filterPattern ? chooser.filterPattern : "*");
  // Qt takes the patterns from the parentheses in the filter text. "PNG picture (*.png)" already
  // holds its pattern, while "Pictures" with "*.png" becomes "Pictures (*.png)".
  if (!filter.contains(pattern))
    filter += QStringLiteral(" (") + pattern + QStringLiteral(")");
  QFileDialog dialog(DesktopWidget(), QString::fromUtf8(chooser.title ? chooser.title : ""));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFont(ScreenFont(12 * DesktopZoom(), false));
  dialog.setNameFilter(filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && chooser.defaultExtension)
    dialog.setDefaultSuffix(QString::fromUtf8(chooser.defaultExtension));
  // Qt asks before overwriting by default, so a request without the flag has to switch that off.
  if (!(chooser.flags & OFN_OVERWRITEPROMPT))
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);

  const QString start = StartFolder(pattern);
  QList<QUrl> places{QUrl::fromLocalFile(QDir::homePath())};
  const QString pictures = PicturesOrHome();
  if (pictures != QDir::homePath())
    places << QUrl::fromLocalFile(pictures);
  const QString examples = ExamplesFolder();
  if (!examples.isEmpty())
    places << QUrl::fromLocalFile(examples);
  // The start folder joins the places only if it is not already one of them, such as home or
  // pictures.
  if (!places.contains(QUrl::fromLocalFile(start)))
    places << QUrl::fromLocalFile(start);
  dialog.setSidebarUrls(places);
  dialog.setDirectory(start);
  if (chooser.fileName && chooser.fileName[0])
    dialog.selectFile(QString::fromUtf8(chooser.fileName));
  LimitToChoosing(dialog, save);

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  const QString chosen = dialog.selectedFiles().first();
  // Stored before the length check, so the folder is remembered even when the path turns out too
  // long for the caller.
  WriteDesktopText(FolderValueName(pattern).constData(), QFileInfo(chosen).absolutePath());
  const QByteArray path = QDir::toNativeSeparators(chosen).toUtf8();
  // Counted in UTF-8 bytes plus the terminator, not in characters: a buffer of 260 takes a path of
  // 259 bytes, and a letter such as "é" uses two of them.
  if (static_cast<uint32_t>(path.size()) + 1 > chooser.fileNameSize) {
    chooser.pathTooLong = true;
    return false;
  }
  std::memcpy(chooser.fileName, path.constData(), static_cast<size_t>(path.size()) + 1);
  return true;
}

} // namespace backend
