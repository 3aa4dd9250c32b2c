// The dialog font and its base units; the controls' installation.
#include <QFontMetrics>

#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/qt/dialog_common.h"

namespace backend {

QFont DialogFont()
{
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // Sized in pixels, not points, so the desktop's resolution setting does not change it.
  font.setPixelSize(11);
  return font;
}

QFont DialogBoldFont()
{
  QFont font = DialogFont();
  font.setBold(true);
  return font;
}

void InstallControls() { device::InstallControls(); }

// Measured from DialogFont itself, the width of the base letters and the line height, so a change
// of that font changes the units too.
DialogBaseUnits DialogFontUnits()
{
  const QFontMetrics metrics(DialogFont());
  const int letters = metrics.horizontalAdvance(QString::fromLatin1(device::BaseUnitLetters));
  return device::DialogBaseUnitsOf(letters, metrics.height());
}

} // namespace backend
