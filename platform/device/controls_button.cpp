// Push buttons (with and without a tool tip) and check boxes.
#include <algorithm>
#include <cstring>

#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace device {

namespace {

// Draws and runs push buttons and check boxes, which share one message handler and are told apart
// by their style bits. A press sets holding and pressed, movement turns pressed off and on as the
// stylus leaves and re-enters, and the lift decides whether it was a click. Lift, BM_CLICK and the
// space key all end in Click, which flips a check box and then notifies the parent. State changes
// only mark the window for redrawing; PaintButton derives the look from the record.
bool IsCheckBox(const PlatformWindow *w) { return (w->style & BS_TYPEMASK) == BS_AUTOCHECKBOX; }

void PaintButton(PlatformWindow *w, const ControlState &s)
{
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  const int width = r.right - r.left, height = r.bottom - r.top;
  const bool enabled = IsEnabled(w);
  const bool focused = TopLevelOf(w) && DialogFocus(TopLevelOf(w)) == w;
  const char *caption = w->text;
  // Only a tool tip button has its caption measured by CaptionLength; the others draw the whole
  // window text.
  const int length = s.toolTip ? CaptionLength(w->text) : static_cast<int>(std::strlen(w->text));
  FillScreen(clip, r, DialogBackground);
  if (IsCheckBox(w)) {
    // The box is 13 pixels a side, or less in a small window, and is centred down: in a height of
    // 20 it starts (20 - 13) / 2 = 3 pixels below the top.
    const int side = std::min(13, std::min(width, height));
    const Rect box{r.left + 1, r.top + (height - side) / 2, r.left + 1 + side, r.top + (height - side) / 2 + side};
    FillScreen(clip, box, enabled ? 0x00FFFFFF : ControlFace);
    DrawFrame(clip, box, enabled ? 0x00000000 : GreyText);
    if (Button(s).checked) {
      // Two strokes, smoothed as the desktop draws them.
      const uint32_t ink = enabled ? 0x00000000 : GreyText;
      // With a side of 13 the strokes run from (3, 6) down to the foot at (5, 9), then up to (10,
      // 3), counted from the box's corner.
      const int foot = box.left + side / 2 - 1;
      Host().DrawSmoothLine(ink, clip, box.left + 3, box.top + side / 2, foot, box.bottom - 4, 2.0);
      Host().DrawSmoothLine(ink, clip, foot, box.bottom - 4, box.right - 3, box.top + 3, 2.0);
    }
    if (length > 0) {
      const Rect text{box.right + 4, r.top, r.right - 1, r.bottom};
      const TextPlace place{false, true, false};
      DrawPlacedText(clip, ControlFont(false), enabled ? 0x00000000 : GreyText, text, place, caption, length);
      if (focused) {
        const Rect used = ControlTextBounds(false, text, place, caption, length);
        DrawFrame(clip, Rect{used.left - 1, used.top, used.right + 1, used.bottom}, GreyText);
      }
    } else if (focused) {
      DrawFrame(clip, Rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, GreyText);
    }
  } else {
    // Both flags are needed: a held button looks up again while the stylus is off it.
    const bool down = s.pressed && s.holding;
    FillScreen(clip, r, down ? 0x00000000 : ControlFace);
    DrawFrame(clip, r, 0x00000000);
    if ((w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON || focused)
      DrawFrame(clip, Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, 0x00000000);
    // The frame keeps two pixels on either side.
    DrawPlacedText(clip, ControlFont(false), !enabled ? GreyText : down ? 0x00FFFFFF : 0x00000000,
                   Rect{r.left + 2, r.top, r.right - 2, r.bottom}, TextPlace{true, true, false}, caption, length);
  }
  EndControlPaint();
}

void Click(PlatformWindow *w, ControlState &s)
{
  if (IsCheckBox(w)) {
    // The flip comes before the notification, so a parent that asks with BM_GETCHECK while
    // handling BN_CLICKED gets the new state.
    Button(s).checked = !Button(s).checked;
    device::InvalidateRect(HandleOf(w), nullptr, false);
  }
  NotifyCommand(w, BN_CLICKED);
}

void CreateButton(PlatformWindow *w, ControlState &s, intptr_t)
{
  s.toolTip = std::strcmp(w->windowClass->name, WC_TTBUTTON) == 0;
}

void DestroyButton(PlatformWindow *w, ControlState &)
{
  if (ToolTipShownFor(w))
    HideToolTip();
}

intptr_t HandleButton(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case BM_GETCHECK:
    return s && Button(*s).checked ? static_cast<intptr_t>(BST_CHECKED) : static_cast<intptr_t>(BST_UNCHECKED);
  case BM_SETCHECK:
    if (s) {
      // Setting the check from code redraws but sends no BN_CLICKED, unlike Click.
      Button(*s).checked = wParam == BST_CHECKED;
      device::InvalidateRect(HandleOf(w), nullptr, false);
    }
    return 0;
  case BM_CLICK:
    if (s && IsEnabled(w))
      Click(w, *s);
    return 0;
  case WM_LBUTTONDOWN:
    // Open lists close even when the tapped button is disabled.
    CloseLists();
    if (!s || !IsEnabled(w))
      return 0;
    s->holding = true;
    s->pressed = true;
    // Cleared at each press, or a tip shown by an earlier hold would also cancel this tap.
    s->tipShown = false;
    if (w->style & WS_TABSTOP)
      device::SetFocus(HandleOf(w));
    if (s->toolTip)
      StartToolTipHold(w);
    device::InvalidateRect(HandleOf(w), nullptr, false);
    return 0;
  case WM_MOUSEMOVE:
    // Acts only when the stylus crosses the edge, so moves that stay on one side cause no redraw.
    if (s && s->holding && s->pressed != InsideWindow(w, lParam)) {
      s->pressed = !s->pressed;
      device::InvalidateRect(HandleOf(w), nullptr, false);
    }
    return 0;
  case WM_LBUTTONUP:
    // A lift counts only after a press that began on this button while it was enabled.
    if (!s || !s->holding)
      return 0;
    s->holding = false;
    StopHold();
    HideToolTip();
    device::InvalidateRect(HandleOf(w), nullptr, false);
    // A hold that showed the tip is no tap.
    if (s->pressed && InsideWindow(w, lParam) && !s->tipShown && IsEnabled(w)) {
      s->pressed = false;
      Click(w, *s);
    }
    s->pressed = false;
    return 0;
  case WM_KEYDOWN:
    // Enter presses a focused push button: the dialog does that.
    return 0;
  case WM_CHAR:
    if (s && wParam == ' ' && IsEnabled(w))
      Click(w, *s);
    // Characters other than the space are also answered with 1, though they do nothing.
    return 1;
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass buttonClass{Kind::Button, CreateButton, DestroyButton, PaintButton, true, HandleButton};

} // namespace

intptr_t ButtonProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(buttonClass, w, message, wParam, lParam);
}

} // namespace device
