// The control records, the handling all controls share, notifications,
// painting into the device screen, the hold timer, the brushes.
#include "platform/device/controls.h"

#include <cstring>

#include "platform/device/clip.h"
#include "platform/device/contexts.h"
#include "platform/device/dialogs.h"
#include "platform/device/screen.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace device {

namespace {

ControlTable &Table() { return TheDevice().controls; }

} // namespace

ControlState *StateOf(const PlatformWindow *window)
{
  if (!window)
    return nullptr;
  for (ControlState &s : Table().controls)
    if (s.used && s.window == window)
      return &s;
  return nullptr;
}

// Assigning a fresh ControlState wipes what the slot's last control left. The variant must then
// hold the record of the kind, because accessors such as List or Edit throw on any other; kinds
// without a record, such as SipPref, stay at monostate. Null when all MaxControls slots are taken.
ControlState *NewState(PlatformWindow *window, Kind kind)
{
  for (ControlState &s : Table().controls)
    if (!s.used) {
      s = ControlState{};
      s.used = true;
      s.window = window;
      s.kind = kind;
      switch (kind) {
      case Kind::Static:
        s.of = StaticRecord{};
        break;
      case Kind::Button:
        s.of = ButtonRecord{};
        break;
      case Kind::ComboBox:
        s.of = ListRecord{};
        break;
      case Kind::ComboPopup:
        s.of = PopupRecord{};
        break;
      case Kind::Edit:
        s.of = EditRecord{};
        break;
      case Kind::UpDown:
        s.of = SpinnerRecord{};
        break;
      case Kind::Tab:
        s.of = TabRecord{};
        break;
      case Kind::Html:
        s.of = HtmlRecord{};
        break;
      case Kind::ColorGrid:
        s.of = GridRecord{};
        break;
      default:
        break;
      }
      return &s;
    }
  return nullptr;
}

void FreeState(PlatformWindow *window)
{
  ControlState *s = StateOf(window);
  if (!s)
    return;
  s->of = std::monostate{};
  s->used = false;
  s->window = nullptr;
}

intptr_t ControlProc(const ControlClass &control, PlatformWindow *w, uint32_t message, uintptr_t wParam,
                     intptr_t lParam)
{
  // Null before WM_CREATE has made the record and after WM_DESTROY has freed it, so handle must be
  // ready for a null state at both ends.
  ControlState *s = StateOf(w);
  switch (message) {
  case WM_CREATE:
    s = NewState(w, control.kind);
    if (!s)
      return -1;
    if (control.create)
      control.create(w, *s, lParam);
    return 0;
  case WM_DESTROY:
    // The hook needs the record, so it runs before FreeState, which does nothing if there is none.
    if (s && control.destroy)
      control.destroy(w, *s);
    FreeState(w);
    return 0;
  case WM_PAINT:
    // A window left invalid would be asked to paint again, so it is validated even when there is
    // nothing to paint with.
    if (s)
      control.paint(w, *s);
    else
      device::ValidateRect(HandleOf(w), nullptr);
    return 0;
  case WM_SETTEXT:
    // The text is stored first, so the repaint finds the new one. These controls' handle never
    // sees WM_SETTEXT; the others get it there.
    if (control.redrawOnText) {
      const intptr_t done = device::DefWindowProc(HandleOf(w), message, wParam, lParam);
      device::InvalidateRect(HandleOf(w), nullptr, true);
      return done;
    }
    break;
  default:
    break;
  }
  return control.handle(w, s, message, wParam, lParam);
}

// Does nothing once the control or its parent is gone. The parent may close the dialog in answer,
// so a caller should not count on the control afterwards.
void NotifyCommand(PlatformWindow *control, uint32_t code)
{
  if (!Alive(control) || !Alive(control->parent))
    return;
  device::SendMessage(HandleOf(control->parent), WM_COMMAND, MakeCommandWParam(static_cast<uint32_t>(control->childId), code),
              HandleParam(HandleOf(control)));
}

