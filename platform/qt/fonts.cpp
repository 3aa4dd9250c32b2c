// The emulated screen's own font: the handheld's narrow sans-serif, as near
// as the desktop has it.
#include <QApplication>
#include <QFontInfo>

#include "platform/qt/backend.h"

namespace {

// DejaVu Sans Condensed (Debian's fonts-dejavu-extra) is as narrow as the
// handheld's face, so the texts its layouts were made for fit them.
const QString NarrowFamily = QStringLiteral("DejaVu Sans Condensed");

QCoreApplication *checkedFor = nullptr;
bool narrowInstalled = false;

bool NarrowFamilyInstalled()
{
  if (checkedFor != QCoreApplication::instance()) {
    checkedFor = QCoreApplication::instance();
    const QFontInfo found{QFont(NarrowFamily)};
    narrowInstalled = found.family() == NarrowFamily || found.styleName().contains(QStringLiteral("Condensed"));
  }
  return narrowInstalled;
}

} // namespace

namespace backend {

QFont ScreenFont(int pixelSize, bool bold)
{
  QFont font = QApplication::font();
  if (NarrowFamilyInstalled())
    font.setFamily(NarrowFamily);
  else
    font.setStretch(QFont::Condensed); // whatever narrow face the desktop's sans-serif has
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

} // namespace backend
