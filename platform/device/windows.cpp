/*
 * Carries out the window calls and the message loop on the shared window table. Handles become
 * records through Lookup, so one kept too long finds nothing. Window procedures run inside these
 * calls and may call back in or destroy windows, which is why state is often written before a
 * procedure is called and Alive asked after it. Posted messages come out of the queue in
 * GetMessage or PumpStep, and both turn to painting only once the queue is empty. While modalDepth
 * is above 0, showing, raising or destroying a window activates no other.
 */
#include "platform/device/windows.h"

#include <algorithm>
#include <cstring>

#include "platform/device/contexts.h"
#include "platform/device/menu_bar.h"
#include "platform/device/screen.h"
#include "platform/device/window_table.h"
#include "platform/gui_calls.h"
#include "platform/message_queue.h"

namespace device {

namespace {

WindowTable &Table() { return TheDevice().windows; }

void CopyText(char *to, const char *from)
{
  // Null counts as empty text, and longer text is cut to 511 characters; the target must have room
  // for MaxWindowText + 1 bytes.
  size_t length = from ? std::strlen(from) : 0;
  if (length > MaxWindowText)
    length = MaxWindowText;
  if (length)
    std::memcpy(to, from, length);
  to[length] = '\0';
}

Rect Union(const Rect &a, const Rect &b)
{
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool Dispatch(const WindowMessage &message)
{
  // A message whose window is gone is dropped, but still counts as a step done.
  if (PlatformWindow *w = Lookup(message.window))
    CallProc(w, message.message, message.wParam, message.lParam);
  return true;
}

} // namespace

bool PumpStep()
{
  // One call does at most one kind of work: waiting calls first, then one message, then one paint.
  // False means that there was nothing to do, so the caller may wait.
  if (ServeGuiCalls())
    return true;
  WindowMessage message;
  if (TakeFromGuiQueue(message))
    return Dispatch(message);
  if (PlatformWindow *target = NextToPaint()) {
    CallProc(target, WM_PAINT, 0, 0);
    return true;
  }
  return false;
}

bool QuitSeen(int *exitCode)
{
  // The code is written even when no quit was seen, so the result has to be checked first.
  if (exitCode)
    *exitCode = Table().quitCode;
  return Table().quitSeen;
}

PlatformWindow *BeginModal()
{
  // A box or chooser of the desktop is the program's own, not another
  // program taking the screen: the window in front stays active (and keeps
  // its picture); only its input waits.
  Table().modalDepth++;
  // The caller keeps this and hands it to EndModal.
  return Table().activeWindow;
}

void EndModal(PlatformWindow *previous)
{
  WindowTable &t = Table();
  t.modalDepth--;
  // Nothing to do when the same window is still active and shown, or when none was active before
  // and none is now.
  if (t.activeWindow == previous && (!previous || (Alive(previous) && previous->visible)))
    return;
  if (t.desktopInactive)
    return; // given back when the desktop comes back to the program
  // The earlier window may have been destroyed or hidden while the box was up; then the front
  // window takes its place.
  if (Alive(previous) && previous->visible)
    Activate(previous);
  else
    Activate(FrontWindow());
}

int ModalDepth() { return Table().modalDepth; }

bool RegisterWindowClass(const WindowClass &windowClass)
{
  // Refuses a missing or empty name, one of 64 characters or more (the terminator needs the last
  // byte), a missing procedure and a name already registered. The length test is what makes the
  // strcpy below fit.
  if (!windowClass.name || !*windowClass.name || std::strlen(windowClass.name) >= sizeof Table().classes[0].name ||
      !windowClass.proc || FindClass(windowClass.name))
    return false;
  for (WindowClassRecord &c : Table().classes)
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
}

WindowHandle CreateWindow(const char *className, const char *title, uint32_t style, int x, int y, int width,
                          int height, WindowHandle parent, int childId, void *data)
{
  const WindowClassRecord *windowClass = FindClass(className);
  if (!windowClass)
    return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  PlatformWindow *parentWindow = Lookup(parent);
  if (child && !parentWindow)
    return nullptr;
  PlatformWindow *w = AllocateWindow();
  if (!w)
    return nullptr;
  w->windowClass = windowClass;
  w->proc = windowClass->proc;
  w->style = style;
  // Without WS_CHILD the parent is not recorded, though WM_CREATE still gets the handle that was
  // passed.
  w->parent = child ? parentWindow : nullptr;
  w->childId = childId;
  CopyText(w->text, title);
  // Defaults fill the parent's client area, or for a top-level window everything below the
  // navigation bar: 0, 26, 240, 320.
  Rect area = child ? ClientRectOf(parentWindow) : Rect{0, NavigationBarHeight, ScreenWidth, ScreenHeight};
  // x alone decides whether left and top are defaults, and width alone decides for right and
  // bottom; CW_USEDEFAULT in y or height is not looked at. With x = 10 and a default width, the
  // window reaches from 10 to the area's right edge.
  const int left = x == CW_USEDEFAULT ? area.left : x;
  const int top = x == CW_USEDEFAULT ? area.top : y;
  const int right = width == CW_USEDEFAULT ? area.right : left + width;
  const int bottom = width == CW_USEDEFAULT ? area.bottom : top + height;
  w->rect = Rect{left, top, right, bottom};

  // This lives on the stack, so the pointer in lParam is good only during WM_CREATE.
  const CreateParameters parameters{className, title, style, parent, childId, data};
  // A result of -1 refuses the window. It is destroyed in the usual way, so its procedure still
  // gets WM_DESTROY.
  if (CallProc(w, WM_CREATE, 0, reinterpret_cast<intptr_t>(&parameters)) == -1) {
    device::DestroyWindow(HandleOf(w));
    return nullptr;
  }
  // The procedure may have destroyed its own window during WM_CREATE without returning -1.
  if (!Alive(w))
    return nullptr;
  if (!child && title && *title)
    Host().ListenForSecondStart(className, title);
  if (style & WS_VISIBLE)
    device::ShowWindow(HandleOf(w), SW_SHOW);
  return HandleOf(w);
}

bool DestroyWindow(WindowHandle handle)
{
  PlatformWindow *w = Lookup(handle);
  // The flag stops a second round when the WM_DESTROY handler calls DestroyWindow on its own
  // window; that inner call gets false.
  if (!w || w->destroying)
    return false;
  const bool topLevel = IsTopLevel(w);
  w->destroying = true;
  // Sent while the children still exist, so the handler can still reach them.
  CallProc(w, WM_DESTROY, 0, 0);
  // The handler may have led to the table being cleared, as StopDevice does; then nothing is left
  // to undo.
  if (!Alive(w))
    return true;
  for (PlatformWindow &c : Table().windows)
    if (c.alive && c.parent == w)
      device::DestroyWindow(HandleOf(&c));
  // Menu bars hang on their owner, not on a parent, so the loop over the children misses them.
  for (PlatformWindow &b : Table().windows)
    if (b.alive && b.bar >= 0 && b.owner == w)
      device::DestroyWindow(HandleOf(&b));
  if (w->bar >= 0)
    device::FreeMenuBar(w);
  device::ReleaseContextsOf(w);
  const bool wasVisible = w->visible;
  // Cleared before Activate, so that FrontWindow passes this window over and no more messages
  // reach it.
  w->alive = false;
  if (Table().captureWindow == w)
    Table().captureWindow = nullptr;
  if (Table().focusWindow == w)
    Table().focusWindow = nullptr;
  if (Table().activeWindow == w) {
    // Cleared first, so Activate sees no previous window. While a box is up, the choice of the
    // next window is left to EndModal.
    Table().activeWindow = nullptr;
    if (topLevel && Table().modalDepth == 0)
      Activate(FrontWindow());
  }
  if (wasVisible)
    InvalidateAllShown();
  return true;
}

bool IsWindow(WindowHandle handle)
{
  return Lookup(handle) != nullptr;
}

WindowHandle GetParent(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  return window ? HandleOf(window->parent) : nullptr;
}

WindowHandle GetChildWindow(WindowHandle parent, int childId)
{
  PlatformWindow *parentWindow = Lookup(parent);
  // Looks at direct children only; when two share an id, the lower slot wins.
  for (PlatformWindow &w : Table().windows)
    if (parentWindow && w.alive && w.parent == parentWindow && w.childId == childId)
      return HandleOf(&w);
  return nullptr;
}

int GetChildId(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  return window ? window->childId : 0;
}

bool GetClientRect(WindowHandle handle, Rect &rect)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  rect = ClientRectOf(window);
  return true;
}

bool GetWindowRect(WindowHandle handle, Rect &rect)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  rect = WindowOnScreen(window);
  return true;
}

