// Message boxes, file choosers, help and the beep.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <cstdlib>
#include <cstring>

#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/qt/backend.h"
#include "platform/qt/dialog_internal.h"
#include "platform/sound.h"

using namespace backend;

namespace {

FileChooserHandler fileChooserHandler = nullptr;
HelpLauncher helpLauncher = nullptr;

int ShowRealMessageBox(WindowHandle, const char *text, const char *caption, uint32_t flags)
{
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (flags & MB_ICONMASK) {
  case MB_ICONERROR:
    icon = QMessageBox::Critical;
    break;
  case MB_ICONWARNING:
    icon = QMessageBox::Warning;
    break;
  case MB_ICONINFORMATION:
    icon = QMessageBox::Information;
    break;
  case 0x20:
    icon = QMessageBox::Question;
    break;
  default:
    break;
  }
  if (flags & (MB_SETFOREGROUND | MB_TOPMOST))
    RaiseDesktopWindow();
  QMessageBox box(icon, QString::fromUtf8(caption ? caption : "Error"), QString::fromUtf8(text ? text : ""),
                  QMessageBox::Ok, DesktopWidget());
  // Its text is sized as the screen's, which the window's zoom enlarges.
  QFont font = dialogs::DialogFont();
  font.setPixelSize(12 * DesktopZoom());
  box.setFont(font);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return IDOK;
}

int ShowMessageBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags)
{
  return OnGui([&]() -> int {
    PlatformWindow *previous = BeginModal();
    const int answer = messageBoxPresenter ? messageBoxPresenter(owner, text, caption, flags)
                                           : ShowRealMessageBox(owner, text, caption, flags);
    EndModal(previous);
    return answer;
  });
}

// A chosen name without an extension gets the default one, as the chooser
// would have added it.
bool AddDefaultExtension(FileChooser &chooser)
{
  if (!chooser.defaultExtension || !*chooser.defaultExtension)
    return true;
  const char *slash = std::strrchr(chooser.fileName, '/');
  const char *name = slash ? slash + 1 : chooser.fileName;
  if (std::strchr(name, '.'))
    return true;
  const size_t length = std::strlen(chooser.fileName);
  const size_t extension = std::strlen(chooser.defaultExtension);
  if (length + 1 + extension + 1 > chooser.fileNameSize)
    return false;
  chooser.fileName[length] = '.';
  std::memcpy(chooser.fileName + length + 1, chooser.defaultExtension, extension + 1);
  return true;
}

bool RunFileChooser(FileChooser &chooser, bool save)
{
  chooser.pathTooLong = false;
  if (!chooser.fileName || chooser.fileNameSize == 0)
    return false;
  return OnGui([&]() -> bool {
    PlatformWindow *previous = BeginModal();
    // What the caller proposed comes back on cancel.
    char before[1024];
    const size_t kept = strnlen(chooser.fileName, std::min<size_t>(chooser.fileNameSize, sizeof before) - 1);
    std::memcpy(before, chooser.fileName, kept);
    before[kept] = '\0';
    bool chosen = fileChooserHandler ? fileChooserHandler(chooser, save) : ShowDesktopFileChooser(chooser, save);
    // The answer must fit the buffer with its terminator.
    if (chosen && (strnlen(chooser.fileName, chooser.fileNameSize) >= chooser.fileNameSize ||
                   (save && !AddDefaultExtension(chooser)))) {
      chosen = false;
      chooser.pathTooLong = true;
    }
    if (!chosen)
      std::memcpy(chooser.fileName, before, kept + 1);
    EndModal(previous);
    return chosen;
  });
}

#ifndef KOVRA_HELP_FROM_PROGRAM
#define KOVRA_HELP_FROM_PROGRAM "../share/kovra"
#endif

QString FindHelpDocument()
{
  QStringList candidates;
  if (const char *given = std::getenv("KOVRA_HELP"))
    candidates << QString::fromUtf8(given);
  const QString programDir = QCoreApplication::applicationDirPath();
  candidates << programDir + QStringLiteral("/kovra.htm");
  // Installed: the data folder as seen from the program's folder.
  candidates << programDir + QStringLiteral("/" KOVRA_HELP_FROM_PROGRAM "/kovra.htm");
  if (const char *source = std::getenv("KOVRA_SOURCE_DIR"))
    candidates << QString::fromUtf8(source) + QStringLiteral("/resources/kovra.htm");
#ifdef KOVRA_SOURCE_TREE
  candidates << QStringLiteral(KOVRA_SOURCE_TREE "/resources/kovra.htm");
#endif
  for (const QString &candidate : candidates)
    if (QFileInfo(candidate).isFile())
      return QFileInfo(candidate).absoluteFilePath();
  return QFileInfo(programDir + QStringLiteral("/kovra.htm")).absoluteFilePath();
}

} // namespace

namespace backend {

MessageBoxHandler messageBoxPresenter = nullptr;
int beepCount = 0;

void InstallModalHandlers() { SetMessageBoxHandler(ShowMessageBox); }

void RemoveModalHandlers()
{
  CloseHelpWindow();
  SetMessageBoxHandler(nullptr);
  messageBoxPresenter = nullptr;
}

} // namespace backend

bool GetOpenFileName(FileChooser &chooser) { return RunFileChooser(chooser, false); }
bool GetSaveFileName(FileChooser &chooser) { return RunFileChooser(chooser, true); }

FileChooserHandler SetFileChooserHandler(FileChooserHandler handler)
{
  return OnGui([&]() -> FileChooserHandler {
    FileChooserHandler previous = fileChooserHandler;
    fileChooserHandler = handler;
    return previous;
  });
}

bool ShowHelp(const char *anchor)
{
  return OnGui([&]() -> bool {
    QUrl url = QUrl::fromLocalFile(FindHelpDocument());
    if (anchor && *anchor)
      url.setFragment(QString::fromUtf8(anchor));
    const QByteArray text = url.toString(QUrl::FullyEncoded).toUtf8();
    // Always the program's own window: a desktop's opener may hand the
    // document to anything (an editor on its source) and lose the section.
    if (helpLauncher && helpLauncher(text.constData()))
      return true;
    return ShowHelpWindow(text.constData());
  });
}

HelpLauncher SetHelpLauncher(HelpLauncher launcher)
{
  return OnGui([&]() -> HelpLauncher {
    HelpLauncher previous = helpLauncher;
    helpLauncher = launcher;
    return previous;
  });
}

void MessageBeep(uint32_t)
{
  OnGui([&] {
    beepCount++;
    if (QApplication::instance())
      QApplication::beep();
  });
}
