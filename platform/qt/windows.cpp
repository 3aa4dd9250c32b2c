// Window records, classes, messages, the message loop, activation and
// invalidation. Everything here runs on the GUI thread; the public
// functions marshal to it when called from elsewhere.
#include <QCoreApplication>
#include <QEventLoop>

#include <cstring>

#include "platform/message_queue.h"
#include "platform/qt/backend.h"

using namespace backend;

namespace {

// The tables have a fixed size, so the pointers that windows keep to their class, parent and owner
// never move. When one is full, RegisterWindowClass returns false and CreateWindow returns null.
constexpr int MaxClasses = 32;
constexpr int MaxWindows = 64;

WindowClassRecord classes[MaxClasses];
PlatformWindow windows[MaxWindows];
// Counted up each time a slot is given to a new window; kept across
// ResetWindows so that no handle of an earlier start names a window again.
uint32_t generations[MaxWindows];
constexpr int SlotBits = 8;
// With 8 slot bits the mask is 255. The field holds slot + 1, so it runs from 1 to 64 here; the
// assertion below keeps the largest value inside the field.
constexpr uintptr_t SlotMask = (uintptr_t{1} << SlotBits) - 1;
static_assert(MaxWindows < (1 << SlotBits));
int nextSlot = 0;
// Stamp for both age and stacking: a larger order lies further in front. A window gets one when
// allocated, and a top-level window a new one when it is shown or brought to the foreground.
uint64_t nextOrder = 1;

// Changed through Activate, so that the windows concerned get their messages. DestroyWindow and
// ResetWindows clear it directly, because the window it names is going away.
PlatformWindow *activeWindow = nullptr;
// Another program has the desktop; the window that was active before.
bool desktopInactive = false;
PlatformWindow *activeBeforeDesktopLeft = nullptr;
PlatformWindow *focusWindow = nullptr;
// quitPending is used up when GetMessage hands out WM_QUIT; quitSeen stays set until ResetWindows,
// so QuitSeen can still report the quit afterwards.
bool quitPending = false;
bool quitSeen = false;
int quitCode = 0;

// The window that has the stylus until it is lifted.
enum class Capture { None, Window, Navigation, Bar };
Capture capture = Capture::None;
PlatformWindow *captureWindow = nullptr;

const WindowClassRecord *FindClass(const char *name)
{
  if (!name)
    return nullptr;
  for (const WindowClassRecord &c : classes)
    if (c.used && std::strcmp(c.name, name) == 0)
      return &c;
  return nullptr;
}

// Cuts the text at MaxWindowText bytes and always ends it, so the target needs room for
// MaxWindowText + 1 bytes. A null source gives an empty text.
void CopyText(char *to, const char *from)
{
  size_t length = from ? std::strlen(from) : 0;
  if (length > MaxWindowText)
    length = MaxWindowText;
  if (length)
    std::memcpy(to, from, length);
  to[length] = '\0';
}

// Menu bars have no part in activation or stacking: a record with a bar number of 0 or more is not
// top-level, even without a parent.
bool IsTopLevel(const PlatformWindow *w) { return w->parent == nullptr && w->bar < 0; }

int BorderOf(const PlatformWindow *w) { return (w->style & WS_BORDER) ? 1 : 0; }

// Rectangles that do not meet would give crossed edges, such as left 50 and right 10; these become
// all zeros.
Rect Intersect(const Rect &a, const Rect &b)
{
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (RectIsEmpty(r))
    r = Rect{0, 0, 0, 0};
  return r;
}

Rect Union(const Rect &a, const Rect &b)
{
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The client area has its own origin at 0, 0 and loses one pixel on each side to a border: a
// bordered window 100 wide has a client width of 98. A window smaller than its border gives 0, not
// a negative size.
Rect ClientRectOf(const PlatformWindow *w)
{
  const int border = BorderOf(w);
  const int width = std::max(0, w->rect.right - w->rect.left - 2 * border);
  const int height = std::max(0, w->rect.bottom - w->rect.top - 2 * border);
  return Rect{0, 0, width, height};
}

// A window shows only if it and its whole chain of parents are visible, so hiding a parent hides
// its children without changing their own flags.
bool ShownOnScreen(const PlatformWindow *w)
{
  for (; w; w = w->parent)
    if (!w->alive || !w->visible)
      return false;
  return true;
}

// Messages reach a window procedure through here, directly and at once. The procedure may destroy
// its own window or others, so a caller that goes on using a record afterwards has to check Alive
// again. A null or dead window answers 0.
intptr_t CallProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (!Alive(w) || !w->proc)
    return 0;
  return w->proc(HandleOf(w), message, wParam, lParam);
}

// Replaces any smaller invalid area. An erase request made earlier is kept until the window is
// validated, and an empty client area leaves nothing to paint.
void InvalidateWhole(PlatformWindow *w, bool erase)
{
  w->invalidRect = ClientRectOf(w);
  w->invalid = !RectIsEmpty(w->invalidRect);
  w->erase = w->erase || erase;
}

// After a window went away or moved, what lay under it is painted again.
void InvalidateAllShown()
{
  for (PlatformWindow &w : windows)
    if (w.alive && w.bar < 0 && ShownOnScreen(&w))
      InvalidateWhole(&w, true);
  ScreenChanged();
}

// Moves activation and focus together. Both variables are set before the procedures run, so a
// procedure that asks sees the state belonging to its message. The old window hears first
// (WM_ACTIVATE inactive, then WM_KILLFOCUS), then the new one. A null next leaves no window
// active.
void Activate(PlatformWindow *next)
{
  PlatformWindow *previous = activeWindow;
  if (previous == next)
    return;
  activeWindow = next;
  if (Alive(previous))
    CallProc(previous, WM_ACTIVATE, WA_INACTIVE, HandleParam(HandleOf(next)));
  PlatformWindow *previousFocus = focusWindow;
  focusWindow = next;
  if (Alive(previousFocus) && previousFocus != next)
    CallProc(previousFocus, WM_KILLFOCUS, static_cast<uintptr_t>(HandleParam(HandleOf(next))), 0);
  if (Alive(next)) {
    CallProc(next, WM_ACTIVATE, WA_ACTIVE, HandleParam(HandleOf(previous)));
    // The WM_ACTIVATE handler just called may have moved the focus on; WM_SETFOCUS is sent only if
    // the window still has it.
    if (focusWindow == next && previousFocus != next)
      CallProc(next, WM_SETFOCUS, static_cast<uintptr_t>(HandleParam(HandleOf(previousFocus))), 0);
  }
  ScreenChanged();
}

// Paints one window per call, the lowest order first, so that calls and messages are served
// between two paints. The record stays invalid until something validates it, so a procedure that
// never does is chosen again on the next call.
bool PaintOne()
{
  PlatformWindow *target = nullptr;
  for (PlatformWindow &w : windows)
    if (w.alive && w.invalid && w.bar < 0 && ShownOnScreen(&w) && (!target || w.order < target->order))
      target = &w;
  if (!target)
    return false;
  CallProc(target, WM_PAINT, 0, 0);
  return true;
}

// A message for a window that is gone counts as handled: the result is true so that the pump goes
// on to the next one.
bool Dispatch(const WindowMessage &message)
{
  if (PlatformWindow *w = Lookup(message.window))
    CallProc(w, message.message, message.wParam, message.lParam);
  return true;
}

void PostInput(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (Alive(w))
    PostToGuiQueue(WindowMessage{HandleOf(w), message, wParam, lParam});
}

} // namespace

