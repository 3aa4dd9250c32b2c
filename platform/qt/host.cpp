// The device's host over Qt: the calls the emulated handheld makes on the
// desktop, each handed to the part of the desktop backend that does it.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QTimer>

#include <cstring>
#include <optional>

#include "platform/device/host.h"
#include "platform/paint.h"
#include "platform/qt/convert.h"
#include "platform/device/host_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/host.h"
#include "platform/qt/dialog_common.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/help_window.h"
#include "platform/qt/host_state.h"
#include "platform/qt/html_view.h"
#include "platform/qt/images.h"
#include "platform/qt/screen_image.h"
#include "platform/qt/modal.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/screen.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/text_fit.h"

using namespace backend;

namespace {

// Answers the emulated handheld's desktop calls with Qt: drawing and measuring go straight to the
// device screen's image, and menus, dialogs, HTML views and help go to the backend function for
// each. Fonts travel as number handles: 1 to 16 are slots filled by CreateFont, 17 to 21 are the
// fixed faces, and 0 or a handle with no font behind it means the default face. Font metrics are
// cached by the same numbers, so releasing or making a font also drops its cache entry. One host,
// made on first use, owns these fonts and the shared state that HostState() gives the rest of the
// backend.
constexpr int MaxHostFonts = 16;
// The fixed fonts, past the fonts made with CreateFont.
constexpr HostFont FirstFixedFont = MaxHostFonts + 1;
// Must match the number of faces FixedFontFace knows. A handle past this range is taken for an
// unknown one and gets the default font, and metrics_ has no entry for it.
constexpr int FixedFontCount = 5;

// The return after the switch catches a value outside the five faces, so a bad cast still gives a
// usable font.
QFont FixedFontFace(FixedFont which)
{
  switch (which) {
  case FixedFont::Dialog:
    return DialogFont();
  case FixedFont::DialogBold:
    return DialogBoldFont();
  case FixedFont::Title:
    return ScreenFont(13, true);
  case FixedFont::TitleSmall:
    return ScreenFont(10, true);
  case FixedFont::Bar:
    return ScreenFont(12, true);
  }
  return DialogFont();
}

// Red is in the lowest byte and blue in the third, the reverse of Qt's own QRgb order, so the
// number cannot be passed to QColor directly. 0x00FF8040 gives red 64, green 128, blue 255; the
// top byte is ignored.
QColor Colour(uint32_t c)
{
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// TextBounds and DrawTextInBox both take their flags from here, which keeps the measured box in
// step with the drawn text.
int FlagsOf(TextPlace place)
{
  int flags = place.centre ? Qt::AlignHCenter : Qt::AlignLeft;
  flags |= place.middle ? Qt::AlignVCenter : Qt::AlignTop;
  if (place.wrap)
    flags |= Qt::TextWordWrap;
  return flags;
}

// A length of -1 makes Qt read up to the terminating zero. Any other length counts UTF-8 bytes,
// not characters. Null text becomes an empty string, whatever the length.
QString TextOf(const char *text, int length)
{
  return text ? QString::fromUtf8(text, length) : QString();
}

class Host final : public DeviceHost {
public:
  QtHostState state;

  // Drops the metrics of the fixed and default fonts too, not just those of the slots; they are
  // made again when next asked for. A handle the device still holds afterwards draws in the
  // default font until its slot is filled again.
  void ReleaseFonts()
  {
    for (Font &f : fonts_)
      f = Font{};
    for (std::optional<QFontMetrics> &m : metrics_)
      m.reset();
  }

  // The backend:: prefix is needed here and in the forwarding calls below that share their
  // method's name: without it the name would find this member and call itself without end.
  void ShowScreenRows(int first, int end) override { backend::ShowScreenRows(first, end); }
  // Sleeps until there is at least one event, then handles what is pending. The device timers'
  // timeouts are delivered during such event processing.
  void WaitForEvents() override { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }
  void ShowDesktopWindow() override { backend::ShowDesktopWindow(); }
  void MinimizeDesktopWindow() override { backend::MinimizeDesktopWindow(); }
  void RaiseDesktopWindow() override { backend::RaiseDesktopWindow(); }

  // Takes the lowest free slot and returns its index plus one, keeping 0 for failure. With all 16
  // slots taken the caller gets 0, which the other methods draw as the default font.
  HostFont CreateFont(const FontDescription &d) override
  {
    for (int i = 0; i < MaxHostFonts; i++) {
      if (fonts_[i].used)
        continue;
      // The base face supplies the family when the description names none.
      QFont font = ScreenFont(13, false);
      // The name may fill its array without a terminating zero, so the length is bounded by the
      // array's size.
      if (d.faceName[0])
        font.setFamily(QString::fromUtf8(d.faceName, static_cast<qsizetype>(strnlen(d.faceName, sizeof d.faceName))));
      // Weights are reduced to two: 500 becomes normal, 600 and 700 become bold.
      font.setWeight(d.weight >= 600 ? QFont::Bold : QFont::Normal);
      // A negative height is the characters' height; a positive one the
      // height of the whole line cell, leading included, so the glyphs are
      // made as large as fits in it.
      if (d.height < 0) {
        font.setPixelSize(-d.height);
      } else {
        // A height of 0 asks for the default cell of 16 pixels. The search starts with glyphs as
        // tall as the cell and shrinks them a pixel at a time until ascent and descent together
        // fit, so a cell of 16 usually ends with a size below 16.
        const int cell = d.height == 0 ? 16 : d.height;
        int size = cell;
        for (; size > 1; size--) {
          font.setPixelSize(size);
          if (QFontMetrics(font).height() <= cell)
            break;
        }
        // Needed when nothing fitted: the loop then leaves size at 1, while the last size set on
        // the font was 2.
        font.setPixelSize(size);
      }
      font.setItalic(d.italic);
      font.setUnderline(d.underline);
      font.setStrikeOut(d.strikeOut);
      fonts_[i] = Font{true, font};
      // The cache is indexed by the handle, not by the slot, hence the plus one. A reused handle
      // must not be measured with the metrics of the font before it.
      metrics_[i + 1].reset();
      return i + 1;
    }
    return 0;
  }

  // The default font, the fixed fonts and handles out of range are ignored, so the fixed faces
  // cannot be released. Releasing a slot twice does no harm unless it was filled again in between.
  void ReleaseFont(HostFont font) override
  {
    if (font >= 1 && font <= MaxHostFonts) {
      fonts_[font - 1] = Font{};
      metrics_[font].reset();
    }
  }

  TextMetrics MeasureFont(HostFont font) override
  {
    const QFontMetrics &metrics = MetricsOf(font);
    return TextMetrics{metrics.height(), metrics.ascent()};
  }

  int TextAdvance(HostFont font, const char *text, int length) override
  {
    return MetricsOf(font).horizontalAdvance(TextOf(text, length));
  }

  // Measures with a painter on the device screen, so the result follows the same font and
  // resolution as the drawing.
  Rect TextBounds(HostFont font, const Rect &box, TextPlace place, const char *text, int length) override
  {
    QPainter painter(&DeviceScreen());
    painter.setFont(FontOf(font));
    const QRect bounds = painter.boundingRect(ToQRect(box), FlagsOf(place), TextOf(text, length));
    // Right and bottom are one past the last pixel. QRect::right() would be one less: a left of 10
    // and a width of 20 give 30 here, not 29.
    return Rect{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
  }

  void DrawTextInBox(HostFont font, uint32_t colour, const Region &clip, const Rect &box, TextPlace place,
                     const char *text, int length) override
  {
    // The painter ends when the method returns. Qt allows one active painter on an image at a
    // time, so no other drawing method may be called while this one is alive.
    QPainter painter(&DeviceScreen());
    painter.setClipRegion(ToQRegion(clip));
    painter.setFont(FontOf(font));
    painter.setPen(Colour(colour));
    painter.drawText(ToQRect(box), FlagsOf(place), TextOf(text, length));
  }

  // The y given is the line the letters stand on, not the top of the text as in a box, so the
  // glyphs rise above it by the font's ascent.
  void DrawTextLine(HostFont font, uint32_t colour, const Region &clip, int x, int baseline, const char *text,
                    int length) override
  {
    QPainter painter(&DeviceScreen());
    painter.setClipRegion(ToQRegion(clip));
    painter.setFont(FontOf(font));
    painter.setPen(Colour(colour));
    painter.drawText(QPoint(x, baseline), TextOf(text, length));
  }

  void NoteUnfitText(const char *text, int length) override { backend::NoteUnfitText(TextOf(text, length)); }

  // FontOf and MetricsOf undo this sum: the face with value 1 becomes handle 18 and is turned back
  // into 1 there.
  HostFont FixedFontOf(FixedFont font) override { return FirstFixedFont + static_cast<int>(font); }

  void DrawSmoothLine(uint32_t colour, const Region &clip, int x0, int y0, int x1, int y1, double width) override
  {
    QPainter painter(&DeviceScreen());
    painter.setClipRegion(ToQRegion(clip));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Colour(colour), width));
    painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
  }

  void FillPolygon(uint32_t colour, const Region &clip, const Point *points, int count) override
  {
    QPolygon polygon;
    for (int i = 0; i < count; i++)
      polygon << QPoint(points[i].x, points[i].y);
    QPainter painter(&DeviceScreen());
    painter.setClipRegion(ToQRegion(clip));
    // Without this the outline would be drawn as well and widen the shape by its edge pixels.
    // Smoothing stays off, unlike for lines and ellipses, so the edges are hard.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colour(colour));
    painter.drawPolygon(polygon);
  }

  void DrawSmoothEllipse(uint32_t colour, const Region &clip, const Rect &box, double width) override
  {
    QPainter painter(&DeviceScreen());
    painter.setClipRegion(ToQRegion(clip));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Colour(colour), width));
    // Only the outline is drawn. The pen is centred on the box's edge, so half of its width falls
    // outside the box: one pixel for a width of 2.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ToQRect(box));
  }

  // The size only selects the picture; the box decides how large it is drawn, and the picture is
  // scaled to it. A size of 24 uses the 16 pixel icon, kept in the state after its first use, and
  // 32 or more asks for the larger one at each call.
  void DrawProgramIcon(const Region &clip, const Rect &box, int size) override
  {
    QImage &small = state.navigationIcon;
    if (size < 32 && small.isNull())
      small = ProgramIcon(16);
    QPainter painter(&DeviceScreen());
    painter.setClipRegion(ToQRegion(clip));
    painter.drawImage(ToQRect(box), size < 32 ? small : ProgramIcon(32));
  }

  void DrawToolbarPicture(const Region &clip, ToolbarBitmap bitmap, int index, bool greyed, const Rect &cell) override
  {
    QImage image = bitmap == ToolbarBitmap::StandardSmallColor ? StandardToolbarImage(index) : ProgramToolbarImage(index);
    if (greyed) {
      // The picture's shape in a light grey.
      QImage grey = image.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < grey.height(); y++)
        for (int x = 0; x < grey.width(); x++) {
          const QRgb c = grey.pixel(x, y);
          // Squeezes the brightness into 150 to 235: black gives 150, white gives 150 + 255 / 3 =
          // 235. Dark and light parts stay distinguishable, but all of them look pale.
          const int v = 150 + qGray(c) / 3;
          grey.setPixel(x, y, qRgba(v, v, v, qAlpha(c)));
        }
      image = grey;
    }
    const QRect r = ToQRect(cell);
    QPainter painter(&DeviceScreen());
    painter.setClipRegion(ToQRegion(clip));
    // Centred and never scaled: a 16 pixel picture in a 24 pixel cell starts 4 pixels in. A
    // picture larger than its cell spills over equally on both sides, up to the clip.
    painter.drawImage(r.left() + (r.width() - image.width()) / 2, r.top() + (r.height() - image.height()) / 2, image);
  }

  // Starting a timer that is already running restarts it with the new interval. The enum value is
  // used directly as an index into the two places in the state.
  void StartTimer(DeviceTimer timer, int ms, bool repeat) override
  {
    const int which = static_cast<int>(timer);
    QtHostState &s = state;
    // This comes before the null test below, so that a pointer left from the old application is
    // replaced rather than started.
    if (s.timerApplication != QCoreApplication::instance()) {
      // A platform started again: the old timers belonged to the old application.
      for (QTimer *&t : s.deviceTimers)
        t = nullptr;
      s.timerApplication = QCoreApplication::instance();
    }
    if (!s.deviceTimers[which]) {
      s.deviceTimers[which] = new QTimer();
      // Connected once, when the timer is made; connecting at each start would fire it several
      // times per timeout. The timer's name is copied into the lambda, since the parameter is gone
      // by then.
      QObject::connect(s.deviceTimers[which], &QTimer::timeout, [timer] { device::TimerFired(timer); });
    }
    s.deviceTimers[which]->setSingleShot(!repeat);
    s.deviceTimers[which]->start(ms);
  }

  void StopTimer(DeviceTimer timer) override
  {
    // The timer object is kept for the next start. A pointer from an earlier application is not
    // touched, since its timer may no longer exist.
    QTimer *t = state.deviceTimers[static_cast<int>(timer)];
    if (t && state.timerApplication == QCoreApplication::instance())
      t->stop();
  }

  void SetClipboardText(const char *text) override
  {
    // Null text is handled as empty text, which replaces what the clipboard held.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
      clipboard->setText(QString::fromUtf8(text ? text : ""));
  }

  int ClipboardText(char *buffer, int size) override
  {
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QByteArray text = clipboard ? clipboard->text().toUtf8() : QByteArray();
    // The size passed on is in UTF-8 bytes, so an accented letter counts as two or more. With no
    // clipboard the answer is that for an empty text.
    return CopyTextAnswer(text.constData(), static_cast<int>(text.size()), buffer, size);
  }

  HtmlView CreateHtmlView(int width, int height) override { return backend::CreateHtmlView(width, height); }
  void ReleaseHtmlView(HtmlView view) override { backend::ReleaseHtmlView(view); }
  void ResizeHtmlView(HtmlView view, int width, int height) override { backend::ResizeHtmlView(view, width, height); }
  void SetHtmlSource(HtmlView view, HtmlSourceStep step, const char *text) override
  {
    backend::SetHtmlSource(view, step, text);
  }
  void DrawHtmlView(HtmlView view, const Region &clip, const Rect &box) override
  {
    backend::DrawHtmlView(view, clip, box);
  }
  HtmlViewState HtmlViewStateOf(HtmlView view) override { return backend::HtmlViewStateOf(view); }
  bool ScrollHtmlView(HtmlView view, int value) override { return backend::ScrollHtmlView(view, value); }
  bool SelectInHtmlView(HtmlView view, HtmlSelect how, Point from, Point to) override
  {
    return backend::SelectInHtmlView(view, how, from, to);
  }
  bool CopyHtmlSelection(HtmlView view) override { return backend::CopyHtmlSelection(view); }
  int HtmlLinkAt(HtmlView view, Point at, char *buffer, int size) override
  {
    return backend::HtmlLinkAt(view, at, buffer, size);
  }

  DialogBaseUnits DialogFontUnits() override { return backend::DialogFontUnits(); }

  int BarTextWidth(const char *text) override { return backend::BarTextWidth(text); }

  void OpenDropDown(WindowHandle bar, const PlatformMenu &menu, int left) override
  {
    backend::OpenDropDown(DesktopWidget(), bar, menu, left);
  }

  int ShowMessageBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags) override
  {
    return ShowDesktopMessageBox(owner, text, caption, flags);
  }
  bool ChooseFile(FileChooser &chooser, bool save) override { return ShowDesktopFileChooser(chooser, save); }
  bool HelpDocumentUrl(const char *anchor, char *url, int size) override
  {
    return backend::HelpDocumentUrl(anchor, url, size);
  }
  bool ShowHelpWindow(const char *url) override { return backend::ShowHelpWindow(url); }
  void Beep() override { backend::Beep(); }

  void ListenForSecondStart(const char *className, const char *title) override
  {
    backend::ListenForSecondStart(className, title);
  }
  bool FindOtherCopy(const char *className, const char *title) override
  {
    return backend::FindOtherCopy(className, title);
  }
  bool RaiseOtherCopy() override { return backend::RaiseOtherCopy(); }

