// The desktop's side of the modal services: its message box, the help
// document's place and the beep.
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <cstdlib>
#include <cstring>

#include "platform/install_places.h"
#include "platform/message_box.h"
#include "platform/qt/dialog_common.h"
#include "platform/qt/modal.h"
#include "platform/qt/screen.h"

namespace {

// The first place that holds a regular file wins, so the order of HelpDocumentPlaces decides. If
// none does, the result is still a path, beside the program, and the file it names may not exist.
QString FindHelpDocument()
{
  const QString programDir = QCoreApplication::applicationDirPath();
  for (const std::string &place : HelpDocumentPlaces(programDir.toStdString()))
    if (const QFileInfo candidate(QString::fromStdString(place)); candidate.isFile())
      return candidate.absoluteFilePath();
  return QFileInfo(programDir + QStringLiteral("/kovra.htm")).absoluteFilePath();
}

} // namespace

namespace backend {

int ShowDesktopMessageBox(WindowHandle, const char *text, const char *caption, uint32_t flags)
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
  // This also restores a minimized window, which is the box's parent. It has to come before exec,
  // which does not return until the box is closed.
  if (flags & (MB_SETFOREGROUND | MB_TOPMOST))
    RaiseDesktopWindow();
  QMessageBox box(icon, QString::fromUtf8(caption ? caption : "Error"), QString::fromUtf8(text ? text : ""),
                  QMessageBox::Ok, DesktopWidget());
  // Its text is sized as the screen's, which the window's zoom enlarges.
  QFont font = DialogFont();
  font.setPixelSize(12 * DesktopZoom());
  box.setFont(font);
  box.setWindowModality(Qt::ApplicationModal);
  // Runs a nested event loop until the box closes. Ok is its only button, so the result is IDOK
  // however it was closed.
  box.exec();
  return IDOK;
}

bool HelpDocumentUrl(const char *anchor, char *url, int size)
{
  QUrl document = QUrl::fromLocalFile(FindHelpDocument());
  if (anchor && *anchor)
    document.setFragment(QString::fromUtf8(anchor));
  const QByteArray text = document.toString(QUrl::FullyEncoded).toUtf8();
  // The size counts the terminating zero: a URL of 99 bytes needs 100, and one of 100 fails there,
  // leaving the buffer untouched.
  if (text.size() >= size)
    return false;
  // The extra byte is the zero that QByteArray keeps after its data.
  std::memcpy(url, text.constData(), static_cast<size_t>(text.size()) + 1);
  return true;
}

void Beep()
{
  // Silent before PlatformStart has made the application and after PlatformStop has deleted it.
  if (QApplication::instance())
    QApplication::beep();
}

} // namespace backend