namespace backend {

int modalDepth = 0;

// Checks the address before reading the record, so null and pointers outside the table are simply
// not alive.
bool Alive(const PlatformWindow *window)
{
  return window >= windows && window < windows + MaxWindows && window->alive;
}

// A handle is (generation << SlotBits | slot + 1) << 1: never null, never
// an address, and with the lowest bit clear (SetForegroundWindow's callers
// may set it). Every allocation of a slot counts its generation up, so a
// handle kept past DestroyWindow names nothing, also after the slot is reused.
PlatformWindow *Lookup(WindowHandle handle)
{
  const uintptr_t value = static_cast<uintptr_t>(HandleParam(handle));
  const uintptr_t slotField = (value >> 1) & SlotMask;
  if (slotField == 0 || slotField > MaxWindows)
    return nullptr;
  PlatformWindow *w = &windows[slotField - 1];
  // Comparing the whole handle checks the generation as well as the slot. It also refuses a handle
  // with the lowest bit set, which is why SetForegroundWindow clears that bit first.
  return w->alive && HandleOf(w) == handle ? w : nullptr;
}

// Slot 0 in generation 1 gives (1 << 8 | 1) << 1 = 514; the same slot in generation 2 gives 1026.
// The alive flag is not checked, so a dead window still yields its last handle, which Lookup then
// refuses.
WindowHandle HandleOf(const PlatformWindow *window)
{
  if (!window || window < windows || window >= windows + MaxWindows)
    return nullptr;
  const uintptr_t slot = static_cast<uintptr_t>(window - windows);
  return ParamHandle(static_cast<intptr_t>((uintptr_t{generations[slot]} << SlotBits | (slot + 1)) << 1));
}

// Slot field 0 is no window's.
WindowHandle ReservedHandle() { return ParamHandle(intptr_t{1} << (SlotBits + 1)); }

PlatformWindow *WindowSlot(int index) { return &windows[index]; }
int WindowSlotCount() { return MaxWindows; }

// Searches from the slot after the last one given out, so a freed slot is reused as late as
// possible. With nextSlot 62 and slot 62 taken, slot 63 is used and nextSlot becomes 0. Returns
// null when all slots are alive.
PlatformWindow *AllocateWindow()
{
  for (int i = 0; i < MaxWindows; i++) {
    PlatformWindow &w = windows[(nextSlot + i) % MaxWindows];
    if (!w.alive) {
      nextSlot = (nextSlot + i + 1) % MaxWindows;
      // The generation lives outside the record, so the reset in the next line cannot set it back.
      generations[&w - windows]++;
      w = PlatformWindow{};
      w.alive = true;
      w.bar = -1;
      w.order = nextOrder++;
      return &w;
    }
  }
  return nullptr;
}

// The visible top-level window with the highest order, or null. Activation falls back on it when
// the active window goes away, and the stylus reaches only this window and its children.
PlatformWindow *FrontWindow()
{
  PlatformWindow *front = nullptr;
  for (PlatformWindow &w : windows)
    if (w.alive && w.visible && IsTopLevel(&w) && (!front || w.order > front->order))
      front = &w;
  return front;
}

// Unlike FrontWindow, this takes the lowest order and counts hidden windows too; the desktop's
// close button is sent here.
PlatformWindow *FirstTopLevel()
{
  PlatformWindow *first = nullptr;
  for (PlatformWindow &w : windows)
    if (w.alive && IsTopLevel(&w) && (!first || w.order < first->order))
      first = &w;
  return first;
}

// Adds up positions and borders along the parents. A bordered parent at 0, 26 with a plain child
// at 10, 10 puts the child's client origin at 11, 37.
Point ClientOrigin(const PlatformWindow *w)
{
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

// A window's rect is relative to its parent's client area, so only the parent's origin is added;
// the window's own border belongs to the result.
Rect WindowOnScreen(const PlatformWindow *w)
{
  Point o{0, 0};
  if (w->parent)
    o = ClientOrigin(w->parent);
  return Rect{o.x + w->rect.left, o.y + w->rect.top, o.x + w->rect.right, o.y + w->rect.bottom};
}

// A point outside the front window hits nothing, even if another top-level window is visible
// there.
PlatformWindow *WindowAt(int x, int y)
{
  auto contains = [x, y](const Rect &r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  PlatformWindow *front = FrontWindow();
  if (!front || !contains(WindowOnScreen(front)))
    return nullptr;
  // The deepest shown child under the point; the newest wins where they overlap.
  PlatformWindow *found = front;
  for (bool deeper = true; deeper;) {
    deeper = false;
    PlatformWindow *best = nullptr;
    for (PlatformWindow &w : windows)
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

// Does one piece of work and tells whether there was any. Waiting calls of other threads come
// first, then one message, and painting only when the queue is empty.
bool PumpStep()
{
  if (ServeGuiCalls())
    return true;
  WindowMessage message;
  if (TakeFromGuiQueue(message))
    return Dispatch(message);
  return PaintOne();
}

bool QuitSeen(int *exitCode)
{
  if (exitCode)
    *exitCode = quitCode;
  return quitSeen;
}

PlatformWindow *BeginModal()
{
  // A box or chooser of the desktop is the program's own, not another
  // program taking the screen: the window in front stays active (and keeps
  // its picture); only its input waits.
  modalDepth++;
  return activeWindow;
}

// Takes the value BeginModal returned; the two must be paired, since modalDepth blocks input while
// above 0. If the same window is still active and visible, no messages are sent. If it was
// destroyed or hidden meanwhile, the front window is activated instead.
void EndModal(PlatformWindow *previous)
{
  modalDepth--;
  if (activeWindow == previous && (!previous || (Alive(previous) && previous->visible)))
    return;
  if (desktopInactive)
    return; // given back when the desktop comes back to the program
  if (Alive(previous) && previous->visible)
    Activate(previous);
  else
    Activate(FrontWindow());
}

// Repeating the same state does nothing. On return the remembered window is activated only if it
// is still alive, visible and in front; otherwise the front window is.
void DesktopApplicationActive(bool active)
{
  if (!active && !desktopInactive) {
    // Another program has the desktop: the window in front is inactive.
    desktopInactive = true;
    activeBeforeDesktopLeft = activeWindow;
    Activate(nullptr);
  } else if (active && desktopInactive) {
    desktopInactive = false;
    PlatformWindow *back = activeBeforeDesktopLeft;
    activeBeforeDesktopLeft = nullptr;
    Activate(Alive(back) && back->visible && back == FrontWindow() ? back : FrontWindow());
  }
}

// The place of the down decides who gets the moves and the up, wherever the stylus goes after
// that. Window input is posted, not sent, and arrives in client coordinates, which may lie outside
// the client area during a drag.
void StylusInput(Stylus kind, int x, int y)
{
  if (modalDepth > 0)
    return;
  PlatformWindow *bar = ShownMenuBar();
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    captureWindow = nullptr;
    if (y < NavigationBarHeight) {
      capture = Capture::Navigation;
    } else if (bar && y >= MenuBarTop) {
      capture = Capture::Bar;
      captureWindow = bar;
      MenuBarStylus(bar, kind, x);
    } else if (PlatformWindow *target = WindowAt(x, y)) {
      capture = Capture::Window;
      captureWindow = target;
      const Point o = ClientOrigin(target);
      // Only a class with CS_DBLCLKS gets the double-click message; for the others the second tap
      // is another plain WM_LBUTTONDOWN.
      const bool doubleTap = kind == Stylus::DoubleDown && target->windowClass &&
                             (target->windowClass->style & CS_DBLCLKS);
      PostInput(target, doubleTap ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0, MakePointLParam(x - o.x, y - o.y));
    } else {
      capture = Capture::None;
    }
    return;
  }
  if (capture == Capture::Window && Alive(captureWindow)) {
    const Point o = ClientOrigin(captureWindow);
    PostInput(captureWindow, kind == Stylus::Move ? WM_MOUSEMOVE : WM_LBUTTONUP, kind == Stylus::Move ? 1 : 0,
              MakePointLParam(x - o.x, y - o.y));
  } else if (capture == Capture::Bar && Alive(captureWindow)) {
    // The navigation bar acts on the up, and only in the square at its right end, as wide as the
    // bar is high. Sliding off before lifting cancels the tap.
    MenuBarStylus(captureWindow, kind, x);
  } else if (capture == Capture::Navigation && kind == Stylus::Up && y < NavigationBarHeight &&
             x >= ScreenWidth - NavigationBarHeight) {
    PlatformWindow *front = FrontWindow();
    // With the done button shown, the tap is the command IDOK. Without it the desktop window is
    // minimized and the front window is told so, but nothing is closed.
    if (front && front->doneButton) {
      PostInput(front, WM_COMMAND, MakeCommandWParam(IDOK, 0), 0);
    } else if (front) {
      MinimizeDesktopWindow();
      PostInput(front, WM_SIZE, SIZE_MINIMIZED, 0);
    }
  }
  if (kind == Stylus::Up) {
    capture = Capture::None;
    captureWindow = nullptr;
  }
}

// Help goes to the active window, or to the front one if none is active. Other keys go to the
// focus window and are dropped when there is none.
void KeyInput(uint32_t key)
{
  if (modalDepth > 0)
    return;
  if (key == KeyF1) {
    PlatformWindow *target = Alive(activeWindow) ? activeWindow : FrontWindow();
    PostInput(target, WM_HELP, 0, 0);
    return;
  }
  PostInput(focusWindow, WM_KEYDOWN, key, 1);
}

void DesktopFocusChanged(bool focused)
{
  // The device's activation stays; only the focus messages tell the window.
  if (Alive(focusWindow))
    PostInput(focusWindow, focused ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}

void DesktopCloseRequested()
{
  PostInput(FirstTopLevel(), WM_CLOSE, 0, 0);
}

// Clears the records without sending WM_DESTROY. The generations, nextSlot and nextOrder carry on,
// so handles from before the reset stay invalid.
void ResetWindows()
{
  for (PlatformWindow &w : windows)
    w = PlatformWindow{};
  for (WindowClassRecord &c : classes)
    c = WindowClassRecord{};
  activeWindow = focusWindow = captureWindow = nullptr;
  desktopInactive = false;
  activeBeforeDesktopLeft = nullptr;
  capture = Capture::None;
  quitPending = quitSeen = false;
  modalDepth = 0;
}

} // namespace backend

// Refuses an empty name, a name already registered, a missing procedure, and a name that would not
// fit its array with the ending zero; that last check is what allows the strcpy below.
bool RegisterWindowClass(const WindowClass &windowClass)
{
  return OnGui([&]() -> bool {
    if (!windowClass.name || !*windowClass.name || std::strlen(windowClass.name) >= sizeof classes[0].name ||
        !windowClass.proc || FindClass(windowClass.name))
      return false;
    for (WindowClassRecord &c : classes)
      if (!c.used) {
        c.used = true;
        std::strcpy(c.name, windowClass.name);
        c.style = windowClass.style;
        c.proc = windowClass.proc;
        c.icon = windowClass.icon;
        c.background = windowClass.background;
        return true;
      }
    return false;
  });
}

WindowHandle CreateWindow(const char *className, const char *title, uint32_t style, int x, int y, int width,
                          int height, WindowHandle parent, int childId, void *data)
{
  return OnGui([&]() -> WindowHandle {
    const WindowClassRecord *windowClass = FindClass(className);
    if (!windowClass)
      return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    PlatformWindow *parentWindow = Lookup(parent);
    if (child && !parentWindow)
      return nullptr;
    // The record is filled in before WM_CREATE, because the procedure may already use its handle,
    // for example to create children or ask for its client size.
    PlatformWindow *w = AllocateWindow();
    if (!w)
      return nullptr;
    w->windowClass = windowClass;
    w->proc = windowClass->proc;
    w->style = style;
    w->parent = child ? parentWindow : nullptr;
    w->childId = childId;
    CopyText(w->text, title);
    Rect area = child ? ClientRectOf(parentWindow) : Rect{0, NavigationBarHeight, ScreenWidth, ScreenHeight};
    // CW_USEDEFAULT in x decides for y too, and in width for height. In a parent with a client
    // width of 240, x = 10 with the default width gives left 10 and right 240.
    const int left = x == CW_USEDEFAULT ? area.left : x;
    const int top = x == CW_USEDEFAULT ? area.top : y;
    const int right = width == CW_USEDEFAULT ? area.right : left + width;
    const int bottom = width == CW_USEDEFAULT ? area.bottom : top + height;
    w->rect = Rect{left, top, right, bottom};

    // The parameters live on this stack, so the procedure can use the pointer only during
    // WM_CREATE; what it needs later it must copy.
    const CreateParameters parameters{className, title, style, parent, childId, data};
    if (CallProc(w, WM_CREATE, 0, reinterpret_cast<intptr_t>(&parameters)) == -1) {
      DestroyWindow(HandleOf(w));
      return nullptr;
    }
    // The procedure may have destroyed the window during WM_CREATE without returning -1.
    if (!Alive(w))
      return nullptr;
    if (!child && title && *title)
      ListenForSecondStart(className, title);
    if (style & WS_VISIBLE)
      ShowWindow(HandleOf(w), SW_SHOW);
    return HandleOf(w);
  });
}

// The window hears WM_DESTROY while its handle and children still exist. Then its children go,
// then the menu bars it owns, and its own record last.
bool DestroyWindow(WindowHandle handle)
{
  return OnGui([&]() -> bool {
    PlatformWindow *w = Lookup(handle);
    if (!w || w->destroying)
      return false;
    const bool topLevel = IsTopLevel(w);
    // A second call from within WM_DESTROY returns false instead of starting over.
    w->destroying = true;
    CallProc(w, WM_DESTROY, 0, 0);
    if (!Alive(w))
      return true;
    for (PlatformWindow &c : windows)
      if (c.alive && c.parent == w)
        DestroyWindow(HandleOf(&c));
    for (PlatformWindow &b : windows)
      if (b.alive && b.bar >= 0 && b.owner == w)
        DestroyWindow(HandleOf(&b));
    if (w->bar >= 0)
      FreeMenuBar(w);
    ReleaseContextsOf(w);
    const bool wasVisible = w->visible;
    w->alive = false;
    if (captureWindow == w)
      captureWindow = nullptr;
    if (focusWindow == w)
      focusWindow = nullptr;
    if (activeWindow == w) {
      // Cleared before Activate, so no deactivation message goes to the dead window. While a modal
      // box is up the next activation is left to EndModal.
      activeWindow = nullptr;
      if (topLevel && modalDepth == 0)
        Activate(FrontWindow());
    }
    if (wasVisible)
      InvalidateAllShown();
    return true;
  });
}

bool IsWindow(WindowHandle handle)
{
  return OnGui([&]() -> bool { return Lookup(handle) != nullptr; });
}

WindowHandle GetParent(WindowHandle handle)
{
  return OnGui([&]() -> WindowHandle {
    PlatformWindow *window = Lookup(handle);
    return window ? HandleOf(window->parent) : nullptr;
  });
}

// Looks at direct children only; if two share an id, the one in the lower slot is returned.
WindowHandle GetChildWindow(WindowHandle parent, int childId)
{
  return OnGui([&]() -> WindowHandle {
    PlatformWindow *parentWindow = Lookup(parent);
    for (PlatformWindow &w : windows)
      if (parentWindow && w.alive && w.parent == parentWindow && w.childId == childId)
        return HandleOf(&w);
    return nullptr;
  });
}

int GetChildId(WindowHandle handle)
{
  return OnGui([&]() -> int {
    PlatformWindow *window = Lookup(handle);
    return window ? window->childId : 0;
  });
}

bool GetClientRect(WindowHandle handle, Rect &rect)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    rect = ClientRectOf(window);
    return true;
  });
}

bool GetWindowRect(WindowHandle handle, Rect &rect)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    rect = WindowOnScreen(window);
    return true;
  });
}

