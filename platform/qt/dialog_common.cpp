// What the host's controls share: the dialog font, painting into the device
// screen with a QPainter, and the registration of the host's classes.
#include <QFontMetrics>
#include <QPainter>

#include <cstring>

#include "platform/qt/convert.h"
#include "platform/qt/dialog_common.h"
#include "platform/qt/dialog_internal.h"
#include "platform/qt/screen_image.h"

using namespace backend;

namespace dialogs {

QFont DialogFont()
{
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QFont DialogBoldFont()
{
  QFont font = DialogFont();
  font.setBold(true);
  return font;
}

QRect ScreenRectOf(const PlatformWindow *w)
{
  const Rect r = WindowOnScreen(w);
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QRegion ControlClip(const PlatformWindow *w) { return ToQRegion(VisibleRegion(w, WindowOnScreen(w))); }

void BeginControlPaint(QPainter &painter, PlatformWindow *w)
{
  ValidateRect(HandleOf(w), nullptr);
  w->paintCount++;
  painter.begin(&DeviceScreen());
  painter.setClipRegion(ControlClip(w));
  painter.setFont(DialogFont());
}

void EndControlPaint(QPainter &painter)
{
  painter.end();
  ScreenChanged();
}

QColor ToColor(uint32_t c)
{
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void DrawFrame(QPainter &painter, const QRect &r, uint32_t colour)
{
  if (r.width() <= 0 || r.height() <= 0)
    return;
  const QColor c = ToColor(colour);
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

QString Utf8(const char *text) { return QString::fromUtf8(text ? text : ""); }

} // namespace dialogs

using namespace dialogs;

namespace {

// The HTML viewer takes double taps (a word is selected).
bool RegisterControlClasses()
{
  RegisterWindowClass(WindowClass{WC_HTML, CS_DBLCLKS, OverRecord<HtmlProc>, 0, NoBackground});
  return true;
}

} // namespace

namespace backend {

void InstallControls()
{
  device::InstallControls(device::HostControls{RegisterControlClasses, ClearHtmlSelections});
}

DialogBaseUnits DialogFontUnits()
{
  const QFontMetrics metrics(DialogFont());
  const int letters =
    metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  DialogBaseUnits base{(letters / 26 + 1) / 2, metrics.height()};
  if (base.x < 1)
    base.x = 1;
  if (base.y < 1)
    base.y = 1;
  return base;
}

} // namespace backend