bool MoveWindow(WindowHandle handle, int x, int y, int width, int height, bool repaint)
{
  PlatformWindow *window = Lookup(handle);
  if (!window || width < 0 || height < 0)
    return false;
  const Rect next{x, y, x + width, y + height};
  const Rect before = window->rect;
  // Stored before WM_SIZE goes out, so a handler that asks for the client area gets the new one.
  window->rect = next;
  if (before.left != next.left || before.top != next.top || before.right != next.right ||
      before.bottom != next.bottom) {
    const Rect client = ClientRectOf(window);
    // Goes out for a move without a change of size too; lParam carries the client size, without
    // the border.
    CallProc(window, WM_SIZE, SIZE_RESTORED, MakePointLParam(client.right, client.bottom));
    if (repaint)
      InvalidateAllShown();
  }
  return true;
}

bool ShowWindow(WindowHandle handle, int command)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  // The result tells whether the window was visible before, not whether the call worked.
  const bool wasVisible = window->visible;
  if (command == SW_HIDE) {
    // Hidden before Activate, or FrontWindow could pick this same window again.
    window->visible = false;
    if (wasVisible) {
      if (Table().activeWindow == window)
        Activate(FrontWindow());
      InvalidateAllShown();
    }
    return wasVisible;
  }
  // Only the host's window is minimised; the record stays as visible as it was.
  if (command == SW_MINIMIZE) {
    Host().MinimizeDesktopWindow();
    CallProc(window, WM_SIZE, SIZE_MINIMIZED, 0);
    return wasVisible;
  }
  window->visible = true;
  // Showing a window that is already visible neither raises nor activates it.
  if (!wasVisible) {
    InvalidateWhole(window, true);
    if (IsTopLevel(window)) {
      // A fresh order number puts the window in front, also when it was created before the others.
      window->order = Table().nextOrder++;
      Host().ShowDesktopWindow();
      if (Table().modalDepth == 0)
        Activate(window);
    }
    ScreenChanged();
  }
  return wasVisible;
}