// x and y are relative to the parent's client area, unlike GetWindowRect's result. Any change, a
// pure move included, sends WM_SIZE with the client size before the repaint; an unchanged
// rectangle sends nothing. Negative sizes are refused.
bool MoveWindow(WindowHandle handle, int x, int y, int width, int height, bool repaint)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window || width < 0 || height < 0)
      return false;
    const Rect next{x, y, x + width, y + height};
    const Rect before = window->rect;
    window->rect = next;
    if (before.left != next.left || before.top != next.top || before.right != next.right ||
        before.bottom != next.bottom) {
      const Rect client = ClientRectOf(window);
      CallProc(window, WM_SIZE, SIZE_RESTORED, MakePointLParam(client.right, client.bottom));
      if (repaint)
        InvalidateAllShown();
    }
    return true;
  });
}

// Returns whether the window was visible before, not whether the call succeeded.
bool ShowWindow(WindowHandle handle, int command)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    const bool wasVisible = window->visible;
    if (command == SW_HIDE) {
      // Cleared before FrontWindow is asked, so the window being hidden cannot be chosen as the
      // next active one.
      window->visible = false;
      if (wasVisible) {
        if (activeWindow == window)
          Activate(FrontWindow());
        InvalidateAllShown();
      }
      return wasVisible;
    }
    if (command == SW_MINIMIZE) {
      MinimizeDesktopWindow();
      CallProc(window, WM_SIZE, SIZE_MINIMIZED, 0);
      return wasVisible;
    }
    // Showing a window that is already visible changes nothing, neither its order nor the
    // activation. A top-level window that was hidden comes to the front.
    window->visible = true;
    if (!wasVisible) {
      InvalidateWhole(window, true);
      if (IsTopLevel(window)) {
        window->order = nextOrder++;
        ShowDesktopWindow();
        if (modalDepth == 0)
          Activate(window);
      }
      ScreenChanged();
    }
    return wasVisible;
  });
}

