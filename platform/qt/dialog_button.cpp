// Push buttons (with and without a tool tip) and check boxes.
#include <QPainter>

#include <cstring>

#include "platform/qt/dialog_internal.h"
#include "platform/qt/text_fit.h"

using namespace backend;

namespace dialogs {

namespace {

// The button type is a number held in the masked bits, not a flag of its own, so the whole masked
// value is compared.
bool IsCheckBox(const PlatformWindow *w) { return (w->style & BS_TYPEMASK) == BS_AUTOCHECKBOX; }

// The point is in the control's own coordinates, with the right and bottom edges outside: a button
// 50 wide takes x from 0 to 49.
bool Inside(const PlatformWindow *w, intptr_t lParam)
{
  const int x = LParamX(lParam), y = LParamY(lParam);
  const Rect r = w->rect;
  return x >= 0 && y >= 0 && x < r.right - r.left && y < r.bottom - r.top;
}

void PaintButton(PlatformWindow *w, const ControlState &s)
{
  QPainter p;
  BeginControlPaint(p, w);
  const QRect r = ScreenRectOf(w);
  const bool enabled = IsEnabled(w);
  const bool focused = TopLevelOf(w) && DialogFocus(TopLevelOf(w)) == w;
  const QString caption = s.toolTip ? CaptionOf(w->text) : Utf8(w->text);
  p.fillRect(r, ToColor(DialogBackground));
  if (IsCheckBox(w)) {
    // The box is at most 13 pixels a side, smaller if the control is, and centred in height: in a
    // control 21 high it starts (21 - 13) / 2 = 4 pixels down.
    const int side = std::min(13, std::min(r.width(), r.height()));
    const QRect box(r.left() + 1, r.top() + (r.height() - side) / 2, side, side);
    p.fillRect(box, ToColor(enabled ? 0x00FFFFFF : ControlFace));
    DrawFrame(p, box, enabled ? 0x00000000 : GreyText);
    if (Button(s).checked) {
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(ToColor(enabled ? 0x00000000 : GreyText), 2));
      p.drawLine(QPointF(box.left() + 3, box.top() + side / 2), QPointF(box.left() + side / 2 - 1, box.bottom() - 3));
      p.drawLine(QPointF(box.left() + side / 2 - 1, box.bottom() - 3), QPointF(box.right() - 2, box.top() + 3));
      p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (!caption.isEmpty()) {
      p.setPen(ToColor(enabled ? 0x00000000 : GreyText));
      const QRect text(box.right() + 5, r.top(), r.right() - box.right() - 5, r.height());
      DrawPlacedText(p, text, Qt::AlignLeft | Qt::AlignVCenter, caption);
      if (focused)
        DrawFrame(p, p.boundingRect(text, Qt::AlignLeft | Qt::AlignVCenter, caption).adjusted(-1, 0, 1, 0), GreyText);
    } else if (focused) {
      // With no caption to frame, the focus mark goes around the box itself.
      DrawFrame(p, box.adjusted(-1, -1, 1, 1), GreyText);
    }
  } else {
    // The button looks pressed only while the stylus is held and still over it; sliding off shows
    // it released though the hold goes on.
    const bool down = s.pressed && s.holding;
    p.fillRect(r, ToColor(down ? 0x00000000 : ControlFace));
    DrawFrame(p, r, 0x00000000);
    if ((w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON || focused)
      DrawFrame(p, r.adjusted(1, 1, -1, -1), 0x00000000);
    p.setPen(ToColor(!enabled ? GreyText : down ? 0x00FFFFFF : 0x00000000));
    // The frame keeps two pixels on either side.
    DrawPlacedText(p, r.adjusted(2, 0, -2, 0), Qt::AlignCenter, caption);
  }
  EndControlPaint(p);
}

// A check box changes its state before the parent is told, so a parent that answers BN_CLICKED
// with BM_GETCHECK reads the new state.
void Click(PlatformWindow *w, ControlState &s)
{
  if (IsCheckBox(w)) {
    Button(s).checked = !Button(s).checked;
    InvalidateRect(HandleOf(w), nullptr, false);
  }
  NotifyCommand(w, BN_CLICKED);
}

void CreateButton(PlatformWindow *w, ControlState &s, intptr_t)
{
  // The window class decides this once, at creation; painting and the start of a hold then read
  // the flag.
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
      // Any value but BST_CHECKED clears the mark. The parent gets no BN_CLICKED here, unlike with
      // BM_CLICK.
      Button(*s).checked = wParam == BST_CHECKED;
      InvalidateRect(HandleOf(w), nullptr, false);
    }
    return 0;
  case BM_CLICK:
    if (s && IsEnabled(w))
      Click(w, *s);
    return 0;
  case WM_LBUTTONDOWN:
    CloseComboPopups(nullptr);
    if (!s || !IsEnabled(w))
      return 0;
    // Two flags follow a tap: holding lasts from press to release, while pressed tells whether the
    // stylus is over the button at the moment.
    s->holding = true;
    s->pressed = true;
    s->tipShown = false;
    if (w->style & WS_TABSTOP)
      SetFocus(HandleOf(w));
    if (s->toolTip)
      StartToolTipHold(w);
    InvalidateRect(HandleOf(w), nullptr, false);
    return 0;
  case WM_MOUSEMOVE:
    // Acts only when the stylus crosses the button's edge, so moves that stay inside or stay
    // outside cause no repaint.
    if (s && s->holding && s->pressed != Inside(w, lParam)) {
      s->pressed = !s->pressed;
      InvalidateRect(HandleOf(w), nullptr, false);
    }
    return 0;
  case WM_LBUTTONUP:
    // A release counts only after a press this button took; one that began elsewhere or while it
    // was disabled ends here.
    if (!s || !s->holding)
      return 0;
    s->holding = false;
    StopHold();
    HideToolTip();
    InvalidateRect(HandleOf(w), nullptr, false);
    // A hold that showed the tip is no tap.
    if (s->pressed && Inside(w, lParam) && !s->tipShown && IsEnabled(w)) {
      // Both flags are down before Click runs, so whatever the parent does in answer to BN_CLICKED
      // finds the button released.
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
    // Every character is reported as handled, whether or not it clicked; only the space bar
    // clicks.
    return 1;
  default:
    return DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass buttonClass{Kind::Button, CreateButton, DestroyButton, PaintButton, true, HandleButton};

} // namespace

intptr_t ButtonProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(buttonClass, w, message, wParam, lParam);
}

} // namespace dialogs
