/*
 * Hands out drawing contexts from a fixed table and draws rectangles and text through them onto
 * the screen. A context carries its window's client origin and visible region, both taken when it
 * is made, so callers pass client coordinates and the drawing calls shift and clip them.
 * BeginPaint and GetDC take a slot, and EndPaint or ReleaseDC must give it back, or it stays taken
 * until ReleaseContextsOf is called for its window. Fonts have a table of their own beside the
 * contexts.
 */
#include "platform/device/contexts.h"

#include <cstring>

#include "platform/device/clip.h"
#include "platform/device/screen.h"
#include "platform/device/window_table.h"

namespace device {

namespace {

PaintTable &Table() { return TheDevice().paint; }

// Takes the first free slot and resets it, so no font or colour of an earlier use carries over;
// null when all MaxContexts are taken. Without a window the context covers the whole screen. The
// clip is a snapshot: windows that move or appear later do not change it.
DeviceContext *NewContext(PlatformWindow *w)
{
  for (DeviceContext &dc : Table().contexts)
    if (!dc.used) {
      dc = DeviceContext{};
      dc.used = true;
      dc.window = w;
      dc.textColour = 0;
      dc.backgroundColour = 0x00FFFFFF;
      dc.mode = BackgroundMode::Opaque;
      if (w) {
        dc.origin = ClientOrigin(w);
        dc.clip = VisibleRegion(w, ClientOnScreen(w));
      } else {
        dc.origin = Point{0, 0};
        dc.clip = RegionOf(Rect{0, 0, ScreenWidth, ScreenHeight});
      }
      return &dc;
    }
  return nullptr;
}

// The range is tested before dc->used is read, so null or a pointer from elsewhere is refused
// without being followed.
bool Valid(const DeviceContext *dc)
{
  const DeviceContext *contexts = Table().contexts;
  return dc >= contexts && dc < contexts + MaxContexts && dc->used;
}

Rect OnScreen(const DeviceContext *dc, const Rect &r)
{
  return Rect{r.left + dc->origin.x, r.top + dc->origin.y, r.right + dc->origin.x, r.bottom + dc->origin.y};
}

// A negative length means that the text runs to its terminator; null text counts as empty whatever
// the length says.
int TextLength(const char *text, int length)
{
  if (!text)
    return 0;
  return length < 0 ? static_cast<int>(std::strlen(text)) : length;
}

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

void DrawBorder(PlatformWindow *w)
{
  if (!(w->style & WS_BORDER))
    return;
  const Rect outer = WindowOnScreen(w);
  // The frame lies outside the client area, so the children do not cover it.
  Region frame = VisibleRegion(w, outer);
  // Taking out the inside leaves a ring one pixel wide: an outer rectangle of 0,0,10,10 loses
  // 1,1,9,9.
  SubtractFromRegion(frame, Rect{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1});
  FillScreen(frame, outer, 0x00000000);
  ScreenChanged();
}

void FillClassBackground(PlatformWindow *w, const Rect &rect)
{
  if (!w->windowClass || w->windowClass->background == NoBackground)
    return;
  DeviceContext *dc = NewContext(w);
  if (!dc)
    return;
  device::FillRect(dc, rect, device::GetSysColorBrush(w->windowClass->background));
  // FillRect has already reported the change to the screen, so only the slot has to be given back.
  dc->used = false;
}

void ReleaseContextsOf(PlatformWindow *w)
{
  for (DeviceContext &dc : Table().contexts)
    if (dc.used && dc.window == w)
      dc.used = false;
}

HostFont FontOfContext(const DeviceContext *dc) { return dc->font && dc->font->used ? dc->font->font : 0; }

uint32_t GetSysColor(int index)
{
  // The flag that marks a system colour index is masked off before the range test; an index below
  // 0 or above 18 gives 0.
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
  // FillRect answers true for a null brush and paints nothing, so the colour here is never used.
  return Brush{true, 0};
}

Brush GetSysColorBrush(uint32_t indexOrValue)
{
  return Brush{false, device::GetSysColor(static_cast<int>(indexOrValue & ~SystemColorIndexFlag))};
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
  PlatformWindow *window = Lookup(handle);
  info = PaintInfo{};
  if (!window)
    return nullptr;
  // The area and the erase flag are read before they are cleared, since the context is clipped to
  // that area below. A window with nothing invalid gets an empty rectangle.
  const Rect paint = window->invalid ? window->invalidRect : Rect{0, 0, 0, 0};
  const bool erase = window->erase;
  window->invalid = false;
  window->erase = false;
  window->paintCount++;
  // The border lies outside the client area, where the context's clip does not reach, so it is
  // drawn apart from it.
  device::DrawBorder(window);
  DeviceContext *dc = NewContext(window);
  if (!dc)
    return nullptr;
  IntersectRegion(dc->clip, OnScreen(dc, paint));
  info.dc = dc;
  info.paint = paint;
  info.erase = erase;
  // info.erase stays true only when an erase was due and the class has no background to do it
  // with; the caller then has to erase.
  if (erase && window->windowClass && window->windowClass->background != NoBackground) {
    device::FillRect(dc, paint, device::GetSysColorBrush(window->windowClass->background));
    info.erase = false;
  }
  return dc;
}

bool EndPaint(WindowHandle, const PaintInfo &info)
{
  // The context in info decides alone; the window is not looked up. After a BeginPaint that failed
  // there is no context, and the answer is false.
  if (!Valid(info.dc))
    return false;
  info.dc->used = false;
  ScreenChanged();
  return true;
}

DCHandle GetDC(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  // A null handle asks for the whole screen, so a handle that names no window has to fail here, or
  // its owner would draw over everything.
  if (handle && !window)
    return nullptr;
  return NewContext(window);
}

bool ReleaseDC(WindowHandle, DCHandle dc)
{
  if (!Valid(dc))
    return false;
  dc->used = false;
  ScreenChanged();
  return true;
}

bool FillRect(DCHandle dc, const Rect &rect, const Brush &brush)
{
  if (!Valid(dc))
    return false;
  if (brush.null || RectIsEmpty(rect))
    return true;
  FillScreen(dc->clip, OnScreen(dc, rect), brush.colour);
  ScreenChanged();
  return true;
}

uint32_t SetTextColor(DCHandle dc, uint32_t colour)
{
  if (!Valid(dc))
    return 0;
  const uint32_t previous = dc->textColour;
  dc->textColour = colour;
  return previous;
}

uint32_t SetBkColor(DCHandle dc, uint32_t colour)
{
  if (!Valid(dc))
    return 0;
  const uint32_t previous = dc->backgroundColour;
  dc->backgroundColour = colour;
  return previous;
}

BackgroundMode SetBkMode(DCHandle dc, BackgroundMode mode)
{
  if (!Valid(dc))
    return BackgroundMode::Opaque;
  const BackgroundMode previous = dc->mode;
  dc->mode = mode;
  return previous;
}

FontHandle CreateFont(const FontDescription &d)
{
  for (PlatformFont &f : Table().fonts)
    if (!f.used) {
      const HostFont font = Host().CreateFont(d);
      if (!font)
        return nullptr;
      // The slot is taken only once the host has made the font, so a failure leaves the table as
      // it was.
      f.used = true;
      f.font = font;
      return &f;
    }
  return nullptr;
}

bool DeleteFont(FontHandle font)
{
  PlatformFont *fonts = Table().fonts;
  if (!(font >= fonts && font < fonts + MaxFonts) || !font->used)
    return false;
  font->used = false;
  Host().ReleaseFont(font->font);
  // Contexts that still have the font selected go back to none; otherwise they would draw with
  // whatever font takes the slot next.
  for (DeviceContext &dc : Table().contexts)
    if (dc.font == font)
      dc.font = nullptr;
  return true;
}

FontHandle SelectFont(DCHandle dc, FontHandle font)
{
  if (!Valid(dc))
    return nullptr;
  PlatformFont *previous = dc->font;
  dc->font = font;
  return previous;
}

int DrawText(DCHandle dc, const char *text, int length, const Rect &rect, uint32_t format)
{
  if (!Valid(dc))
    return 0;
  const int count = TextLength(text, length);
  TextPlace place{};
  place.centre = (format & DT_CENTER) != 0;
  // Vertical centring works only for a single line, and DT_SINGLELINE overrules DT_WORDBREAK: with
  // both set the text does not wrap.
  place.middle = (format & DT_SINGLELINE) && (format & DT_VCENTER);
  place.wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  const Rect target = OnScreen(dc, rect);
  // A copy is narrowed, so the context's own clip stays whole for later calls.
  Region clip = dc->clip;
  IntersectRegion(clip, target);
  const HostFont font = device::FontOfContext(dc);
  // The text is measured first because the opaque background covers its bounds, not the whole
  // rectangle, and has to be down before the letters. The height returned is that of these bounds,
  // even where the clip hides part of them.
  const Rect bounds = Host().TextBounds(font, target, place, text, count);
  if (dc->mode == BackgroundMode::Opaque)
    FillScreen(clip, bounds, dc->backgroundColour);
  Host().DrawTextInBox(font, dc->textColour, clip, target, place, text, count);
  ScreenChanged();
  return bounds.bottom - bounds.top;
}

bool ExtTextOut(DCHandle dc, int x, int y, uint32_t options, const Rect *rect, const char *text, int length)
{
  if (!Valid(dc))
    return false;
  const int count = TextLength(text, length);
  Region clip = dc->clip;
  if (rect && (options & ETO_CLIPPED))
    IntersectRegion(clip, OnScreen(dc, *rect));
  // ETO_OPAQUE fills the whole rectangle whatever the background mode; the mode below fills only
  // the cell of the text.
  if (rect && (options & ETO_OPAQUE))
    FillScreen(clip, OnScreen(dc, *rect), dc->backgroundColour);
  const HostFont font = device::FontOfContext(dc);
  const TextMetrics metrics = Host().MeasureFont(font);
  const int advance = Host().TextAdvance(font, text, count);
  const Point at{dc->origin.x + x, dc->origin.y + y};
  if (dc->mode == BackgroundMode::Opaque)
    FillScreen(clip, Rect{at.x, at.y, at.x + advance, at.y + metrics.height}, dc->backgroundColour);
  // y is the top of the line, but the host is given the baseline: a top of 20 and an ascent of 11
  // make 31.
  Host().DrawTextLine(font, dc->textColour, clip, at.x, at.y + metrics.ascent, text, count);
  // Text cut off at the right is reported to the host: starting at 90 with an advance of 30 it
  // ends at 120, past a right edge of 100.
  if (rect && (options & ETO_CLIPPED) && at.x + advance > OnScreen(dc, *rect).right)
    Host().NoteUnfitText(text, count);
  ScreenChanged();
  return true;
}

} // namespace device