// Fills in the sender's handle and id, so the caller sets only the rest of the header. The parent
// gets the header's address, not a copy, and may write to it. A 0 can be the parent's answer or
// mean that nobody was there to ask.
intptr_t NotifyParent(PlatformWindow *control, NotifyHeader &header)
{
  if (!Alive(control) || !Alive(control->parent))
    return 0;
  header.from = HandleOf(control);
  header.id = static_cast<uintptr_t>(control->childId);
  return device::SendMessage(HandleOf(control->parent), WM_NOTIFY, header.id, reinterpret_cast<intptr_t>(&header));
}

// Counts bytes up to the first mark: "Save~~Keeps it" gives 4, and a text without a mark its full
// length.
int CaptionLength(const char *text)
{
  if (!text)
    return 0;
  const char *mark = std::strstr(text, "~~");
  return static_cast<int>(mark ? mark - text : static_cast<std::ptrdiff_t>(std::strlen(text)));
}

// The result points into the text itself, past the two tildes, and so lasts no longer than the
// text does.
const char *TipOf(const char *text)
{
  const char *mark = text ? std::strstr(text, "~~") : nullptr;
  return mark ? mark + 2 : "";
}

// The point is relative to the window's corner, so it is held against the width and height, not
// the rectangle. The far edges are outside: a width of 20 takes x from 0 to 19.
bool InsideWindow(const PlatformWindow *w, intptr_t lParam)
{
  const int x = LParamX(lParam), y = LParamY(lParam);
  const Rect r = w->rect;
  return x >= 0 && y >= 0 && x < r.right - r.left && y < r.bottom - r.top;
}

Region BeginControlPaint(PlatformWindow *w)
{
  // Validated before any drawing, so that an invalidation made while painting still stands and
  // brings another paint.
  device::ValidateRect(HandleOf(w), nullptr);
  w->paintCount++;
  return VisibleRegion(w, WindowOnScreen(w));
}

void EndControlPaint() { ScreenChanged(); }

// The order settles the corners: white comes after grey and wins the two they share. For 0,0,10,10
// the white lies in row 9 and column 9, grey keeps 0 to 8 of row 0 and column 0, and black runs
// from 1 to 8 in row 1 and column 1.
void DrawSunkenFrame(const Region &clip, const Rect &r)
{
  FillScreen(clip, Rect{r.left, r.top, r.right, r.top + 1}, 0x00808080);
  FillScreen(clip, Rect{r.left, r.top, r.left + 1, r.bottom}, 0x00808080);
  FillScreen(clip, Rect{r.left, r.bottom - 1, r.right, r.bottom}, 0x00FFFFFF);
  FillScreen(clip, Rect{r.right - 1, r.top, r.right, r.bottom}, 0x00FFFFFF);
  const Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  FillScreen(clip, Rect{inner.left, inner.top, inner.right, inner.top + 1}, 0x00000000);
  FillScreen(clip, Rect{inner.left, inner.top, inner.left + 1, inner.bottom}, 0x00000000);
}

HostFont ControlFont(bool bold) { return Host().FixedFontOf(bold ? FixedFont::DialogBold : FixedFont::Dialog); }

int ControlLineHeight(bool bold) { return Host().MeasureFont(ControlFont(bold)).height; }

int ControlTextWidth(bool bold, const char *text, int length)
{
  return Host().TextAdvance(ControlFont(bold), text, length);
}

Rect ControlTextBounds(bool bold, const Rect &box, TextPlace place, const char *text, int length)
{
  return Host().TextBounds(ControlFont(bold), box, place, text, length);
}

void StartHold(PlatformWindow *window, int ms, bool repeat, HoldFired fired)
{
  // There is room for one hold, so a new one displaces the last without telling its window.
  Table().holdFired = fired;
  Table().holdWindow = window;
  Host().StartTimer(DeviceTimer::Hold, ms, repeat);
}

