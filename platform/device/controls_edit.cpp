// One-line edit fields: typing at a cursor, horizontal scrolling that keeps
// the cursor in view, read-only and digits-only fields; a selection made
// with the stylus (drag, double tap), Shift with the arrows, Home, End and
// Ctrl+A, cut, copy and paste with the desktop's clipboard.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace device {

namespace {

// Runs a one-line text field whose text lives in the window itself, while the record holds cursor,
// anchor and scroll. Cursor and anchor are byte offsets into UTF-8 text, and the selection is
// whatever lies between them, in either order. HandleEdit passes each message to a small function;
// edits go through Insert or Erase and end in Changed, which scrolls, redraws and notifies the
// parent, while mere cursor moves end in Redraw without a notification. Code that changes the text
// must also bring both offsets back within it.
constexpr int Margin = 2;

int TextLength(const PlatformWindow *w) { return static_cast<int>(std::strlen(w->text)); }

// UTF-8 bytes of the form 10xxxxxx continue a character, so a cursor must not stop in front of
// one.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back one byte, then on over continuation bytes to the character's first byte. For a
// two-byte character at offsets 3 and 4, position 5 gives 3. At the start it stays 0.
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

// The width left for text, without border and margins; never negative, even in a tiny window.
int InnerWidth(const PlatformWindow *w)
{
  const int border = (w->style & WS_BORDER) ? 1 : 0;
  return std::max(0, w->rect.right - w->rect.left - 2 * border - 2 * Margin);
}

int PixelsTo(const PlatformWindow *w, int at) { return ControlTextWidth(false, w->text, at); }

// Horizontal auto-scroll: the cursor stays inside the field.
void KeepCursorVisible(PlatformWindow *w, ControlState &s)
{
  // With a width of 100, a cursor at pixel 150 and no scroll, 150 exceeds 99, so scroll becomes 51
  // and the cursor lands on the last visible column, 99. The second test handles a cursor left of
  // the view, and also wins when the width is 0.
  const int x = PixelsTo(w, Edit(s).cursor);
  const int width = InnerWidth(w);
  if (x - Edit(s).scroll > width - 1)
    Edit(s).scroll = x - width + 1;
  if (x < Edit(s).scroll)
    Edit(s).scroll = x;
  if (Edit(s).scroll < 0)
    Edit(s).scroll = 0;
}

int SelectionStart(const ControlState &s) { return std::min(Edit(s).anchor, Edit(s).cursor); }
int SelectionEnd(const ControlState &s) { return std::max(Edit(s).anchor, Edit(s).cursor); }
bool HasSelection(const ControlState &s) { return Edit(s).anchor != Edit(s).cursor; }

// The character boundary nearest a point of the field (client x).
int PositionAt(const PlatformWindow *w, const ControlState &s, int clientX)
{
  const int border = (w->style & WS_BORDER) ? 1 : 0;
  // Undoes the offsets that PaintEdit applies, giving a pixel position within the whole text.
  const int x = clientX - border - Margin + Edit(s).scroll;
  int best = 0;
  for (int at = 0;; at = NextCharacter(w, at)) {
    // The strict comparison keeps the earlier boundary when two are equally near. Points beyond
    // either end give the first or last boundary.
    if (std::abs(PixelsTo(w, at) - x) < std::abs(PixelsTo(w, best) - x))
      best = at;
    if (at >= TextLength(w))
      break;
  }
  return best;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The word (or run of blanks) around a position, as a double tap selects it.
void SelectWordAt(const PlatformWindow *w, ControlState &s, int at)
{
  const int length = TextLength(w);
  if (length == 0)
    return;
  // Past the end there is no character to look at, so the last one decides.
  if (at >= length)
    at = PreviousCharacter(w, length);
  // The kind of the character at the position decides what is gathered: in "ab  cd", position 2 is
  // a blank, and the selection becomes 2 to 4.
  const bool blank = Blank(w->text[at]);
  int start = at, end = at;
  while (start > 0 && Blank(w->text[PreviousCharacter(w, start)]) == blank)
    start = PreviousCharacter(w, start);
  while (end < length && Blank(w->text[end]) == blank)
    end = NextCharacter(w, end);
  Edit(s).anchor = start;
  Edit(s).cursor = end;
}

void Changed(PlatformWindow *w, ControlState &s)
{
  KeepCursorVisible(w, s);
  device::InvalidateRect(HandleOf(w), nullptr, false);
  NotifyCommand(w, EN_CHANGE);
}

// Guards the ways a user changes text; copying and selecting do not ask it, so they still work in
// a read-only field.
bool Editable(const PlatformWindow *w) { return IsEnabled(w) && !(w->style & ES_READONLY); }


// Typed or pasted text replaces the selection.
void Insert(PlatformWindow *w, ControlState &s, const char *bytes, int count)
{
  // The length that remains once the selection is gone. The limit is tested before anything moves,
  // so text that does not fit is refused whole, and both the old text and the selection stay.
  const int length = TextLength(w) - (SelectionEnd(s) - SelectionStart(s));
  if (length + count > MaxWindowText)
    return;
  if (HasSelection(s)) {
    const int from = SelectionStart(s), to = SelectionEnd(s);
    // The extra byte in both moves carries the terminating zero along. Replacing offsets 2 to 4 of
    // "abcdef" with "XYZ" first gives "abef" with the cursor at 2, then shifts "ef" by 3 and fills
    // the gap: "abXYZef", cursor at 5.
    std::memmove(w->text + from, w->text + to, static_cast<size_t>(TextLength(w) - to) + 1);
    Edit(s).cursor = Edit(s).anchor = from;
  }
  std::memmove(w->text + Edit(s).cursor + count, w->text + Edit(s).cursor,
               static_cast<size_t>(length - Edit(s).cursor) + 1);
  std::memcpy(w->text + Edit(s).cursor, bytes, static_cast<size_t>(count));
  Edit(s).cursor += count;
  Edit(s).anchor = Edit(s).cursor;
  Changed(w, s);
}

void Erase(PlatformWindow *w, ControlState &s, int from, int to)
{
  // An empty range does nothing and sends no EN_CHANGE, as with Backspace at the start or Delete
  // at the end.
  if (from >= to)
    return;
  const int length = TextLength(w);
  std::memmove(w->text + from, w->text + to, static_cast<size_t>(length - to) + 1);
  Edit(s).cursor = Edit(s).anchor = from;
  Changed(w, s);
}

void CopySelection(const PlatformWindow *w, const ControlState &s)
{
  if (HasSelection(s))
    Host().SetClipboardText(std::string(w->text + SelectionStart(s), w->text + SelectionEnd(s)).c_str());
}

// The clipboard's text, as far as it is one line the field takes (up to
// the first line break; only digits in a digits-only field; no control
// characters). These are all single bytes of UTF-8, never inside a
// character of more.
void Paste(PlatformWindow *w, ControlState &s)
{
  std::string text(MaxWindowText + 1, '\0');
  const int length = Host().ClipboardText(text.data(), static_cast<int>(text.size()));
  // A length above the buffer's size means that the text was cut, so it is read again with a
  // buffer of that length.
  if (length > static_cast<int>(text.size())) {
    text.assign(static_cast<size_t>(length), '\0');
    Host().ClipboardText(text.data(), length);
  }
  // The clamp turns a negative length into empty text and keeps the resize within what the buffer
  // held.
  text.resize(static_cast<size_t>(std::max(0, std::min(length, static_cast<int>(text.size())))));
  const size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd != std::string::npos)
    text.resize(lineEnd);
  std::string kept;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((w->style & ES_NUMBER) && (byte < '0' || byte > '9'))
      continue;
    if (byte < 0x20 || byte == 0x7F)
      continue;
    kept += c;
  }
  // With nothing kept, a selection is still removed, since Insert with a count of 0 only deletes
  // it.
  if (!kept.empty() || HasSelection(s))
    Insert(w, s, kept.data(), static_cast<int>(kept.size()));
}