bool IsWindowVisible(WindowHandle handle)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    return window && ShownOnScreen(window);
  });
}

bool ClientToScreen(WindowHandle handle, Point &point)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    const Point o = ClientOrigin(window);
    point.x += o.x;
    point.y += o.y;
    return true;
  });
}

bool ScreenToClient(WindowHandle handle, Point &point)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    const Point o = ClientOrigin(window);
    point.x -= o.x;
    point.y -= o.y;
    return true;
  });
}

// Goes through the window's procedure, so a window can act on its new text; DefWindowProc does the
// storing and returns the 1 that becomes true here.
bool SetWindowText(WindowHandle window, const char *text)
{
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<intptr_t>(text ? text : "")) != 0;
}

int GetWindowText(WindowHandle window, char *buffer, int size)
{
  if (!buffer || size <= 0)
    return 0;
  // Emptied first, so the caller has a valid string even if the window is gone or its procedure
  // ignores WM_GETTEXT.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<uintptr_t>(size), reinterpret_cast<intptr_t>(buffer)));
}

// Returns once the procedure has run on the GUI thread, overtaking messages still in the queue. A
// handle that names no window gives 0.
intptr_t SendMessage(WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return OnGui([&]() -> intptr_t {
    return CallProc(Lookup(handle), message, wParam, lParam);
  });
}

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  // The record is only read on the GUI thread; a window gone by then drops the message.
  return PostToGuiQueue(WindowMessage{window, message, wParam, lParam});
}