void StopHold()
{
  // holdFired doubles as the sign that a hold is on. FireHold does not clear it, so a hold that
  // fired once still counts until it is stopped or replaced.
  if (!Table().holdFired)
    return;
  Table().holdFired = nullptr;
  Table().holdWindow = nullptr;
  Host().StopTimer(DeviceTimer::Hold);
}

void FireHold()
{
  // A firing that comes after StopHold finds null and is dropped. The callback may itself stop the
  // hold or start another, as nothing is read from the table after the call.
  if (Table().holdFired)
    Table().holdFired(Table().holdWindow);
}

void CloseLists() { CloseComboPopups(nullptr); }


namespace {

bool RegisterControls()
{
  struct ClassEntry {
    const char *name;
    WindowProc proc;
    uint32_t style;
  };
  // A plain label takes double taps (it is selected whole), and so do an
  // edit field and the HTML viewer (a word is selected).
  static const ClassEntry entries[] = {
    {WC_STATIC, OverRecord<StaticProc>, CS_DBLCLKS},
    {WC_TTSTATIC, OverRecord<StaticProc>, 0},
    {WC_BUTTON, OverRecord<ButtonProc>, 0},
    {WC_TTBUTTON, OverRecord<ButtonProc>, 0},
    {WC_COMBOBOX, OverRecord<ComboBoxProc>, 0},
    {"ComboLBox", OverRecord<ComboPopupProc>, 0},
    {WC_EDIT, OverRecord<EditProc>, CS_DBLCLKS},
    {UPDOWN_CLASS, OverRecord<UpDownProc>, 0},
    {WC_TABCONTROL, OverRecord<TabProc>, 0},
    {WC_HTML, OverRecord<HtmlProc>, CS_DBLCLKS},
    {"tooltips_class32", OverRecord<ToolTipPopupProc>, 0},
    {WC_COLORGRID, OverRecord<ColorGridProc>, 0},
    {WC_SIPPREF, OverRecord<SipPrefProc>, 0},
  };
  // With NoBackground neither BeginPaint nor FillClassBackground erases these windows, so each
  // control's paint has to cover its own ground.
  for (const ClassEntry &e : entries)
    device::RegisterWindowClass(WindowClass{e.name, e.style, e.proc, 0, NoBackground});
  return true;
}

void ControlsDialogEnding()
{
  // A hold still waiting could fire for a control of the dialog that is ending, so it is dropped
  // along with the tip.
  StopHold();
  HideToolTip();
}

} // namespace

void InstallControls()
{
  // This only hands over the functions; the window classes are registered when RegisterControls is
  // called through the set.
  SetControlSet(ControlSet{RegisterControls, ControlsDialogEnding, CloseLists, CopySelectedLabel});
}

} // namespace device

using namespace device;

// The handle is the address of a table slot and holds until DeleteObject frees it. The top byte of
// the colour is dropped; null when all MaxBrushes are taken.
BrushHandle CreateSolidBrush(uint32_t colour)
{
  for (PlatformBrush &b : TheDevice().controls.brushes)
    if (!b.used) {
      b.used = true;
      b.colour = colour & 0x00FFFFFF;
      return &b;
    }
  return nullptr;
}

static bool ValidBrush(const PlatformBrush *b)
{
  const PlatformBrush *brushes = TheDevice().controls.brushes;
  return b >= brushes && b < brushes + MaxBrushes && b->used;
}

bool DeleteObject(BrushHandle brush)
{
  if (!ValidBrush(brush))
    return false;
  brush->used = false;
  return true;
}

// On failure colour is left untouched, so the caller has to look at the result before using it.
bool BrushColour(BrushHandle brush, uint32_t &colour)
{
  if (!ValidBrush(brush))
    return false;
  colour = brush->colour;
  return true;
}