// Writes one to four bytes without a terminating zero and returns their number, so out needs room
// for four. For example 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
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
  Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  const bool enabled = IsEnabled(w);
  const bool readOnly = (w->style & ES_READONLY) != 0;
  FillScreen(clip, r, enabled ? 0x00FFFFFF : ControlFace);
  if (w->style & WS_BORDER)
    DrawFrame(clip, r, enabled ? 0x00000000 : GreyText);
  const int border = (w->style & WS_BORDER) ? 1 : 0;
  const Rect inner{r.left + border + Margin, r.top + border, r.right - border - Margin, r.bottom - border};
  // Without this clip, scrolled text would run over the margins and the border.
  IntersectRegion(clip, inner);
  const HostFont font = ControlFont(false);
  const int length = TextLength(w);
  // The text from the scrolled-off left, as one line centred down.
  const Rect line{inner.left - Edit(s).scroll, inner.top, inner.left - Edit(s).scroll + 4096, inner.bottom};
  const TextPlace place{false, true, false};
  Host().DrawTextInBox(font, enabled ? 0x00000000 : GreyText, clip, line, place, w->text, length);
  const bool focused = DialogFocus(TopLevelOf(w)) == w;
  if (HasSelection(s) && enabled) {
    // The selected part again, light on the highlight.
    const int left = inner.left - Edit(s).scroll + PixelsTo(w, SelectionStart(s));
    const int right = inner.left - Edit(s).scroll + PixelsTo(w, SelectionEnd(s));
    const Rect marked{left, inner.top + 1, right, inner.bottom - 1};
    FillScreen(clip, marked, focused ? Highlight : GreyText);
    // A copy is narrowed, because the cursor below is still drawn with the wider clip. The white
    // text uses the same line box as the first pass, so its letters fall exactly on the earlier
    // ones.
    Region markedClip = clip;
    IntersectRegion(markedClip, marked);
    Host().DrawTextInBox(font, 0x00FFFFFF, markedClip, line, place, w->text, length);
  }
  // A read-only field shows its focus with a grey frame instead of a cursor.
  if (focused && enabled && !readOnly) {
    const int x = inner.left + PixelsTo(w, Edit(s).cursor) - Edit(s).scroll;
    FillScreen(clip, Rect{x, inner.top + 2, x + 1, inner.bottom - 2}, 0x00000000);
  } else if (focused && enabled) {
    DrawFrame(clip, Rect{inner.left - 1, inner.top + 1, inner.right + 1, inner.bottom - 1}, GreyText);
  }
  EndControlPaint();
}

