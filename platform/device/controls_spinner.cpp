// Spinners: a pair of arrows beside a buddy field, a range and a position
// written into the buddy as a decimal number, and steps that grow while an
// arrow (or an arrow key) is held.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/clock.h"
#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace device {

namespace {

// A hold must last this long before steps repeat; the first step is made at once by OnStylusDown.
constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;
// The longest pause between two arrow key messages that still counts as one hold of the key.
constexpr int KeyRunGapMs = 300;

// Picks the step for the time held. The last entry whose time has come wins, so the table has to
// be in rising order of nSec. With entries (0 s, 1), (2 s, 5) and (5 s, 20), a hold of 3400 ms
// counts as 3 whole seconds and steps by 5. An empty table steps by 1.
int StepAfter(const ControlState &s, int64_t heldMs)
{
  int step = 1;
  const int64_t seconds = heldMs / 1000;
  for (int i = 0; i < Spinner(s).accelCount; i++)
    if (static_cast<int64_t>(Spinner(s).accel[i].nSec) <= seconds)
      step = static_cast<int>(Spinner(s).accel[i].nInc);
  return step;
}

// The range may run backwards, so the ends are sorted first: in a range from 100 to 0, a value of
// 120 becomes 100. The wide parameter lets a sum beyond int arrive here intact.
int Clamp(const ControlState &s, long long value)
{
  const int low = std::min(Spinner(s).low, Spinner(s).high), high = std::max(Spinner(s).low, Spinner(s).high);
  if (value < low)
    return low;
  if (value > high)
    return high;
  return static_cast<int>(value);
}

void WriteBuddy(PlatformWindow *w, const ControlState &s)
{
  if (!(w->style & UDS_SETBUDDYINT) || !Alive(Spinner(s).buddy))
    return;
  // The longest int, -2147483648, takes 11 characters and a terminator, so 16 bytes hold it.
  char text[16];
  std::snprintf(text, sizeof text, "%d", Spinner(s).position);
  device::SetWindowText(HandleOf(Spinner(s).buddy), text);
}

void SetPosition(PlatformWindow *w, ControlState &s, long long value)
{
  const int next = Clamp(s, value);
  // At the end of the range a further step changes nothing, and the buddy's text is not set again.
  if (next == Spinner(s).position)
    return;
  Spinner(s).position = next;
  WriteBuddy(w, s);
}

void Step(PlatformWindow *w, ControlState &s, int direction, int step)
{
  // The arrow pointing up raises the position when low < high.
  const int sign = Spinner(s).low <= Spinner(s).high ? 1 : -1;
  // Up moves towards the high end either way: with 0 to 100 a step of 5 adds 5, with 100 to 0 it
  // takes 5 off. Widening before the sum keeps a position near the limit of int from overflowing.
  SetPosition(w, s, static_cast<long long>(Spinner(s).position) + static_cast<long long>(direction) * sign * step);
}

void PaintUpDown(PlatformWindow *w, const ControlState &s)
{
  const Region clip = BeginControlPaint(w);
  const Rect r = WindowOnScreen(w);
  const bool enabled = IsEnabled(w);
  const uint32_t ink = enabled ? 0x00000000 : GreyText;
  // With an odd height the lower arrow gets the extra line: 21 splits into 10 and 11. OnStylusDown
  // halves the height the same way, so a tap hits the arrow that is drawn there.
  const int half = (r.bottom - r.top) / 2;
  const Rect up{r.left, r.top, r.right, r.top + half};
  const Rect down{r.left, r.top + half, r.right, r.bottom};
  for (int i = 0; i < 2; i++) {
    const Rect part = i == 0 ? up : down;
    // The direction is 1 for the upper arrow and -1 for the lower; the held one is painted with
    // its colours reversed.
    const bool pressed = s.holding && Spinner(s).direction == (i == 0 ? 1 : -1);
    FillScreen(clip, part, pressed ? 0x00000000 : ControlFace);
    DrawFrame(clip, part, enabled ? 0x00000000 : GreyText);
    // The middle pixel of the part (the lower one of an even height).
    const int cx = (part.left + part.right - 1) / 2, cy = (part.top + part.bottom - 1) / 2;
    const Point upTriangle[3] = {{cx - 3, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2}};
    const Point downTriangle[3] = {{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
    Host().FillPolygon(pressed ? 0x00FFFFFF : ink, clip, i == 0 ? upTriangle : downTriangle, 3);
  }
  EndControlPaint();
}

// Every interval of a hold on an arrow: a step, once the first delay is over.
void Repeat(PlatformWindow *w)
{
  ControlState *s = StateOf(w);
  // The spinner can be released, disabled or destroyed between two intervals, so its state is
  // looked up afresh and the timer is stopped if the hold no longer applies.
  if (!s || !s->holding || !Alive(w) || !IsEnabled(w)) {
    StopHold();
    return;
  }
  // Unsigned 32-bit subtraction survives the wrap of the tick counter: a press at 0xFFFFFFF0 and a
  // tick at 0x10 give 32 ms.
  const int64_t held = static_cast<uint32_t>(GetTickCount() - s->pressTick);
  if (held >= RepeatDelayMs)
    Step(w, *s, Spinner(*s).direction, StepAfter(*s, held));
}

void StartRepeat(PlatformWindow *w) { StartHold(w, RepeatIntervalMs, true, Repeat); }

void CreateUpDown(PlatformWindow *w, ControlState &s, intptr_t)
{
  Spinner(s).low = 0;
  Spinner(s).high = 100;
  if ((w->style & UDS_AUTOBUDDY) && w->parent) {
    // The buddy is the control made just before this one.
    PlatformWindow *buddy = nullptr;
    for (int i = 0; i < WindowSlotCount(); i++) {
      PlatformWindow *other = WindowSlot(i);
      // Of the living siblings made earlier, the one with the highest order is kept: among orders
      // 3, 5 and 8, a spinner of order 7 takes 5.
      if (other->alive && other != w && other->parent == w->parent && other->order < w->order &&
          (!buddy || other->order > buddy->order))
        buddy = other;
    }
    // Going through the message lets OnSetBuddy do the linking and placing, just as for a buddy
    // the program sets itself.
    device::SendMessage(HandleOf(w), UDM_SETBUDDY, static_cast<uintptr_t>(HandleParam(HandleOf(buddy))), 0);
  }
}

void DestroyUpDown(PlatformWindow *, ControlState &s)
{
  if (s.holding)
    StopHold();
  // The edit field keeps a pointer to its spinner, which must not outlive this window.
  if (EditRecord *buddy = EditOf(StateOf(Spinner(s).buddy)))
    buddy->spinner = nullptr;
}

// What the spinner does with each message; s is null for a spinner
// without a record.

intptr_t OnSetBuddy(PlatformWindow *w, ControlState *s, WindowHandle handle)
{
  if (!s)
    return 0;
  PlatformWindow *previous = Spinner(*s).buddy;
  PlatformWindow *buddy = Lookup(handle);
  // A handle that names no living window leaves the spinner without a buddy.
  Spinner(*s).buddy = Alive(buddy) ? buddy : nullptr;
  if (EditRecord *field = EditOf(StateOf(Spinner(*s).buddy)))
    field->spinner = w;
  if (Spinner(*s).buddy && (w->style & UDS_ALIGNRIGHT)) {
    // The pair takes the buddy's place: the arrows at its right edge.
    const int width = w->rect.right - w->rect.left;
    // This is a reference, so the buddy itself is narrowed. The arrows are placed first, while its
    // right edge is still the old one: a buddy from 10 to 60 and arrows 12 wide give arrows from
    // 48 to 60 and a buddy from 10 to 48.
    Rect &b = Spinner(*s).buddy->rect;
    w->rect = Rect{b.right - width, b.top, b.right, b.bottom};
    b.right -= width;
  }
  return HandleParam(HandleOf(previous));
}

void OnSetRange(ControlState *s, int low, int high)
{
  if (!s)
    return;
  Spinner(*s).low = low;
  Spinner(*s).high = high;
  // Clamping needs both new ends in place. A position of 50 becomes 10 when the range shrinks to 0
  // to 10; the buddy's text is not written here.
  Spinner(*s).position = Clamp(*s, Spinner(*s).position);
}

void OnGetRange(const ControlState *s, int *low, int *high)
{
  if (!s)
    return;
  if (low)
    *low = Spinner(*s).low;
  if (high)
    *high = Spinner(*s).high;
}

// Unlike SetPosition, this writes the buddy even when the number stays the same, since the field
// may hold other text by then. The result is the position before the call.
intptr_t OnSetPosition(PlatformWindow *w, ControlState *s, intptr_t position)
{
  if (!s)
    return 0;
  const int previous = Spinner(*s).position;
  Spinner(*s).position = Clamp(*s, position);
  WriteBuddy(w, *s);
  return previous;
}

intptr_t OnSetAccel(ControlState *s, uintptr_t count, const UDACCEL *accel)
{
  if (!s || !accel || count == 0)
    return 0;
  // The smaller count is taken before the cast, so a huge count cannot turn negative. Entries
  // beyond MaxAccel are dropped.
  Spinner(*s).accelCount = static_cast<int>(std::min<uintptr_t>(count, MaxAccel));
  for (int i = 0; i < Spinner(*s).accelCount; i++)
    Spinner(*s).accel[i] = accel[i];
  return 1;
}

// The result is the full number of entries, whatever the room, so a caller can pass a null table
// to learn the size.
intptr_t OnGetAccel(const ControlState *s, uintptr_t room, UDACCEL *accel)
{
  if (!s)
    return 0;
  for (int i = 0; accel && i < Spinner(*s).accelCount && i < static_cast<int>(room); i++)
    accel[i] = Spinner(*s).accel[i];
  return Spinner(*s).accelCount;
}

void OnStylusDown(PlatformWindow *w, ControlState *s, int y)
{
  // Open lists close even when the spinner is disabled.
  CloseLists();
  if (!s || !IsEnabled(w))
    return;
  // The keyboard goes to the buddy field, not to the arrows.
  if (Alive(Spinner(*s).buddy) && IsEnabled(Spinner(*s).buddy))
    device::SetFocus(HandleOf(Spinner(*s).buddy));
  const int height = w->rect.bottom - w->rect.top;
  Spinner(*s).direction = y < height / 2 ? 1 : -1;
  // Repeat reads the hold flag, the press time and the direction, so they are set before the timer
  // starts.
  s->holding = true;
  s->pressTick = GetTickCount();
  Step(w, *s, Spinner(*s).direction, StepAfter(*s, 0));
  StartRepeat(w);
  device::InvalidateRect(HandleOf(w), nullptr, false);
}

void OnStylusUp(PlatformWindow *w, ControlState *s)
{
  if (!s || !s->holding)
    return;
  s->holding = false;
  Spinner(*s).direction = 0;
  StopHold();
  device::InvalidateRect(HandleOf(w), nullptr, false);
}

intptr_t OnKeyDown(PlatformWindow *w, ControlState *s, uintptr_t wParam)
{
  const uintptr_t key = wParam & 0xFFFF;
  if (!s || !IsEnabled(w) || !(w->style & UDS_ARROWKEYS) || (key != VK_UP && key != VK_DOWN))
    return 0;
  const int direction = key == VK_UP ? 1 : -1;
  // Arrow keys that follow one another closely are one hold of the key.
  const uint32_t sinceRunStart = GetTickCount() - Spinner(*s).keyRunStart;
  // lastKey counts milliseconds from the start of the run, not from the clock's zero. In a run
  // begun at 10000, keys at 10250 and 10500 store 250 and 500, each a gap of 250, and go on with
  // it. A key at 10900 leaves a gap of 400 and starts a new run, as does a change of direction.
  if (!Spinner(*s).keyRun || direction != Spinner(*s).keyDirection ||
      static_cast<int64_t>(sinceRunStart) - static_cast<int64_t>(Spinner(*s).lastKey) > KeyRunGapMs) {
    Spinner(*s).keyRun = true;
    Spinner(*s).keyRunStart = GetTickCount();
    Spinner(*s).lastKey = 0;
    Spinner(*s).keyDirection = direction;
  } else {
    Spinner(*s).lastKey = sinceRunStart;
  }
  // A new run has lastKey at 0, so its steps start small again and grow with the length of the
  // run.
  Step(w, *s, direction, StepAfter(*s, Spinner(*s).lastKey));
  return 1;
}

intptr_t HandleUpDown(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case UDM_SETBUDDY:
    return OnSetBuddy(w, s, ParamHandle(static_cast<intptr_t>(wParam)));
  case UDM_GETBUDDY:
    return s ? HandleParam(HandleOf(Spinner(*s).buddy)) : 0;
  case UDM_SETRANGE32:
    OnSetRange(s, static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
    return 0;
  case UDM_GETRANGE32:
    OnGetRange(s, reinterpret_cast<int *>(wParam), reinterpret_cast<int *>(lParam));
    return 0;
  case UDM_SETPOS:
    return OnSetPosition(w, s, lParam);
  case UDM_GETPOS:
    return s ? Spinner(*s).position : 0;
  case UDM_SETACCEL:
    return OnSetAccel(s, wParam, reinterpret_cast<const UDACCEL *>(lParam));
  case UDM_GETACCEL:
    return OnGetAccel(s, wParam, reinterpret_cast<UDACCEL *>(lParam));
  case WM_LBUTTONDOWN:
    OnStylusDown(w, s, LParamY(lParam));
    return 0;
  case WM_LBUTTONUP:
    OnStylusUp(w, s);
    return 0;
  case WM_KEYDOWN:
    return OnKeyDown(w, s, wParam);
  default:
    return device::DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass upDownClass{Kind::UpDown, CreateUpDown, DestroyUpDown, PaintUpDown, false, HandleUpDown};

} // namespace

intptr_t UpDownProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(upDownClass, w, message, wParam, lParam);
}

} // namespace device
