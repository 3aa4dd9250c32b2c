// Device contexts, brushes, fonts and text, drawing into the device screen.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <cstring>

#include "platform/paint.h"
#include "platform/qt/backend.h"

using namespace backend;

// Provides device contexts, brushes, fonts and text, painted onto the one device screen.
// BeginPaint or GetDC takes a context from a fixed table and works out its clip region and origin
// in screen coordinates; drawing calls move client coordinates by that origin and stay inside the
// clip. EndPaint or ReleaseDC frees the slot, so a context taken must be given back. VisibleRegion
// decides which part of a window may be painted. Contexts and fonts are handed out as pointers
// into their tables, where the used flag tells live slots from free ones.
struct PlatformFont {
  bool used;
  QFont font;
};

// The clip and origin are fixed when the context is taken, so they do not follow a window that is
// moved or covered afterwards.
struct DeviceContext {
  bool used;
  PlatformWindow *window;   // null: the screen
  QRegion clip;             // screen coordinates
  Point origin;             // screen coordinates of client (0, 0)
  uint32_t textColour;
  uint32_t backgroundColour;
  BackgroundMode mode;
  PlatformFont *font;
};

namespace {

constexpr int MaxContexts = 16;
constexpr int MaxFonts = 16;
DeviceContext contexts[MaxContexts];
PlatformFont fonts[MaxFonts];

// Right and bottom are exclusive: left 2 and right 5 give a width of 3.
QRect ToQRect(const Rect &r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Takes the first free slot, with black text on opaque white and no font selected. Null means that
// all 16 are in use.
DeviceContext *NewContext(PlatformWindow *w)
{
  for (DeviceContext &dc : contexts)
    if (!dc.used) {
      dc = DeviceContext{};
      dc.used = true;
      dc.window = w;
      dc.textColour = 0;
      dc.backgroundColour = 0x00FFFFFF;
      dc.mode = BackgroundMode::Opaque;
      if (w) {
        dc.origin = ClientOrigin(w);
        dc.clip = VisibleRegion(w, ToQRect(ClientOnScreen(w)));
      } else {
        dc.origin = Point{0, 0};
        dc.clip = QRegion(0, 0, ScreenWidth, ScreenHeight);
      }
      return &dc;
    }
  return nullptr;
}

bool Valid(const DeviceContext *dc) { return dc >= contexts && dc < contexts + MaxContexts && dc->used; }

// Red is in the lowest byte and blue in the third, so 0x00800000 is a dark blue of 128.
QColor Colour(uint32_t c)
{
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// A context without a selected font draws with the default screen font.
QFont FontOf(const DeviceContext *dc)
{
  if (dc->font && dc->font->used)
    return dc->font->font;
  return ScreenFont(13, false);
}

// A negative length means up to the terminator. Otherwise length counts UTF-8 bytes, not
// characters, and the text need not be terminated.
QString TextOf(const char *text, int length)
{
  if (!text)
    return QString();
  return QString::fromUtf8(text, length < 0 ? static_cast<qsizetype>(std::strlen(text)) : length);
}

void Begin(QPainter &painter, const DeviceContext *dc)
{
  painter.setClipRegion(dc->clip);
  painter.setFont(FontOf(dc));
  painter.setPen(Colour(dc->textColour));
}

QRect OnScreen(const DeviceContext *dc, const Rect &r) { return ToQRect(r).translated(dc->origin.x, dc->origin.y); }

// GetSysColor uses the position as the index, so the entries must keep their order. Red is the
// lowest byte, as Colour reads it.
const uint32_t systemColours[] = {
    0x00C8D0D4, // 0 scroll bar
    0x00E0E0E0, // 1 the background of plain text windows
    0x00800000, // 2 active caption
    0x00808080, // 3 inactive caption
    0x00C0C0C0, // 4 menu
    0x00FFFFFF, // 5 window
    0x00000000, // 6 window frame
    0x00000000, // 7 menu text
    0x00000000, // 8 window text
    0x00FFFFFF, // 9 caption text
    0x00C0C0C0, // 10 active border
    0x00C0C0C0, // 11 inactive border
    0x00808080, // 12 application workspace
    0x00800000, // 13 highlight
    0x00FFFFFF, // 14 highlighted text
    0x00C0C0C0, // 15 button face
    0x00808080, // 16 button shadow
    0x00808080, // 17 grey text
    0x00000000, // 18 button text
};

} // namespace

namespace backend {

// The one clipping rule of the screen, for contexts, borders and controls.
QRegion VisibleRegion(const PlatformWindow *w, const QRect &area)
{
  // The area is first cut to the client area of each ancestor; whatever lies in front is then
  // taken away.
  QRegion region(area);
  for (const PlatformWindow *p = w->parent; p; p = p->parent)
    region &= QRegion(ToQRect(ClientOnScreen(p)));
  // A child is covered by other top-level windows according to the order of its outermost
  // ancestor, not its own.
  const PlatformWindow *top = w;
  while (top->parent)
    top = top->parent;
  for (int i = 0; i < WindowSlotCount(); i++) {
    const PlatformWindow *other = WindowSlot(i);
    // Hidden windows and menu bars take nothing away from the region.
    if (!other->alive || !other->visible || other->bar >= 0 || other == w)
      continue;
    const bool child = other->parent == w;
    // Siblings made later lie in front, as the stylus finds them.
    const bool siblingInFront = w->parent && other->parent == w->parent && other->order > w->order;
    const bool topInFront = other->parent == nullptr && other != top && other->order > top->order;
    if (child || siblingInFront || topInFront)
      region -= QRegion(ToQRect(WindowOnScreen(other)));
  }
  return region;
}

void DrawBorder(PlatformWindow *w)
{
  if (!(w->style & WS_BORDER))
    return;
  const QRect outer = ToQRect(WindowOnScreen(w));
  // A ring one pixel wide, as GetSystemMetrics reports for borders: an outer 20 by 10 less its
  // inner 18 by 8.
  QRegion frame = QRegion(outer) - QRegion(outer.adjusted(1, 1, -1, -1));
  QRegion clip = VisibleRegion(w, outer);
  // The frame lies outside the client area, so the children do not cover it.
  QPainter painter(&DeviceScreen());
  painter.setClipRegion(frame & clip);
  painter.fillRect(outer, Qt::black);
  ScreenChanged();
}

void FillClassBackground(PlatformWindow *w, const Rect &rect)
{
  if (!w->windowClass || w->windowClass->background == NoBackground)
    return;
  // Borrowed for a single fill and freed right after it; with no slot free, nothing is painted.
  DeviceContext *dc = NewContext(w);
  if (!dc)
    return;
  FillRect(dc, rect, GetSysColorBrush(w->windowClass->background));
  dc->used = false;
}

// Frees the contexts still held for a window, which would otherwise go on taking up slots of the
// table.
void ReleaseContextsOf(PlatformWindow *w)
{
  for (DeviceContext &dc : contexts)
    if (dc.used && dc.window == w)
      dc.used = false;
}

} // namespace backend

uint32_t GetSysColor(int index)
{
  // The flag is masked off, so a plain index and a flagged one give the same colour. An index
  // outside the table gives 0, which is black.
  const int i = index & ~static_cast<int>(SystemColorIndexFlag);
  if (i < 0 || i >= static_cast<int>(sizeof systemColours / sizeof systemColours[0]))
    return 0;
  return systemColours[i];
}

Brush GetStockBrush(StockBrush which)
{
  switch (which) {
  case StockBrush::Black:
    return Brush{false, 0x00000000};
  case StockBrush::White:
    return Brush{false, 0x00FFFFFF};
  case StockBrush::Null:
    break;
  }
  // With this brush FillRect succeeds and paints nothing.
  return Brush{true, 0};
}

Brush GetSysColorBrush(uint32_t indexOrValue)
{
  return Brush{false, GetSysColor(static_cast<int>(indexOrValue & ~SystemColorIndexFlag))};
}

int GetSystemMetrics(int which)
{
  switch (which) {
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXSCREEN:
    return ScreenWidth;
  case SM_CYSCREEN:
    return ScreenHeight;
  default:
    return 0;
  }
}

DCHandle BeginPaint(WindowHandle handle, PaintInfo &info)
{
  return OnGui([&]() -> DCHandle {
    PlatformWindow *window = Lookup(handle);
    info = PaintInfo{};
    if (!window)
      return nullptr;
    // With nothing invalid the rectangle is empty, and so is the clip made from it below, so
    // drawing through the context leaves no mark.
    const Rect paint = window->invalid ? window->invalidRect : Rect{0, 0, 0, 0};
    const bool erase = window->erase;
    // Cleared before any drawing, so an invalidation made while the window paints stands as a new
    // request.
    window->invalid = false;
    window->erase = false;
    window->paintCount++;
    // The border lies outside the client area to which the context is clipped, so it is drawn
    // separately.
    DrawBorder(window);
    DeviceContext *dc = NewContext(window);
    if (!dc)
      return nullptr;
    dc->clip &= QRegion(OnScreen(dc, paint));
    info.dc = dc;
    info.paint = paint;
    info.erase = erase;
    // A class background is painted here and erase is then reported as done. Without one,
    // info.erase stays set and the erasing is left to the program.
    if (erase && window->windowClass && window->windowClass->background != NoBackground) {
      FillRect(dc, paint, GetSysColorBrush(window->windowClass->background));
      info.erase = false;
    }
    return dc;
  });
}

bool EndPaint(WindowHandle, const PaintInfo &info)
{
  return OnGui([&]() -> bool {
    if (!Valid(info.dc))
      return false;
    info.dc->used = false;
    ScreenChanged();
    return true;
  });
}

DCHandle GetDC(WindowHandle handle)
{
  return OnGui([&]() -> DCHandle {
    PlatformWindow *window = Lookup(handle);
    // A null handle asks for the whole screen; a handle that is not found must not fall through to
    // that case.
    if (handle && !window)
      return nullptr;
    return NewContext(window);
  });
}

bool ReleaseDC(WindowHandle, DCHandle dc)
{
  return OnGui([&]() -> bool {
    if (!Valid(dc))
      return false;
    dc->used = false;
    ScreenChanged();
    return true;
  });
}

bool FillRect(DCHandle dc, const Rect &rect, const Brush &brush)
{
  return OnGui([&]() -> bool {
    if (!Valid(dc))
      return false;
    // Having nothing to paint counts as success; just an invalid context fails.
    if (brush.null || RectIsEmpty(rect))
      return true;
    QPainter painter(&DeviceScreen());
    painter.setClipRegion(dc->clip);
    painter.fillRect(OnScreen(dc, rect), Colour(brush.colour));
    ScreenChanged();
    return true;
  });
}

// Returns the old colour so that the caller can restore it. The 0 for an invalid context looks the
// same as black.
uint32_t SetTextColor(DCHandle dc, uint32_t colour)
{
  return OnGui([&]() -> uint32_t {
    if (!Valid(dc))
      return 0;
    const uint32_t previous = dc->textColour;
    dc->textColour = colour;
    return previous;
  });
}

uint32_t SetBkColor(DCHandle dc, uint32_t colour)
{
  return OnGui([&]() -> uint32_t {
    if (!Valid(dc))
      return 0;
    const uint32_t previous = dc->backgroundColour;
    dc->backgroundColour = colour;
    return previous;
  });
}

BackgroundMode SetBkMode(DCHandle dc, BackgroundMode mode)
{
  return OnGui([&]() -> BackgroundMode {
    if (!Valid(dc))
      return BackgroundMode::Opaque;
    const BackgroundMode previous = dc->mode;
    dc->mode = mode;
    return previous;
  });
}

FontHandle CreateFont(const FontDescription &d)
{
  return OnGui([&]() -> FontHandle {
    for (PlatformFont &f : fonts)
      if (!f.used) {
        f.used = true;
        QFont font = ScreenFont(13, false);
        // Family and weight are set before the size search, since they affect the line height
        // measured there. The name may fill its array without a terminator, hence strnlen.
        if (d.faceName[0])
          font.setFamily(QString::fromUtf8(d.faceName, static_cast<qsizetype>(strnlen(d.faceName, sizeof d.faceName))));
        font.setWeight(d.weight >= 600 ? QFont::Bold : QFont::Normal);
        // A negative height is the characters' height; a positive one the
        // height of the whole line cell, leading included, so the glyphs are
        // made as large as fits in it.
        if (d.height < 0) {
          font.setPixelSize(-d.height);
        } else {
          const int cell = d.height == 0 ? 16 : d.height;
          int size = cell;
          // Steps down to the first size whose line fits: if 16 pixels give a line of 19 in a cell
          // of 16, 15 is tried next. The size stops at 1 even if that is still too high.
          for (; size > 1; size--) {
            font.setPixelSize(size);
            if (QFontMetrics(font).height() <= cell)
              break;
          }
          font.setPixelSize(size);
        }
        font.setItalic(d.italic);
        font.setUnderline(d.underline);
        font.setStrikeOut(d.strikeOut);
        f.font = font;
        return &f;
      }
    return nullptr;
  });
}

bool DeleteFont(FontHandle font)
{
  return OnGui([&]() -> bool {
    if (!(font >= fonts && font < fonts + MaxFonts) || !font->used)
      return false;
    font->used = false;
    // Contexts still using the font go back to the default, as CreateFont may hand this slot out
    // again.
    for (DeviceContext &dc : contexts)
      if (dc.font == font)
        dc.font = nullptr;
    return true;
  });
}

// Null selects the default font, so the returned value can be passed back even for a context that
// had none.
FontHandle SelectFont(DCHandle dc, FontHandle font)
{
  return OnGui([&]() -> FontHandle {
    if (!Valid(dc))
      return nullptr;
    PlatformFont *previous = dc->font;
    dc->font = font;
    return previous;
  });
}

// Returns the height of the text in pixels. DT_VCENTER takes effect just with DT_SINGLELINE, and
// DT_WORDBREAK just without it.
int DrawText(DCHandle dc, const char *text, int length, const Rect &rect, uint32_t format)
{
  return OnGui([&]() -> int {
    if (!Valid(dc))
      return 0;
    const QString string = TextOf(text, length);
    int flags = (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
      flags |= Qt::AlignVCenter;
    else
      flags |= Qt::AlignTop;
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
      flags |= Qt::TextWordWrap;
    const QRect target = OnScreen(dc, rect);
    QPainter painter(&DeviceScreen());
    Begin(painter, dc);
    // Must follow Begin, which sets the context's plain clip; this narrows it so that the text
    // cannot spill out of rect.
    painter.setClipRegion(dc->clip & QRegion(target));
    const QRect bounds = painter.boundingRect(target, flags, string);
    // The background goes behind the text's bounds, not the whole of rect.
    if (dc->mode == BackgroundMode::Opaque)
      painter.fillRect(bounds, Colour(dc->backgroundColour));
    painter.drawText(target, flags, string);
    ScreenChanged();
    return bounds.height();
  });
}

bool ExtTextOut(DCHandle dc, int x, int y, uint32_t options, const Rect *rect, const char *text, int length)
{
  return OnGui([&]() -> bool {
    if (!Valid(dc))
      return false;
    const QString string = TextOf(text, length);
    QPainter painter(&DeviceScreen());
    Begin(painter, dc);
    if (rect && (options & ETO_CLIPPED))
      painter.setClipRegion(dc->clip & QRegion(OnScreen(dc, *rect)));
    // The layers go from back to front: this rectangle, then the text's own background, then the
    // text.
    if (rect && (options & ETO_OPAQUE))
      painter.fillRect(OnScreen(dc, *rect), Colour(dc->backgroundColour));
    const QFontMetrics metrics(painter.font());
    const QPoint at(dc->origin.x + x, dc->origin.y + y);
    if (dc->mode == BackgroundMode::Opaque)
      painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(string), metrics.height())),
                       Colour(dc->backgroundColour));
    // QPainter places text by its baseline while y is the top of the line, so the ascent is added:
    // a top of 10 with an ascent of 12 draws at 22.
    painter.drawText(at + QPoint(0, metrics.ascent()), string);
    // QRect::right() is the last column inside, so 1 is added to get the edge: left 10 and width
    // 50 give 59 and an edge of 60.
    if (rect && (options & ETO_CLIPPED))
      NoteTextEnd(at.x() + metrics.horizontalAdvance(string), OnScreen(dc, *rect).right() + 1, string);
    ScreenChanged();
    return true;
  });
}