// The spinner attached to this field, if it answers the arrow keys.
PlatformWindow *ArrowSpinner(const ControlState &s)
{
  // Alive is asked first, so the style is read only from a spinner that still exists.
  return Alive(Edit(s).spinner) && (Edit(s).spinner->style & UDS_ARROWKEYS) ? Edit(s).spinner : nullptr;
}

void CreateEdit(PlatformWindow *w, ControlState &s, intptr_t) { Edit(s).cursor = TextLength(w); }

// What the edit field does with each message; s is null for a field
// without a record.

intptr_t OnSetText(PlatformWindow *w, ControlState *s, uintptr_t wParam, intptr_t lParam)
{
  // The text is stored first; the offsets go to 0 afterwards because the old ones may lie beyond
  // the end of the new text.
  const intptr_t done = device::DefWindowProc(HandleOf(w), WM_SETTEXT, wParam, lParam);
  if (s) {
    Edit(*s).cursor = Edit(*s).anchor = 0;
    Edit(*s).scroll = 0;
    // Written text counts as a change, as typed text does.
    Changed(w, *s);
  }
  return done;
}

void Redraw(PlatformWindow *w, ControlState &s)
{
  KeepCursorVisible(w, s);
  device::InvalidateRect(HandleOf(w), nullptr, false);
}

void OnStylusDown(PlatformWindow *w, ControlState *s, int x)
{
  CloseLists();
  if (!s || !IsEnabled(w))
    return;
  // Focus comes before the cursor is placed, since WM_SETFOCUS moves the cursor to the end and
  // would otherwise undo the tap's position.
  device::SetFocus(HandleOf(w));
  // The cursor goes to the character boundary nearest the tap; a drag
  // from there selects.
  Edit(*s).cursor = Edit(*s).anchor = PositionAt(w, *s, x);
  s->holding = true;
  Redraw(w, *s);
}