bool IsWindowVisible(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  return window && ShownOnScreen(window);
}

bool ClientToScreen(WindowHandle handle, Point &point)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  const Point o = ClientOrigin(window);
  point.x += o.x;
  point.y += o.y;
  return true;
}

bool ScreenToClient(WindowHandle handle, Point &point)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  const Point o = ClientOrigin(window);
  point.x -= o.x;
  point.y -= o.y;
  return true;
}

bool SetWindowText(WindowHandle window, const char *text)
{
  // Goes through the window's procedure, so a class can handle its text itself; DefWindowProc
  // stores it in the record.
  return device::SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<intptr_t>(text ? text : "")) != 0;
}

int GetWindowText(WindowHandle window, char *buffer, int size)
{
  if (!buffer || size <= 0)
    return 0;
  // Emptied first, so the caller has a valid string even when the window is gone or its procedure
  // does not answer.
  buffer[0] = '\0';
  return static_cast<int>(
      device::SendMessage(window, WM_GETTEXT, static_cast<uintptr_t>(size), reinterpret_cast<intptr_t>(buffer)));
}

intptr_t SendMessage(WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return CallProc(Lookup(handle), message, wParam, lParam);
}

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  // The record is only read on the GUI thread; a window gone by then drops the message.
  return PostToGuiQueue(WindowMessage{window, message, wParam, lParam});
}

intptr_t DefWindowProc(WindowHandle handle, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return 0;
  switch (message) {
  case WM_SETTEXT:
    CopyText(window->text, reinterpret_cast<const char *>(lParam));
    // The navigation bar shows the front window's text, so a new title has to bring a new picture.
    if (IsTopLevel(window))
      ScreenChanged();
    return 1;
  case WM_GETTEXT: {
    char *buffer = reinterpret_cast<char *>(lParam);
    if (!buffer || wParam == 0)
      return 0;
    size_t length = std::strlen(window->text);
    // wParam is the buffer's size with the terminator: with 4, "Hello" becomes "Hel" and the
    // result is 3.
    if (length > wParam - 1)
      length = wParam - 1;
    std::memcpy(buffer, window->text, length);
    buffer[length] = '\0';
    return static_cast<intptr_t>(length);
  }
  case WM_GETTEXTLENGTH:
    return static_cast<intptr_t>(std::strlen(window->text));
  case WM_CLOSE:
    device::DestroyWindow(handle);
    return 0;
  case WM_PAINT:
    // Without this a window that ignores WM_PAINT would stay invalid, and NextToPaint would find
    // it again and again.
    device::ValidateRect(handle, nullptr);
    return 0;
  default:
    return 0;
  }
}

