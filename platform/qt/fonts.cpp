// The emulated screen's own font: the handheld's narrow sans-serif, as near
// as the desktop has it.
#include <QApplication>
#include <QFontInfo>

#include "platform/qt/fonts.h"
#include "platform/qt/host_state.h"

namespace {

QString NarrowFamily() { return QStringLiteral("DejaVu Sans Condensed"); }

// DejaVu Sans Condensed (Debian's fonts-dejavu-extra) is as narrow as the
// handheld's face, so the texts its layouts were made for fit them.


bool NarrowFamilyInstalled()
{
  if (HostState().fontsCheckedFor != QCoreApplication::instance()) {
    HostState().fontsCheckedFor = QCoreApplication::instance();
    const QFontInfo found{QFont(NarrowFamily())};
    HostState().narrowInstalled =
        found.family() == NarrowFamily() || found.styleName().contains(QStringLiteral("Condensed"));
  }
  return HostState().narrowInstalled;
}

} // namespace

namespace backend {

QFont ScreenFont(int pixelSize, bool bold)
{
  QFont font = QApplication::font();
  if (NarrowFamilyInstalled())
    font.setFamily(NarrowFamily());
  else
    font.setStretch(QFont::Condensed); // whatever narrow face the desktop's sans-serif has
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

} // namespace backend