void OnStylusDrag(PlatformWindow *w, ControlState *s, int x, bool lifted)
{
  if (!s || !s->holding)
    return;
  // Only the cursor follows the stylus; the anchor stays where the press put it. Redraw then
  // scrolls the field when the drag goes beyond its edge.
  Edit(*s).cursor = PositionAt(w, *s, x);
  if (lifted)
    s->holding = false;
  Redraw(w, *s);
}

void OnDoubleTap(PlatformWindow *w, ControlState *s, int x)
{
  if (!s || !IsEnabled(w))
    return;
  SelectWordAt(w, *s, PositionAt(w, *s, x));
  // Ends the hold, so that the following moves and the lift do not pull the cursor away from the
  // selected word's end.
  s->holding = false;
  Redraw(w, *s);
}

void OnSetFocus(PlatformWindow *w, ControlState *s)
{
  if (!s)
    return;
  Edit(*s).cursor = Edit(*s).anchor = TextLength(w);
  KeepCursorVisible(w, *s);
}

void OnKillFocus(PlatformWindow *w, ControlState *s)
{
  if (!s)
    return;
  // Leaving the field drops the selection but keeps the cursor's place.
  Edit(*s).anchor = Edit(*s).cursor;
  device::InvalidateRect(HandleOf(w), nullptr, false);
}

void OnGetSelection(const ControlState *s, uint32_t *start, uint32_t *end)
{
  if (!s)
    return;
  // Either pointer may be null. The values come in order, so the caller can't tell which end holds
  // the cursor.
  if (start)
    *start = static_cast<uint32_t>(SelectionStart(*s));
  if (end)
    *end = static_cast<uint32_t>(SelectionEnd(*s));
}

void OnSetSelection(PlatformWindow *w, ControlState *s, uintptr_t anchor, intptr_t cursor)
{
  if (!s)
    return;
  const int length = TextLength(w);
  // A negative cursor stands for the end of the text: 0 and -1 select everything. Other values are
  // held to the text, so 2 and 100 in a text of 5 bytes select from 2 to 5.
  Edit(*s).anchor = std::clamp(static_cast<int>(anchor), 0, length);
  Edit(*s).cursor = cursor < 0 ? length : std::clamp(static_cast<int>(cursor), 0, length);
  Redraw(w, *s);
}

void OnCut(PlatformWindow *w, ControlState *s)
{
  if (s && Editable(w) && HasSelection(*s)) {
    CopySelection(w, *s);
    Erase(w, *s, SelectionStart(*s), SelectionEnd(*s));
  }
}

intptr_t OnChar(PlatformWindow *w, ControlState *s, uint32_t code)
{
  // Refused characters are answered with 1 just like inserted ones.
  if (!s || !Editable(w))
    return 1;
  if ((w->style & ES_NUMBER) && (code < '0' || code > '9'))
    return 1;
  char bytes[4];
  // The call to EncodeUtf8 fills bytes before Insert starts, as arguments are evaluated ahead of
  // the call.
  Insert(w, *s, bytes, EncodeUtf8(code, bytes));
  return 1;
}

// Ctrl with A selects all; with C, X and V it copies, cuts and pastes.
intptr_t OnShortcutKey(PlatformWindow *w, ControlState &s, uintptr_t key)
{
  switch (key) {
  case 'A':
    Edit(s).anchor = 0;
    Edit(s).cursor = TextLength(w);
    Redraw(w, s);
    return 1;
  case 'C':
  case 'X':
  case 'V':
    // Sent as messages to the field itself, so keys follow the same path and checks as a WM_COPY,
    // WM_CUT or WM_PASTE from elsewhere.
    CallProc(w, key == 'C' ? WM_COPY : key == 'X' ? WM_CUT : WM_PASTE, 0, 0);
    return 1;
  default:
    return 0;
  }
}