bool GetMessage(WindowMessage &message)
{
  for (;;) {
    ServeGuiCalls();
    if (TakeFromGuiQueue(message)) {
      // Messages without a window are handed on; those for a window that has gone are skipped.
      if (!message.window || Lookup(message.window))
        return true;
      continue;
    }
    // The quit comes only after the queue is empty, so messages posted before it are still
    // delivered. Clearing the flag reports it once, while quitSeen stays set for QuitSeen.
    if (Table().quitPending) {
      Table().quitPending = false;
      message = WindowMessage{nullptr, WM_QUIT, static_cast<uintptr_t>(Table().quitCode), 0};
      return false;
    }
    // Nothing is taken off here: the window stays invalid, and gets WM_PAINT again, until
    // something validates it.
    if (PlatformWindow *target = NextToPaint()) {
      message = WindowMessage{HandleOf(target), WM_PAINT, 0, 0};
      return true;
    }
    Host().WaitForEvents();
  }
}

intptr_t DispatchMessage(const WindowMessage &message)
{
  if (!message.window)
    return 0;
  return device::SendMessage(message.window, message.message, message.wParam, message.lParam);
}

void PostQuitMessage(int exitCode)
{
  Table().quitPending = true;
  Table().quitSeen = true;
  Table().quitCode = exitCode;
  // GetMessage may be waiting for events and has to look at the flag.
  WakeGuiThread();
}

WindowHandle GetActiveWindow()
{
  return HandleOf(Table().activeWindow);
}

WindowHandle SetActiveWindow(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  PlatformWindow *previous = Table().activeWindow;
  // A null handle is allowed and leaves no window active, but a handle that names nothing, a child
  // or a menu bar is refused. Null also comes back when no window was active before.
  if (handle && (!window || !IsTopLevel(window)))
    return nullptr;
  Activate(window);
  return HandleOf(previous);
}

WindowHandle GetFocus()
{
  return HandleOf(Table().focusWindow);
}

bool ShowDoneButton(WindowHandle handle, bool shown)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  window->doneButton = shown;
  ScreenChanged();
  return true;
}

WindowHandle FindWindow(const char *className, const char *title)
{
  // IsTopLevel has to come before the class name is read, since a menu bar has no class record.
  for (PlatformWindow &w : Table().windows)
    if (w.alive && IsTopLevel(&w) && className && std::strcmp(w.windowClass->name, className) == 0 &&
        (!title || std::strcmp(w.text, title) == 0))
      return HandleOf(&w);
  // With no window of its own found, the host is asked for another copy; that needs both names.
  if (className && title && Host().FindOtherCopy(className, title))
    return ReservedHandle();
  return nullptr;
}

bool SetForegroundWindow(WindowHandle window)
{
  // The lowest bit asks to raise the owned windows too; they come along anyway.
  const WindowHandle named = ParamHandle(HandleParam(window) & ~intptr_t{1});
  // Tested before Lookup, which finds nothing for this handle: it is 512, and (512 >> 1) & 255
  // gives slot field 0.
  if (named && named == ReservedHandle())
    return Host().RaiseOtherCopy();
  PlatformWindow *w = Lookup(named);
  if (!w || !IsTopLevel(w))
    return false;
  w->order = Table().nextOrder++;
  Host().RaiseDesktopWindow();
  if (Table().modalDepth == 0)
    Activate(w);
  InvalidateAllShown();
  return true;
}

bool InvalidateRect(WindowHandle handle, const Rect *rect, bool erase)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  const Rect client = ClientRectOf(window);
  // Cut to the client area; a part wholly outside it counts as success and marks nothing.
  const Rect area = rect ? IntersectRects(*rect, client) : client;
  if (RectIsEmpty(area))
    return true;
  // The union is the box round both parts: 0, 0, 10, 10 and 50, 50, 60, 60 become 0, 0, 60, 60, so
  // more may be painted than was asked for.
  window->invalidRect = window->invalid ? Union(window->invalidRect, area) : area;
  window->invalid = true;
  window->erase = window->erase || erase;
  WakeGuiThread();
  return true;
}

bool ValidateRect(WindowHandle handle, const Rect *rect)
{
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
}

bool UpdateWindow(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  // Paints at once, ahead of the messages still queued; a hidden window keeps its invalid part
  // until it is shown.
  if (window->invalid && ShownOnScreen(window))
    CallProc(window, WM_PAINT, 0, 0);
  return true;
}

} // namespace device