intptr_t DefWindowProc(WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return OnGui([&]() -> intptr_t {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return 0;
    switch (message) {
    case WM_SETTEXT:
      CopyText(window->text, reinterpret_cast<const char *>(lParam));
      if (IsTopLevel(window))
        ScreenChanged();
      return 1;
    case WM_GETTEXT: {
      char *buffer = reinterpret_cast<char *>(lParam);
      if (!buffer || wParam == 0)
        return 0;
      size_t length = std::strlen(window->text);
      // The size includes the ending zero: "Hello" with size 5 becomes "Hell" and returns 4.
      if (length > wParam - 1)
        length = wParam - 1;
      std::memcpy(buffer, window->text, length);
      buffer[length] = '\0';
      return static_cast<intptr_t>(length);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<intptr_t>(std::strlen(window->text));
    // A window that wants to stay open or ask first has to handle WM_CLOSE itself and not pass it
    // on.
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_PAINT:
      // Without this a window that leaves WM_PAINT to the default would stay invalid and be
      // painted endlessly.
      ValidateRect(handle, nullptr);
      return 0;
    default:
      return 0;
    }
  });
}

// Serves calls, then messages, then the quit, then painting, so messages already queued are
// delivered before WM_QUIT, but pending paints are not. Messages for dead windows are skipped;
// those without a window are returned. False means WM_QUIT.
bool GetMessage(WindowMessage &message)
{
  for (;;) {
    ServeGuiCalls();
    if (TakeFromGuiQueue(message)) {
      if (!message.window || Lookup(message.window))
        return true;
      continue;
    }
    if (quitPending) {
      quitPending = false;
      message = WindowMessage{nullptr, WM_QUIT, static_cast<uintptr_t>(quitCode), 0};
      return false;
    }
    PlatformWindow *target = nullptr;
    for (PlatformWindow &w : windows)
      if (w.alive && w.invalid && w.bar < 0 && ShownOnScreen(&w) && (!target || w.order < target->order))
        target = &w;
    if (target) {
      message = WindowMessage{HandleOf(target), WM_PAINT, 0, 0};
      return true;
    }
    // Blocks until Qt has an event. Work that arrives by other means must therefore wake the
    // thread, as PostQuitMessage and InvalidateRect do with WakeGuiThread.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

bool TranslateMessage(const WindowMessage &) { return false; }

intptr_t DispatchMessage(const WindowMessage &message)
{
  if (!message.window)
    return 0;
  return SendMessage(message.window, message.message, message.wParam, message.lParam);
}

void PostQuitMessage(int exitCode)
{
  OnGui([&] {
    quitPending = true;
    quitSeen = true;
    quitCode = exitCode;
  });
  WakeGuiThread();
}

WindowHandle GetActiveWindow()
{
  return OnGui([&]() -> WindowHandle { return HandleOf(activeWindow); });
}

// A null handle is allowed and leaves no window active. The order is not changed, so this does not
// bring a window to the front. Null is returned both on refusal and when no window was active
// before.
WindowHandle SetActiveWindow(WindowHandle handle)
{
  return OnGui([&]() -> WindowHandle {
    PlatformWindow *window = Lookup(handle);
    PlatformWindow *previous = activeWindow;
    if (handle && (!window || !IsTopLevel(window)))
      return nullptr;
    Activate(window);
    return HandleOf(previous);
  });
}

WindowHandle GetFocus()
{
  return OnGui([&]() -> WindowHandle { return HandleOf(focusWindow); });
}

bool ShowDoneButton(WindowHandle handle, bool shown)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    window->doneButton = shown;
    ScreenChanged();
    return true;
  });
}