intptr_t OnCursorKey(PlatformWindow *w, ControlState &s, uintptr_t key, bool extend)
{
  if (w->style & ES_READONLY)
    return 0;
  const int length = TextLength(w);
  // With 2 to 5 selected, Left puts the cursor at 2 and Right at 5, without a further step.
  if (!extend && HasSelection(s) && (key == VK_LEFT || key == VK_RIGHT))
    // An arrow alone ends the selection at its own side.
    Edit(s).cursor = key == VK_LEFT ? SelectionStart(s) : SelectionEnd(s);
  else
    Edit(s).cursor = key == VK_LEFT    ? PreviousCharacter(w, Edit(s).cursor)
               : key == VK_RIGHT ? NextCharacter(w, Edit(s).cursor)
               : key == VK_HOME  ? 0
                                 : length;
  // With Shift the anchor stays, which makes or stretches the selection.
  if (!extend)
    Edit(s).anchor = Edit(s).cursor;
  Redraw(w, s);
  return 1;
}

intptr_t OnEraseKey(PlatformWindow *w, ControlState &s, uintptr_t key)
{
  if (!Editable(w))
    return 0;
  // A selection is erased by either key; otherwise Backspace takes the whole character before the
  // cursor and Delete the one after it.
  if (HasSelection(s))
    Erase(w, s, SelectionStart(s), SelectionEnd(s));
  else if (key == VK_BACK)
    Erase(w, s, PreviousCharacter(w, Edit(s).cursor), Edit(s).cursor);
  else
    Erase(w, s, Edit(s).cursor, NextCharacter(w, Edit(s).cursor));
  return 1;
}

intptr_t OnKeyDown(PlatformWindow *w, ControlState *s, uintptr_t wParam, intptr_t lParam)
{
  if (!s || !IsEnabled(w))
    return 0;
  const uintptr_t key = wParam & 0xFFFF;
  // Tested before the plain keys, so an arrow, Home or End pressed with Ctrl does not move the
  // cursor.
  if (wParam & ControlFlag)
    return OnShortcutKey(w, *s, key);
  if (key == VK_UP || key == VK_DOWN) {
    // The spinner gets the key unchanged and its answer is returned. Without one the result is 0,
    // since a single line has no use for up and down.
    if (PlatformWindow *spinner = ArrowSpinner(*s))
      return CallProc(spinner, WM_KEYDOWN, wParam, lParam);
    return 0;
  }
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END)
    return OnCursorKey(w, *s, key, (wParam & ShiftFlag) != 0);
  if (key == VK_BACK || key == VK_DELETE)
    return OnEraseKey(w, *s, key);
  return 0;
}

intptr_t HandleEdit(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_SETTEXT:
    return OnSetText(w, s, wParam, lParam);
  case WM_LBUTTONDOWN:
    OnStylusDown(w, s, LParamX(lParam));
    return 0;
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP:
    OnStylusDrag(w, s, LParamX(lParam), message == WM_LBUTTONUP);
    return 0;
  case WM_LBUTTONDBLCLK:
    OnDoubleTap(w, s, LParamX(lParam));
    return 0;
  case WM_SETFOCUS:
    OnSetFocus(w, s);
    return 0;
  case WM_KILLFOCUS:
    OnKillFocus(w, s);
    return 0;
  case EM_GETSEL:
    OnGetSelection(s, reinterpret_cast<uint32_t *>(wParam), reinterpret_cast<uint32_t *>(lParam));
    return 0;
  case EM_SETSEL:
    OnSetSelection(w, s, wParam, lParam);
    return 0;
  case WM_COPY:
    if (s)
      CopySelection(w, *s);
    return 0;
  case WM_CUT:
    OnCut(w, s);
    return 0;
  case WM_PASTE:
    if (s && Editable(w))
      Paste(w, *s);
    return 0;
  case WM_CHAR:
    return OnChar(w, s, static_cast<uint32_t>(wParam));
  case WM_KEYDOWN:
    return OnKeyDown(w, s, wParam, lParam);
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass editClass{Kind::Edit, CreateEdit, nullptr, PaintEdit, false, HandleEdit};

} // namespace

intptr_t EditProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(editClass, w, message, wParam, lParam);
}

} // namespace device