private:
  // A slot is free while used is false; assigning an empty Font frees it and lets go of the Qt
  // font.
  struct Font {
    bool used;
    QFont font;
  };

  // The metrics of a font as drawn on the device screen, made once for each
  // font (the status line measures its text at every step of a pass).
  const QFontMetrics &MetricsOf(HostFont font)
  {
    // Fixed faces are measured without a paint device, the other fonts against the device screen.
    // The returned reference lasts until the entry is reset, so callers use it at once.
    if (font >= FirstFixedFont && font < FirstFixedFont + FixedFontCount) {
      if (!metrics_[font])
        metrics_[font].emplace(FontOf(font));
      return *metrics_[font];
    }
    // An empty slot is sent to entry 0. Were its own number used, asking about unused handle 5
    // would cache the default font's metrics as those of font 5.
    const int index = font >= 1 && font <= MaxHostFonts && fonts_[font - 1].used ? font : 0;
    if (!metrics_[index])
      metrics_[index].emplace(FontOf(font), &DeviceScreen());
    return *metrics_[index];
  }

  QFont FontOf(HostFont font) const
  {
    if (font >= FirstFixedFont && font < FirstFixedFont + FixedFontCount)
      return FixedFontFace(static_cast<FixedFont>(font - FirstFixedFont));
    if (font >= 1 && font <= MaxHostFonts && fonts_[font - 1].used)
      return fonts_[font - 1].font;
    // Reached for handle 0, a released handle or one out of range. MetricsOf relies on the same
    // fallback to fill entry 0.
    return ScreenFont(13, false);
  }

  Font fonts_[MaxHostFonts] = {};
  // Has 22 entries, 0 to 21, one for each possible handle. They are optional because QFontMetrics
  // cannot be made without a font, and an empty entry means not measured yet.
  std::optional<QFontMetrics> metrics_[FirstFixedFont + FixedFontCount]; // 0: the default font
};

// The one host of the process, with what it keeps while the platform runs
// (its fonts, the image over the device screen, the record of the rest).
// Made at the first start on the GUI thread and kept to the process's end:
// a task still running may call the platform after PlatformStop.
Host *host = nullptr;

// The pointer is set only after the constructor has finished, so nothing built inside Host may
// call HostState(): it would find null and start another host. There is no lock around the first
// call.
Host &TheHost()
{
  if (!host)
    host = new Host();
  return *host;
}

} // namespace

namespace backend {

DeviceHost &QtHost() { return TheHost(); }

void ReleaseHostFonts() { TheHost().ReleaseFonts(); }

// Must run while the application that made the timers still exists, or they are only forgotten and
// not deleted. Clearing the pointers makes a second call harmless and lets StartTimer make new
// ones.
void ReleaseDeviceTimers()
{
  for (QTimer *&timer : TheHost().state.deviceTimers) {
    if (TheHost().state.timerApplication == QCoreApplication::instance())
      delete timer;
    timer = nullptr;
  }
}

} // namespace backend

// Creates the host if there is none yet, so the state can be used before the device's first call.
// The reference stays valid, as the host is not deleted.
QtHostState &HostState() { return TheHost().state; }
