#include "platform/device/input.h"

#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/key_commands.h"
#include "platform/device/menu_bar.h"
#include "platform/device/pointer.h"
#include "platform/device/state.h"
#include "platform/device/window_table.h"
#include "platform/message_box.h"

namespace device {

namespace {
WindowTable &Table() { return TheDevice().windows; }
} // namespace

void DesktopApplicationActive(bool active)
{
  WindowTable &t = Table();
  if (!active && !t.desktopInactive) {
    // Another program has the desktop: the window in front is inactive.
    t.desktopInactive = true;
    t.activeBeforeDesktopLeft = t.activeWindow;
    Activate(nullptr);
  } else if (active && t.desktopInactive) {
    t.desktopInactive = false;
    PlatformWindow *back = t.activeBeforeDesktopLeft;
    t.activeBeforeDesktopLeft = nullptr;
    Activate(Alive(back) && back->visible && back == FrontWindow() ? back : FrontWindow());
  }
}

void StylusInput(Stylus kind, int x, int y)
{
  WindowTable &t = Table();
  if (t.modalDepth > 0)
    return;
  PlatformWindow *bar = device::ShownMenuBar();
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    t.captureWindow = nullptr;
    if (y < NavigationBarHeight) {
      t.capture = Capture::Navigation;
    } else if (bar && y >= MenuBarTop) {
      t.capture = Capture::Bar;
      t.captureWindow = bar;
      device::MenuBarStylus(bar, kind, x);
    } else if (PlatformWindow *target = WindowAt(x, y)) {
      t.capture = Capture::Window;
      t.captureWindow = target;
      const Point o = ClientOrigin(target);
      const bool doubleTap = kind == Stylus::DoubleDown && target->windowClass &&
                             (target->windowClass->style & CS_DBLCLKS);
      PostInput(target, doubleTap ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0, MakePointLParam(x - o.x, y - o.y));
    } else {
      t.capture = Capture::None;
    }
    return;
  }
  if (t.capture == Capture::Window && Alive(t.captureWindow)) {
    const Point o = ClientOrigin(t.captureWindow);
    PostInput(t.captureWindow, kind == Stylus::Move ? WM_MOUSEMOVE : WM_LBUTTONUP, kind == Stylus::Move ? 1 : 0,
              MakePointLParam(x - o.x, y - o.y));
  } else if (t.capture == Capture::Bar && Alive(t.captureWindow)) {
    device::MenuBarStylus(t.captureWindow, kind, x);
  } else if (t.capture == Capture::Navigation && kind == Stylus::Up && y < NavigationBarHeight &&
             x >= ScreenWidth - NavigationBarHeight) {
    PlatformWindow *front = FrontWindow();
    if (front && front->doneButton) {
      PostInput(front, WM_COMMAND, MakeCommandWParam(IDOK, 0), 0);
    } else if (front) {
      Host().MinimizeDesktopWindow();
      PostInput(front, WM_SIZE, SIZE_MINIMIZED, 0);
    }
  }
  if (kind == Stylus::Up) {
    t.capture = Capture::None;
    t.captureWindow = nullptr;
  }
}

void KeyInput(uint32_t key)
{
  WindowTable &t = Table();
  if (t.modalDepth > 0)
    return;
  if (key == KeyF1) {
    PlatformWindow *target = Alive(t.activeWindow) ? t.activeWindow : FrontWindow();
    PostInput(target, WM_HELP, 0, 0);
    return;
  }
  PostInput(t.focusWindow, WM_KEYDOWN, key, 1);
}

void DesktopFocusChanged(bool focused)
{
  // The device's activation stays; only the focus messages tell the window.
  if (Alive(Table().focusWindow))
    PostInput(Table().focusWindow, focused ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}

void DesktopCloseRequested() { PostInput(FirstTopLevel(), WM_CLOSE, 0, 0); }

void TimerFired(DeviceTimer timer)
{
  switch (timer) {
  case DeviceTimer::Hold:
    FireHold();
    break;
  case DeviceTimer::WheelBurst:
    PostWheelBurst();
    break;
  }
}

bool DesktopKeyInput(uint32_t modifiers, uint32_t vk)
{
  bool isShortcut = false;
  if (PressMenuBarShortcut(modifiers, vk, isShortcut))
    return true;
  // A shortcut whose entry is not there does nothing, so Alt+Left never
  // becomes the handheld's Left; only Escape goes on to the window in front.
  if (isShortcut && vk != VK_ESCAPE)
    return true;
  if (!isShortcut && PressKeyCommand(modifiers, vk))
    return true;
  switch (vk) {
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN:
  case VK_RETURN:
  case KeyF1:
    KeyInput(vk);
    return true;
  case VK_ESCAPE:
    KeyInput(vk | static_cast<uint32_t>(DesktopKeyFlag));
    return true;
  default:
    return false;
  }
}

} // namespace device
