/*
 * Keeps the windows in a fixed table and finds the one that a handle, a point or the paint loop
 * means. Records never move, so code holds plain pointers to them and asks Alive before use, while
 * handles carry a generation that Lookup checks. Stacking rests on the order number: FrontWindow
 * takes the largest and NextToPaint the smallest. A child's rectangle is relative to its parent's
 * client area, and ClientOrigin adds these up to screen coordinates.
 */
#include "platform/device/window_table.h"

#include <algorithm>
#include <cstring>

#include "platform/device/screen.h"
#include "platform/message_queue.h"

namespace device {

namespace {

constexpr int SlotBits = 8;
constexpr uintptr_t SlotMask = (uintptr_t{1} << SlotBits) - 1;
// The slot field holds slot + 1, so MaxWindows itself must still fit in it.
static_assert(MaxWindows < (1 << SlotBits));

WindowTable &Table() { return TheDevice().windows; }

int BorderOf(const PlatformWindow *w) { return (w->style & WS_BORDER) ? 1 : 0; }

} // namespace

bool Alive(const PlatformWindow *window)
{
  // The range is tested before the record is read, so null or a pointer from outside the table
  // gives false.
  const PlatformWindow *windows = Table().windows;
  return window >= windows && window < windows + MaxWindows && window->alive;
}

// A handle is (generation << SlotBits | slot + 1) << 1: never null, never
// an address, and with the lowest bit clear (SetForegroundWindow's callers
// may set it). Every allocation of a slot counts its generation up, so a
// handle kept past DestroyWindow names nothing, also after the slot is reused.
PlatformWindow *Lookup(WindowHandle handle)
{
  // Slot 2 in generation 5 has the handle (5 << 8 | 3) << 1 = 2566. Back again, 2566 >> 1 is 1283,
  // its low eight bits are 3, and the slot is 2.
  const uintptr_t value = static_cast<uintptr_t>(HandleParam(handle));
  const uintptr_t slotField = (value >> 1) & SlotMask;
  if (slotField == 0 || slotField > MaxWindows)
    return nullptr;
  PlatformWindow *w = &Table().windows[slotField - 1];
  // Comparing the rebuilt handle checks the generation, and also refuses a handle whose lowest bit
  // is set.
  return w->alive && HandleOf(w) == handle ? w : nullptr;
}

WindowHandle HandleOf(const PlatformWindow *window)
{
  const WindowTable &t = Table();
  if (!window || window < t.windows || window >= t.windows + MaxWindows)
    return nullptr;
  const uintptr_t slot = static_cast<uintptr_t>(window - t.windows);
  return ParamHandle(static_cast<intptr_t>((uintptr_t{t.generations[slot]} << SlotBits | (slot + 1)) << 1));
}

// Slot field 0 is no window's.
WindowHandle ReservedHandle() { return ParamHandle(intptr_t{1} << (SlotBits + 1)); }

PlatformWindow *WindowSlot(int index) { return &Table().windows[index]; }
int WindowSlotCount() { return MaxWindows; }

PlatformWindow *AllocateWindow()
{
  WindowTable &t = Table();
  // The search starts behind the slot given out last and wraps round, so a slot just freed is not
  // the first to be taken again.
  for (int i = 0; i < MaxWindows; i++) {
    PlatformWindow &w = t.windows[(t.nextSlot + i) % MaxWindows];
    if (!w.alive) {
      t.nextSlot = (t.nextSlot + i + 1) % MaxWindows;
      t.generations[&w - t.windows]++;
      w = PlatformWindow{};
      w.alive = true;
      // Zero would name the first menu bar record, so a plain window needs -1 here.
      w.bar = -1;
      w.order = t.nextOrder++;
      return &w;
    }
  }
  return nullptr;
}

const WindowClassRecord *FindClass(const char *name)
{
  if (!name)
    return nullptr;
  for (const WindowClassRecord &c : Table().classes)
    if (c.used && std::strcmp(c.name, name) == 0)
      return &c;
  return nullptr;
}

bool IsTopLevel(const PlatformWindow *w) { return w->parent == nullptr && w->bar < 0; }

PlatformWindow *FrontWindow()
{
  PlatformWindow *front = nullptr;
  for (PlatformWindow &w : Table().windows)
    if (w.alive && w.visible && IsTopLevel(&w) && (!front || w.order > front->order))
      front = &w;
  return front;
}

PlatformWindow *FirstTopLevel()
{
  PlatformWindow *first = nullptr;
  // Hidden windows count here, unlike in FrontWindow.
  for (PlatformWindow &w : Table().windows)
    if (w.alive && IsTopLevel(&w) && (!first || w.order < first->order))
      first = &w;
  return first;
}

bool ShownOnScreen(const PlatformWindow *w)
{
  for (; w; w = w->parent)
    if (!w->alive || !w->visible)
      return false;
  return true;
}

Rect ClientRectOf(const PlatformWindow *w)
{
  // The border takes a pixel on each side: a bordered window 100 wide has a client width of 98. A
  // window narrower than its borders gets 0, not a negative size.
  const int border = BorderOf(w);
  const int width = std::max(0, w->rect.right - w->rect.left - 2 * border);
  const int height = std::max(0, w->rect.bottom - w->rect.top - 2 * border);
  return Rect{0, 0, width, height};
}

Point ClientOrigin(const PlatformWindow *w)
{
  // With a borderless parent at (0, 26), a bordered child at (10, 20) has its client origin at
  // (11, 47).
  Point origin{0, 0};
  if (w->parent)
    origin = ClientOrigin(w->parent);
  const int border = BorderOf(w);
  origin.x += w->rect.left + border;
  origin.y += w->rect.top + border;
  return origin;
}

Rect ClientOnScreen(const PlatformWindow *w)
{
  const Point o = ClientOrigin(w);
  const Rect c = ClientRectOf(w);
  return Rect{o.x, o.y, o.x + c.right, o.y + c.bottom};
}

Rect WindowOnScreen(const PlatformWindow *w)
{
  Point o{0, 0};
  if (w->parent)
    o = ClientOrigin(w->parent);
  return Rect{o.x + w->rect.left, o.y + w->rect.top, o.x + w->rect.right, o.y + w->rect.bottom};
}

PlatformWindow *WindowAt(int x, int y)
{
  auto contains = [x, y](const Rect &r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  PlatformWindow *front = FrontWindow();
  // A point outside the front window hits nothing; windows behind it are not tried.
  if (!front || !contains(WindowOnScreen(front)))
    return nullptr;
  // The deepest shown child under the point; the newest wins where they overlap.
  PlatformWindow *found = front;
  // Each round goes one level down and ends when no shown child holds the point. A part of a child
  // that sticks out of its parent is not reached, since the parent must hold the point first.
  for (bool deeper = true; deeper;) {
    deeper = false;
    PlatformWindow *best = nullptr;
    for (PlatformWindow &w : Table().windows)
      if (w.alive && w.visible && w.parent == found && contains(WindowOnScreen(&w)) &&
          (!best || w.order > best->order))
        best = &w;
    if (best) {
      found = best;
      deeper = true;
    }
  }
  return found;
}

intptr_t CallProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (!Alive(w) || !w->proc)
    return 0;
  return w->proc(HandleOf(w), message, wParam, lParam);
}

void InvalidateWhole(PlatformWindow *w, bool erase)
{
  // The whole client area replaces any smaller invalid part. An empty client area leaves the
  // window valid, as there is nothing to paint, and an erase asked for earlier is kept.
  w->invalidRect = ClientRectOf(w);
  w->invalid = !RectIsEmpty(w->invalidRect);
  w->erase = w->erase || erase;
}

void InvalidateAllShown()
{
  for (PlatformWindow &w : Table().windows)
    if (w.alive && w.bar < 0 && ShownOnScreen(&w))
      InvalidateWhole(&w, true);
  ScreenChanged();
}

void Activate(PlatformWindow *next)
{
  WindowTable &t = Table();
  PlatformWindow *previous = t.activeWindow;
  if (previous == next)
    return;
  // The new window is recorded before any message goes out, so a procedure that asks for the
  // active window gets the new one.
  t.activeWindow = next;
  if (Alive(previous))
    CallProc(previous, WM_ACTIVATE, WA_INACTIVE, HandleParam(HandleOf(next)));
  // Read only now, because the WM_ACTIVATE handler may have changed the focus.
  PlatformWindow *previousFocus = t.focusWindow;
  t.focusWindow = next;
  if (Alive(previousFocus) && previousFocus != next)
    CallProc(previousFocus, WM_KILLFOCUS, static_cast<uintptr_t>(HandleParam(HandleOf(next))), 0);
  // The handlers called above may have destroyed next, so it is checked again.
  if (Alive(next)) {
    CallProc(next, WM_ACTIVATE, WA_ACTIVE, HandleParam(HandleOf(previous)));
    // WM_SETFOCUS is left out when the WM_ACTIVATE handler moved the focus elsewhere, or when next
    // had it already.
    if (t.focusWindow == next && previousFocus != next)
      CallProc(next, WM_SETFOCUS, static_cast<uintptr_t>(HandleParam(HandleOf(previousFocus))), 0);
  }
  ScreenChanged();
}

void PostInput(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (Alive(w))
    PostToGuiQueue(WindowMessage{HandleOf(w), message, wParam, lParam});
}

PlatformWindow *NextToPaint()
{
  PlatformWindow *target = nullptr;
  // The oldest goes first, so windows further back are painted before those lying over them. Menu
  // bars are passed over.
  for (PlatformWindow &w : Table().windows)
    if (w.alive && w.invalid && w.bar < 0 && ShownOnScreen(&w) && (!target || w.order < target->order))
      target = &w;
  return target;
}

} // namespace device
