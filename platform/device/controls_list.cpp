// Drop-down lists: a field showing the selection, and the list that opens
// under it (or above it where the dialog ends) when it is tapped.
#include <algorithm>
#include <cstring>

#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace device {

namespace {

// OpenPopup, PaintPopup and ItemAt all measure rows with this, so a tap lands on the row that was
// drawn there.
int ItemHeight() { return ControlLineHeight(false) + 3; }
int ClosedHeight() { return ControlLineHeight(false) + 8; }
int TextLength(const char *text) { return static_cast<int>(std::strlen(text)); }

// An index outside the list and the index already selected are both ignored, so callers may pass
// one step beyond either end without a check, and no notification goes out when nothing changes.
void Select(PlatformWindow *combo, ControlState &s, int index, bool notify)
{
  if (index < 0 || index >= List(s).itemCount || index == List(s).selection)
    return;
  List(s).selection = index;
  device::InvalidateRect(HandleOf(combo), nullptr, false);
  if (Alive(List(s).popup))
    device::InvalidateRect(HandleOf(List(s).popup), nullptr, false);
  // The new index is stored before the notification, so a dialog that answers it with CB_GETCURSEL
  // reads the new selection.
  if (notify)
    NotifyCommand(combo, CBN_SELCHANGE);
}

// Takes the record of the drop-down field, not that of the open list. With no list open it does no
// more than clear the pointer, so it can be called at any time.
void ClosePopup(ControlState &s)
{
  if (Alive(List(s).popup))
    device::DestroyWindow(HandleOf(List(s).popup));
  List(s).popup = nullptr;
}

// The list is made as a child of the dialog, beside the field and not inside it, so it can reach
// beyond the field's own rectangle. An empty list does not open.
void OpenPopup(PlatformWindow *combo, ControlState &s)
{
  PlatformWindow *dialog = combo->parent;
  if (!Alive(dialog) || List(s).itemCount == 0)
    return;
  const Rect client = ClientOnScreen(dialog);
  const Rect c = WindowOnScreen(combo);
  // The template's height covers field and list together. With 100 in the template, a field of 20
  // and rows of 15, the list may take 80; ten rows would need 152 with the two frame lines, so it
  // opens 80 high. Room for at least one row is kept when the template gives less.
  const int room = std::max(List(s).openHeight - (c.bottom - c.top), ItemHeight() + 2);
  const int height = std::min(List(s).itemCount * ItemHeight() + 2, room);
  int top = c.bottom;
  if (top + height > client.bottom)
    top = c.top - height;
  // Screen coordinates become positions inside the dialog by taking off the client origin. The
  // last argument hands the field to CreatePopup, which stores it as the list's link back.
  List(s).popup = Lookup(device::CreateWindow("ComboLBox", "", WS_CHILD | WS_VISIBLE, c.left - client.left, top - client.top,
                                c.right - c.left, height, HandleOf(dialog), -1, combo));
}

// Gives the index of the row under a point, or -1 for a point outside the rows. With rows of 15
// and no scroll, a tap at y 32 loses the frame line, and 31 / 15 gives row 2.
int ItemAt(const PlatformWindow *popup, const ControlState &p, intptr_t lParam)
{
  const int y = LParamY(lParam) - 1;
  const int x = LParamX(lParam);
  const Rect r = popup->rect;
  // The test for y < 0 has to come before the division: -1 / 15 rounds towards zero and would name
  // the first row.
  if (x < 0 || x >= r.right - r.left || y < 0)
    return -1;
  const int index = Popup(p).scroll + y / ItemHeight();
  const ControlState *c = StateOf(Popup(p).combo);
  return c && index < List(*c).itemCount ? index : -1;
}

void PaintCombo(PlatformWindow *w, const ControlState &s)
{
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  const int height = r.bottom - r.top;
  const bool enabled = IsEnabled(w);
  const bool focused = DialogFocus(TopLevelOf(w)) == w;
  FillScreen(clip, r, enabled ? 0x00FFFFFF : ControlFace);
  DrawFrame(clip, r, enabled ? 0x00000000 : GreyText);
  // The button is as wide as the field is high, up to 15. In a field 23 high ending at x 100 it
  // runs from 85 to 99, the dividing line stands at 84 and the text area ends at 83.
  const int arrow = std::min(height, 15);
  const Rect button{r.right - arrow, r.top + 1, r.right - 1, r.bottom - 1};
  FillScreen(clip, button, ControlFace);
  FillScreen(clip, Rect{button.left - 1, r.top, button.left, r.bottom}, enabled ? 0x00000000 : GreyText);
  // The middle pixel of the button (the lower one of an even height).
  const int cx = (button.left + button.right - 1) / 2, cy = (button.top + button.bottom - 1) / 2;
  const Point triangle[3] = {{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
  Host().FillPolygon(enabled ? 0x00000000 : GreyText, clip, triangle, 3);
  // A selection of -1 means none, and the field then stays blank.
  if (List(s).selection >= 0 && List(s).selection < List(s).itemCount) {
    const Rect text{r.left + 2, r.top + 2, button.left - 2, r.bottom - 2};
    uint32_t ink = enabled ? 0x00000000 : GreyText;
    if (focused && enabled) {
      FillScreen(clip, text, Highlight);
      ink = 0x00FFFFFF;
    }
    const char *item = List(s).items[List(s).selection];
    DrawPlacedText(clip, ControlFont(false), ink, Rect{text.left + 2, text.top, text.right, text.bottom},
                   TextPlace{false, true, false}, item, TextLength(item));
  }
  EndControlPaint();
}

void PaintPopup(PlatformWindow *w, const ControlState &popup)
{
  // The items and the selection stay in the field's record; the list's own record holds the link,
  // the scroll and the row under the stylus. Without the field's record just an empty frame is
  // drawn.
  const ControlState *s = StateOf(Popup(popup).combo);
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  FillScreen(clip, r, 0x00FFFFFF);
  DrawFrame(clip, r, 0x00000000);
  if (s) {
    for (int i = Popup(popup).scroll; i < List(*s).itemCount; i++) {
      const int top = r.top + 1 + (i - Popup(popup).scroll) * ItemHeight();
      // The last row may be cut by the lower edge; rows wholly below it are skipped.
      if (top >= r.bottom - 1)
        break;
      const Rect item{r.left + 1, top, r.right - 1, top + ItemHeight()};
      // The row under the stylus takes the highlight from the selected one. With row 2 selected
      // and the stylus on row 4, row 4 alone is lit; once the stylus leaves the rows, the value is
      // -1 and row 2 is lit again.
      const bool current = i == (Popup(popup).colorSelection >= 0 ? Popup(popup).colorSelection : List(*s).selection);
      if (current)
        FillScreen(clip, item, Highlight);
      DrawPlacedText(clip, ControlFont(false), current ? 0x00FFFFFF : 0x00000000, Rect{item.left + 3, item.top, item.right, item.bottom},
                     TextPlace{false, true, false}, List(*s).items[i], TextLength(List(*s).items[i]));
    }
  }
  EndControlPaint();
}

} // namespace

int ListItemHeight() { return ItemHeight(); }

// Pass null to close the open lists of all drop-down fields; a field passed here keeps its own.
void CloseComboPopups(PlatformWindow *except)
{
  for (int i = 0; i < WindowSlotCount(); i++) {
    PlatformWindow *w = WindowSlot(i);
    ControlState *s = w->alive ? StateOf(w) : nullptr;
    if (s && s->kind == Kind::ComboBox && w != except && Alive(List(*s).popup))
      ClosePopup(*s);
  }
}

namespace {

void CreateCombo(PlatformWindow *w, ControlState &s, intptr_t)
{
  // The template gives the height with the list open; closed, the field
  // is one line high.
  List(s).openHeight = w->rect.bottom - w->rect.top;
  // The full height has to be saved before the rectangle is cut, because OpenPopup works out the
  // list's room from it. A template lower than one closed line keeps its height.
  w->rect.bottom = w->rect.top + std::min(List(s).openHeight, ClosedHeight());
}

// The list belongs to the dialog and points back to this field, so the field takes it down when it
// goes.
void DestroyCombo(PlatformWindow *, ControlState &s) { ClosePopup(s); }

intptr_t HandleCombo(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case CB_ADDSTRING: {
    if (!s || List(*s).itemCount >= MaxListItems)
      return CB_ERR;
    const char *text = reinterpret_cast<const char *>(lParam);
    // A null text becomes an empty item and a long one is cut. strncpy writes no terminator when
    // the text fills the space, hence the next line.
    std::strncpy(List(*s).items[List(*s).itemCount], text ? text : "", MaxListItemText - 1);
    List(*s).items[List(*s).itemCount][MaxListItemText - 1] = '\0';
    return List(*s).itemCount++;
  }
  case CB_GETCOUNT:
    return s ? List(*s).itemCount : 0;
  case CB_GETCURSEL:
    return s && List(*s).selection >= 0 ? List(*s).selection : CB_ERR;
  // This writes the selection directly instead of through Select: the program's own change sends
  // no CBN_SELCHANGE, and an index out of range, such as -1, clears the selection and returns
  // CB_ERR.
  case CB_SETCURSEL: {
    if (!s)
      return CB_ERR;
    const intptr_t index = static_cast<intptr_t>(wParam);
    List(*s).selection = index >= 0 && index < List(*s).itemCount ? static_cast<int>(index) : -1;
    device::InvalidateRect(HandleOf(w), nullptr, false);
    return List(*s).selection >= 0 ? List(*s).selection : CB_ERR;
  }
  case CB_GETLBTEXT: {
    const intptr_t index = static_cast<intptr_t>(wParam);
    char *buffer = reinterpret_cast<char *>(lParam);
    if (!s || !buffer || index < 0 || index >= List(*s).itemCount)
      return CB_ERR;
    std::strcpy(buffer, List(*s).items[index]);
    return static_cast<intptr_t>(std::strlen(buffer));
  }
  // The list is closed first, since its rows are about to go, and no old index may stay selected.
  case CB_RESETCONTENT:
    if (s) {
      ClosePopup(*s);
      List(*s).itemCount = 0;
      List(*s).selection = -1;
      device::InvalidateRect(HandleOf(w), nullptr, false);
    }
    return 0;
  case WM_LBUTTONDOWN:
    if (!s || !IsEnabled(w))
      return 0;
    // This field's own list is spared here so that the test below still finds it open and a second
    // tap closes it, where otherwise it would open again.
    CloseComboPopups(w);
    device::SetFocus(HandleOf(w));
    if (Alive(List(*s).popup))
      ClosePopup(*s);
    else
      OpenPopup(w, *s);
    return 0;
  case WM_KEYDOWN:
    if (!s || !IsEnabled(w))
      return 0;
    if (wParam == VK_UP || wParam == VK_DOWN) {
      const int step = wParam == VK_UP ? -1 : 1;
      // With nothing selected either arrow picks item 0. Up on item 0 asks for -1, which Select
      // refuses, yet the key still counts as handled.
      Select(w, *s, List(*s).selection < 0 ? 0 : List(*s).selection + step, true);
      return 1;
    }
    // Return counts as handled only while the list is open.
    if (wParam == VK_RETURN && Alive(List(*s).popup)) {
      ClosePopup(*s);
      return 1;
    }
    return 0;
  case WM_KILLFOCUS:
    if (s)
      ClosePopup(*s);
    return 0;
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

// The open list: a window of its own, made with its drop-down list as data.
void CreatePopup(PlatformWindow *, ControlState &s, intptr_t lParam)
{
  const CreateParameters *create = reinterpret_cast<const CreateParameters *>(lParam);
  Popup(s).combo = static_cast<PlatformWindow *>(create->data);
}

intptr_t HandlePopup(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  // Pressing and dragging just move the highlight; the choice is made on release. Repainting waits
  // until the row changes.
  case WM_LBUTTONDOWN:
  case WM_MOUSEMOVE:
    if (s) {
      const int item = ItemAt(w, *s, lParam);
      if (item != Popup(*s).colorSelection) {
        Popup(*s).colorSelection = item;
        device::InvalidateRect(HandleOf(w), nullptr, false);
      }
    }
    return 0;
  case WM_LBUTTONUP: {
    if (!s)
      return 0;
    const int item = ItemAt(w, *s, lParam);
    PlatformWindow *combo = Popup(*s).combo;
    ControlState *c = StateOf(combo);
    if (!c)
      return 0;
    // Closing destroys this window: keep what is needed first.
    ClosePopup(*c);
    // The list is already gone when the dialog hears of the choice. A release outside the rows
    // closes it and leaves the selection as it was.
    if (item >= 0)
      Select(combo, *c, item, true);
    return 0;
  }
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass comboClass{Kind::ComboBox, CreateCombo, DestroyCombo, PaintCombo, false, HandleCombo};
// The list needs no destroy function: its window is held by the field, and ClosePopup clears that
// pointer.
const ControlClass popupClass{Kind::ComboPopup, CreatePopup, nullptr, PaintPopup, false, HandlePopup};

} // namespace

intptr_t ComboBoxProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(comboClass, w, message, wParam, lParam);
}

intptr_t ComboPopupProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(popupClass, w, message, wParam, lParam);
}

} // namespace device
