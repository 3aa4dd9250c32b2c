// Labels (with and without a tool tip), icons, colour swatches, the tool tip
// itself and the input panel preference control; the label a double tap
// selects.
#include <algorithm>
#include <cstring>

#include "platform/device/contexts.h"
#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"
#include "platform/paint.h"

namespace device {

namespace {

// How long the stylus must rest on a label before its tip appears.
constexpr int HoldMs = 500;

// The tip window, its owner and the selected label are kept here once for all controls, so at most
// one tip and one selected label are tracked at a time.
ControlTable &Table() { return TheDevice().controls; }

int TextLength(const char *text) { return static_cast<int>(std::strlen(text)); }

// The background a dialog gives a static control; white when it gives none.
uint32_t StaticBackground(PlatformWindow *w)
{
  uint32_t colour = DialogBackground;
  if (!Alive(w->parent))
    return colour;
  DCHandle dc = device::GetDC(HandleOf(w));
  // The dialog answers with a brush. No answer, or a brush whose colour cannot be read, leaves the
  // default in place.
  const intptr_t answer = device::SendMessage(HandleOf(w->parent), WM_CTLCOLORSTATIC,
                                              reinterpret_cast<uintptr_t>(dc), HandleParam(HandleOf(w)));
  if (dc)
    device::ReleaseDC(HandleOf(w), dc);
  uint32_t brushColour;
  if (answer && BrushColour(reinterpret_cast<BrushHandle>(answer), brushColour))
    colour = brushColour;
  return colour;
}

void PaintStatic(PlatformWindow *w, const ControlState &s)
{
  // Asking for the background runs the dialog's own code, which may destroy this control. It is
  // therefore done before painting begins, and the control is checked again afterwards.
  const uint32_t background = StaticBackground(w);
  if (!Alive(w))
    return;
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  const int width = r.right - r.left, height = r.bottom - r.top;
  FillScreen(clip, r, background);
  if ((w->style & 0xF) == SS_ICON) {
    // The icon is a centred square of at most 32: a control of 40 by 20 gets one of 20, set in 10
    // from the left.
    const int side = std::min(std::min(width, height), 32);
    const int left = r.left + (width - side) / 2, top = r.top + (height - side) / 2;
    Host().DrawProgramIcon(clip, Rect{left, top, left + side, top + side}, 32);
  } else {
    Rect text = r;
    // A label with a tip keeps caption and tip in one text; just the caption part is measured and
    // drawn.
    const int length = s.toolTip ? CaptionLength(w->text) : TextLength(w->text);
    if (w->style & SS_SUNKEN) {
      DrawSunkenFrame(clip, r);
      // A text-less one is a colour swatch: its light edges would vanish
      // against a white swatch on the white page, so they are drawn grey.
      if (length == 0) {
        FillScreen(clip, Rect{r.left, r.bottom - 1, r.right, r.bottom}, 0x00A0A0A0);
        FillScreen(clip, Rect{r.right - 1, r.top, r.right, r.bottom}, 0x00A0A0A0);
      }
      text = Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    }
    if (length > 0) {
      uint32_t ink = IsEnabled(w) ? 0x00000000 : GreyText;
      const TextPlace place{(w->style & 0xF) == SS_CENTER, false, true};
      if (Static(s).labelSelected) {
        // Selected on the desktop: the text on the highlight, as a desktop shows it.
        FillScreen(clip, ControlTextBounds(false, text, place, w->text, length), 0x00C06030);
        ink = 0x00FFFFFF;
      }
      DrawPlacedText(clip, ControlFont(false), ink, text, place, w->text, length);
    }
  }
  EndControlPaint();
}

void FireToolTip(PlatformWindow *control)
{
  ControlState *s = StateOf(control);
  // Releasing the stylus clears the flag, so a hold that ended before this call shows no tip.
  if (s && s->holding && Alive(control)) {
    s->tipShown = true;
    ShowToolTip(control);
  }
}

} // namespace

void ShowToolTip(PlatformWindow *control)
{
  // The table has room for one tip window; the old one must go before its pointer is overwritten.
  HideToolTip();
  PlatformWindow *dialog = Alive(control) ? control->parent : nullptr;
  const char *tip = Alive(control) ? TipOf(control->text) : "";
  if (!Alive(dialog) || tip[0] == '\0')
    return;
  const Rect client = ClientOnScreen(dialog);
  // The tip leaves 8 free at either side of the dialog: a client width of 240 gives a tip 224
  // wide.
  const int width = (client.right - client.left) - 16;
  // Measures the wrapped text. The 8 taken off the width and the 6 added to the height are the
  // margins of 4 and 3 that ToolTipPopupProc leaves on each side, so the two must change together.
  // Text 30 high makes a tip of 36.
  const Rect needed =
    ControlTextBounds(false, Rect{0, 0, width - 8, 1000}, TextPlace{false, false, true}, tip, TextLength(tip));
  const int height = needed.bottom - needed.top + 6;
  const Rect c = WindowOnScreen(control);
  // The tip stands 2 below the label, or 2 above it where it would pass the dialog's lower edge.
  int top = c.bottom + 2;
  if (top + height > client.bottom)
    top = c.top - 2 - height;
  Table().tipWindow = Lookup(device::CreateWindow("tooltips_class32", tip, WS_CHILD | WS_VISIBLE, 8,
                                                  top - client.top, width, height, HandleOf(dialog), -1, nullptr));
  Table().tipOwner = control;
}

// Does no harm when no tip is shown; the owner is forgotten along with the window.
void HideToolTip()
{
  if (Alive(Table().tipWindow))
    device::DestroyWindow(HandleOf(Table().tipWindow));
  Table().tipWindow = nullptr;
  Table().tipOwner = nullptr;
}

bool ToolTipShownFor(const PlatformWindow *control) { return Alive(Table().tipWindow) && Table().tipOwner == control; }

bool ShownToolTipText(char *buffer, int size)
{
  if (!Alive(Table().tipWindow) || !buffer || size <= 0)
    return false;
  // Long text is cut to fit, and the terminator is set by hand because strncpy leaves it out when
  // the buffer is full. A size of 1 gives an empty string.
  std::strncpy(buffer, Table().tipWindow->text, static_cast<size_t>(size) - 1);
  buffer[size - 1] = '\0';
  return true;
}

void StartToolTipHold(PlatformWindow *control) { StartHold(control, HoldMs, false, FireToolTip); }

namespace {

// A label that shows text of its own: not an icon, a swatch or a tool tip's.
bool SelectableLabel(const PlatformWindow *w, const ControlState &s)
{
  return !s.toolTip && (w->style & 0xF) != SS_ICON && w->text[0] != '\0';
}

void SelectLabel(PlatformWindow *w, ControlState &s)
{
  // The old selection must be cleared before the new label is recorded, or the clearing would hit
  // the new one. Selections in the dialog's HTML views go too, so that one thing is selected at a
  // time.
  ClearLabelSelection();
  if (Alive(w->parent))
    ClearHtmlSelections(w->parent);
  Static(s).labelSelected = true;
  Table().selectedLabel = w;
  device::InvalidateRect(HandleOf(w), nullptr, false);
}

} // namespace

void ClearLabelSelection()
{
  if (Alive(Table().selectedLabel))
    if (ControlState *s = StateOf(Table().selectedLabel)) {
      Static(*s).labelSelected = false;
      device::InvalidateRect(HandleOf(Table().selectedLabel), nullptr, false);
    }
  // The pointer is dropped even when the label has already been destroyed.
  Table().selectedLabel = nullptr;
}

bool CopySelectedLabel(const PlatformWindow *dialog)
{
  // Only a label lying directly in the given dialog is copied; otherwise the clipboard is left
  // alone and the result is false.
  if (!Alive(Table().selectedLabel) || Table().selectedLabel->parent != dialog)
    return false;
  // The whole text can be copied, because SelectableLabel refuses labels that carry a tip.
  Host().SetClipboardText(Table().selectedLabel->text);
  return true;
}

namespace {

void CreateStatic(PlatformWindow *w, ControlState &s, intptr_t)
{
  // The window class decides whether the text carries a tip; painting and the stylus messages go
  // by this flag.
  s.toolTip = std::strcmp(w->windowClass->name, WC_TTSTATIC) == 0;
}

// The shared table must not keep pointers to a label that is going away.
void DestroyStatic(PlatformWindow *w, ControlState &)
{
  if (Table().tipOwner == w)
    HideToolTip();
  if (Table().selectedLabel == w)
    Table().selectedLabel = nullptr;
}

intptr_t HandleStatic(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_LBUTTONDBLCLK:
    if (s && SelectableLabel(w, *s))
      SelectLabel(w, *s);
    return 0;
  case WM_LBUTTONDOWN:
    CloseLists();
    // A tap on any static control ends the label selection, and a double tap then sets it anew.
    ClearLabelSelection();
    if (s && s->toolTip && TipOf(w->text)[0] != '\0') {
      s->holding = true;
      s->tipShown = false;
      StartToolTipHold(w);
    }
    return 0;
  case WM_LBUTTONUP:
    // The release ends the hold in both cases: it stops a timer still running and hides a tip
    // already shown.
    if (s && s->holding) {
      s->holding = false;
      StopHold();
      HideToolTip();
    }
    return 0;
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass staticClass{Kind::Static, CreateStatic, DestroyStatic, PaintStatic, true, HandleStatic};

} // namespace

intptr_t StaticProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(staticClass, w, message, wParam, lParam);
}

intptr_t ToolTipPopupProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message != WM_PAINT)
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  FillScreen(clip, r, 0x00E1FFFF);
  DrawFrame(clip, r, 0x00000000);
  // Same font, wrapping and margins as the measurement in ShowToolTip, so the text fills the
  // window made for it.
  Host().DrawTextInBox(ControlFont(false), 0x00000000, clip,
                       Rect{r.left + 4, r.top + 3, r.right - 4, r.bottom - 3}, TextPlace{false, false, true}, w->text,
                       TextLength(w->text));
  EndControlPaint();
  return 0;
}

// The handheld opens its input panel when an edit field takes the keyboard;
// the desktop types on its keyboard, so this control only keeps its place.
intptr_t SipPrefProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message == WM_PAINT) {
    // Marks the area as painted without drawing, so the paint request does not stay pending.
    device::ValidateRect(HandleOf(w), nullptr);
    return 0;
  }
  return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
}

} // namespace device
