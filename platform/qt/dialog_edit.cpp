// One-line edit fields: typing at a cursor, horizontal scrolling that keeps
// the cursor in view, read-only and digits-only fields.
#include <QFontMetrics>
#include <QPainter>

#include <cstring>

#include "platform/qt/dialog_internal.h"
#include "platform/qt/dialog_test_driver.h"

using namespace backend;

namespace dialogs {

namespace {

constexpr int Margin = 2;

int TextLength(const PlatformWindow *w) { return static_cast<int>(std::strlen(w->text)); }

// In UTF-8 the later bytes of a character have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while a
// letter or a first byte gives another value.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cursor positions are byte offsets on character starts. From offset 2 after a two-byte character
// this steps to 1, finds a continuation byte there and goes on to 0.
int PreviousCharacter(const PlatformWindow *w, int at)
{
  if (at <= 0)
    return 0;
  at--;
  while (at > 0 && Continuation(w->text[at]))
    at--;
  return at;
}

int NextCharacter(const PlatformWindow *w, int at)
{
  const int length = TextLength(w);
  if (at >= length)
    return length;
  at++;
  while (at < length && Continuation(w->text[at]))
    at++;
  return at;
}

int InnerWidth(const PlatformWindow *w)
{
  const int border = (w->style & WS_BORDER) ? 1 : 0;
  return std::max(0, w->rect.right - w->rect.left - 2 * border - 2 * Margin);
}

// The offset must lie on a character boundary, since the bytes before it are decoded by themselves
// to be measured.
int PixelsTo(const PlatformWindow *w, int at)
{
  return QFontMetrics(DialogFont()).horizontalAdvance(QString::fromUtf8(w->text, at));
}

// Horizontal auto-scroll: the cursor stays inside the field.
void KeepCursorVisible(PlatformWindow *w, ControlState &s)
{
  const int x = PixelsTo(w, s.cursor);
  const int width = InnerWidth(w);
  // The cursor is one pixel wide and has to fit in the last column: with width 50 and the cursor
  // at 80, scroll becomes 31 and the cursor is drawn at 49.
  if (x - s.scroll > width - 1)
    s.scroll = x - width + 1;
  if (x < s.scroll)
    s.scroll = x;
  if (s.scroll < 0)
    s.scroll = 0;
}

// The common end of every change of text. The cursor must already be set for the new text, as the
// scroll position is worked out from it; the parent hears of the change last.
void Changed(PlatformWindow *w, ControlState &s)
{
  KeepCursorVisible(w, s);
  InvalidateRect(w, nullptr, false);
  NotifyCommand(w, EN_CHANGE);
}

bool Editable(const PlatformWindow *w) { return IsEnabled(w) && !(w->style & ES_READONLY); }

void Insert(PlatformWindow *w, ControlState &s, const char *bytes, int count)
{
  const int length = TextLength(w);
  // All or nothing: a character that does not fit whole is dropped, so the text never ends in part
  // of one.
  if (length + count > MaxWindowText)
    return;
  // The tail moves up before the new bytes go in, or they would overwrite it. The extra 1 takes
  // the terminator along.
  std::memmove(w->text + s.cursor + count, w->text + s.cursor, static_cast<size_t>(length - s.cursor) + 1);
  std::memcpy(w->text + s.cursor, bytes, static_cast<size_t>(count));
  s.cursor += count;
  Changed(w, s);
}

void Erase(PlatformWindow *w, ControlState &s, int from, int to)
{
  // An empty range, as from Backspace at the start or Delete at the end, changes nothing and sends
  // no EN_CHANGE.
  if (from >= to)
    return;
  const int length = TextLength(w);
  std::memmove(w->text + from, w->text + to, static_cast<size_t>(length - to) + 1);
  s.cursor = from;
  Changed(w, s);
}

// Writes one to four bytes and returns their number; out needs room for four and gets no
// terminator. Code 0xE9 takes two bytes: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
int EncodeUtf8(uint32_t code, char *out)
{
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

void PaintEdit(PlatformWindow *w, const ControlState &s)
{
  QPainter p;
  BeginControlPaint(p, w);
  const QRect r = ScreenRectOf(w);
  const bool enabled = IsEnabled(w);
  const bool readOnly = (w->style & ES_READONLY) != 0;
  p.fillRect(r, ToColor(enabled ? 0x00FFFFFF : ControlFace));
  if (w->style & WS_BORDER)
    DrawFrame(p, r, enabled ? 0x00000000 : GreyText);
  const int border = (w->style & WS_BORDER) ? 1 : 0;
  const QRect inner = r.adjusted(border + Margin, border, -border - Margin, -border);
  // The scrolled text starts left of the field and may run past its right edge; the clip keeps it
  // off the border and the neighbouring controls.
  p.setClipRegion(ControlClip(w) & QRegion(inner));
  p.setPen(ToColor(enabled ? 0x00000000 : GreyText));
  const QString text = Utf8(w->text);
  p.drawText(QRect(inner.left() - s.scroll, inner.top(), 4096, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
             text);
  const bool focused = DialogFocus(TopLevelOf(w)) == w;
  // An editable field shows the focus by its cursor; a read-only one gets a grey frame instead.
  if (focused && enabled && !readOnly) {
    const int x = inner.left() + PixelsTo(w, s.cursor) - s.scroll;
    p.fillRect(QRect(x, inner.top() + 2, 1, inner.height() - 4), Qt::black);
  } else if (focused && enabled) {
    DrawFrame(p, inner.adjusted(-1, 1, 1, -1), GreyText);
  }
  EndControlPaint(p);
}

// The spinner attached to this field, if it answers the arrow keys.
PlatformWindow *ArrowSpinner(const ControlState &s)
{
  // The spinner is a window of its own and may be gone before the field, so it is checked before
  // its style is read.
  return Alive(s.spinner) && (s.spinner->style & UDS_ARROWKEYS) ? s.spinner : nullptr;
}

} // namespace

intptr_t EditProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  ControlState *s = StateOf(w);
  switch (message) {
  case WM_CREATE:
    s = NewState(w, Kind::Edit);
    if (!s)
      return -1;
    s->cursor = TextLength(w);
    return 0;
  case WM_DESTROY:
    FreeState(w);
    return 0;
  case WM_PAINT:
    if (s)
      PaintEdit(w, *s);
    else
      ValidateRect(w, nullptr);
    return 0;
  case WM_SETTEXT: {
    const intptr_t done = DefWindowProc(w, message, wParam, lParam);
    if (s) {
      // The old cursor may lie beyond the end of the new text, so it is reset before Changed
      // measures up to it.
      s->cursor = 0;
      s->scroll = 0;
      // Written text counts as a change, as typed text does.
      Changed(w, *s);
    }
    return done;
  }
  case WM_LBUTTONDOWN: {
    CloseComboPopups(nullptr);
    if (!s || !IsEnabled(w))
      return 0;
    // The focus comes first: WM_SETFOCUS puts the cursor at the end of the text, and the tapped
    // place has to win over that.
    SetFocus(w);
    // The cursor goes to the character boundary nearest the tap.
    const int border = (w->style & WS_BORDER) ? 1 : 0;
    // From control to text coordinates: with a border of 1, the margin of 2 and a scroll of 10, a
    // tap at 23 is pixel 30 of the text.
    const int x = LParamX(lParam) - border - Margin + s->scroll;
    int best = 0;
    // The end of the text is a candidate too, so the loop stops only after testing it. On a tie
    // the earlier boundary stays.
    for (int at = 0;; at = NextCharacter(w, at)) {
      if (std::abs(PixelsTo(w, at) - x) < std::abs(PixelsTo(w, best) - x))
        best = at;
      if (at >= TextLength(w))
        break;
    }
    s->cursor = best;
    KeepCursorVisible(w, *s);
    InvalidateRect(w, nullptr, false);
    return 0;
  }
  case WM_SETFOCUS:
    if (s) {
      s->cursor = TextLength(w);
      KeepCursorVisible(w, *s);
    }
    return 0;
  case WM_CHAR: {
    if (!s || !Editable(w))
      return 1;
    // The character arrives as a code point and is stored as UTF-8, so one key may move the cursor
    // by several bytes.
    const uint32_t code = static_cast<uint32_t>(wParam);
    if ((w->style & ES_NUMBER) && (code < '0' || code > '9'))
      return 1;
    char bytes[4];
    Insert(w, *s, bytes, EncodeUtf8(code, bytes));
    return 1;
  }
  case WM_KEYDOWN: {
    if (!s || !IsEnabled(w))
      return 0;
    const uintptr_t key = wParam & 0xFFFF;
    // Up and down go to the spinner before any read-only check, so a read-only field with a
    // spinner can still be stepped.
    if (key == VK_UP || key == VK_DOWN) {
      if (PlatformWindow *spinner = ArrowSpinner(*s))
        return CallProcOf(spinner, WM_KEYDOWN, wParam, lParam);
      return 0;
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END) {
      // No cursor is drawn in a read-only field, so these keys are left unhandled.
      if (w->style & ES_READONLY)
        return 0;
      const int length = TextLength(w);
      s->cursor = key == VK_LEFT    ? PreviousCharacter(w, s->cursor)
                  : key == VK_RIGHT ? NextCharacter(w, s->cursor)
                  : key == VK_HOME  ? 0
                                    : length;
      KeepCursorVisible(w, *s);
      InvalidateRect(w, nullptr, false);
      return 1;
    }
    if (key == VK_BACK && Editable(w)) {
      // The cursor ends at the start of the erased character. At offset 0 nothing is erased, yet
      // the key counts as handled.
      Erase(w, *s, PreviousCharacter(w, s->cursor), s->cursor);
      return 1;
    }
    if (key == VK_DELETE && Editable(w)) {
      Erase(w, *s, s->cursor, NextCharacter(w, s->cursor));
      return 1;
    }
    return 0;
  }
  default:
    return DefWindowProc(w, message, wParam, lParam);
  }
}

} // namespace dialogs

bool TestEditScroll(WindowHandle edit, int &scroll, int &cursor)
{
  const dialogs::ControlState *s = dialogs::StateOf(edit);
  // The scroll and cursor values are left untouched when the window has no record or is another
  // kind of control.
  if (!s || s->kind != dialogs::Kind::Edit)
    return false;
  scroll = s->scroll;
  cursor = s->cursor;
  return true;
}