WindowHandle FindWindow(const char *className, const char *title)
{
  return OnGui([&]() -> WindowHandle {
    for (PlatformWindow &w : windows)
      if (w.alive && IsTopLevel(&w) && className && std::strcmp(w.windowClass->name, className) == 0 &&
          (!title || std::strcmp(w.text, title) == 0))
        return HandleOf(&w);
    if (className && title && FindOtherCopy(className, title))
      return OtherCopyStandIn();
    return nullptr;
  });
}

bool SetForegroundWindow(WindowHandle window)
{
  // The lowest bit asks to raise the owned windows too; they come along anyway.
  const WindowHandle named = ParamHandle(HandleParam(window) & ~intptr_t{1});
  return OnGui([&]() -> bool {
    if (named && named == OtherCopyStandIn())
      return RaiseOtherCopy();
    PlatformWindow *w = Lookup(named);
    if (!w || !IsTopLevel(w))
      return false;
    w->order = nextOrder++;
    RaiseDesktopWindow();
    if (modalDepth == 0)
      Activate(w);
    InvalidateAllShown();
    return true;
  });
}

bool InvalidateRect(WindowHandle handle, const Rect *rect, bool erase)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    const Rect client = ClientRectOf(window);
    // The area is clipped to the client area; if nothing is left, the call succeeds without
    // marking anything.
    const Rect area = rect ? Intersect(*rect, client) : client;
    if (RectIsEmpty(area))
      return true;
    // A single rectangle is kept, so two far corners grow into one: 0, 0, 10, 10 with 50, 50, 60,
    // 60 becomes 0, 0, 60, 60.
    window->invalidRect = window->invalid ? Union(window->invalidRect, area) : area;
    window->invalid = true;
    window->erase = window->erase || erase;
    WakeGuiThread();
    return true;
  });
}

bool ValidateRect(WindowHandle handle, const Rect *rect)
{
  // A null rect validates everything. With 0, 0, 60, 60 invalid, validating 0, 0, 60, 30 changes
  // nothing, and the whole area is painted again.
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    // One rectangle is kept: validating part of it keeps the rest whole only
    // when the part covers it.
    if (!rect || (rect->left <= window->invalidRect.left && rect->top <= window->invalidRect.top &&
                  rect->right >= window->invalidRect.right && rect->bottom >= window->invalidRect.bottom)) {
      window->invalid = false;
      window->erase = false;
    }
    return true;
  });
}

bool UpdateWindow(WindowHandle handle)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    if (!window)
      return false;
    // Paints at once, ahead of queued messages. A hidden window is skipped but stays invalid, so
    // it is painted when it shows.
    if (window->invalid && ShownOnScreen(window))
      CallProc(window, WM_PAINT, 0, 0);
    return true;
  });
}
