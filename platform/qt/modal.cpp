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

#include "platform/message_box.h"
#include "platform/qt/dialog_common.h"
#include "platform/qt/modal.h"
#include "platform/qt/screen.h"

namespace {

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
  if (flags & (MB_SETFOREGROUND | MB_TOPMOST))
    RaiseDesktopWindow();
  QMessageBox box(icon, QString::fromUtf8(caption ? caption : "Error"), QString::fromUtf8(text ? text : ""),
                  QMessageBox::Ok, DesktopWidget());
  // Its text is sized as the screen's, which the window's zoom enlarges.
  QFont font = DialogFont();
  font.setPixelSize(12 * DesktopZoom());
  box.setFont(font);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return IDOK;
}

bool HelpDocumentUrl(const char *anchor, char *url, int size)
{
  QUrl document = QUrl::fromLocalFile(FindHelpDocument());
  if (anchor && *anchor)
    document.setFragment(QString::fromUtf8(anchor));
  const QByteArray text = document.toString(QUrl::FullyEncoded).toUtf8();
  if (text.size() >= size)
    return false;
  std::memcpy(url, text.constData(), static_cast<size_t>(text.size()) + 1);
  return true;
}

void Beep()
{
  if (QApplication::instance())
    QApplication::beep();
}

} // namespace backend
