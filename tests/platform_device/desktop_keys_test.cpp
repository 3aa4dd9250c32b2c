// The desktop keyboard by the host's key codes: the desktop window's own
// keys, the handheld's keys, and the keys a dialog takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/device/desktop_keys.h"
#include "platform/device/dialog_keys.h"
#include "platform/device/dialogs.h"
#include "platform/device/windows.h"
#include "platform/menu_bar.h"
#include "platform/window.h"
#include "tests/platform_device/fake_host.h"

namespace {

namespace key = device::desktop_key;
using device::WindowKeyAction;

struct Got {
  uint32_t message;
  uintptr_t wParam;
};
std::vector<Got> got;

// Keeps the kinds of message the tests ask about and drops the rest, so that others arriving in
// the same pump, such as paints, do not disturb the count of one checked below.
intptr_t KeysProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message == WM_KEYDOWN || message == WM_CLOSE || message == WM_HELP)
    got.push_back(Got{message, wParam});
  if (message == WM_CLOSE)
    return 0; // stays: the test goes on with it
  return DefWindowProc(window, message, wParam, lParam);
}

class DesktopKeys : public DeviceTest {
protected:
  void SetUp() override
  {
    // The base class starts the device on the fake host, so it has to run before a class can be
    // registered or a window created.
    DeviceTest::SetUp();
    got.clear();
    ASSERT_TRUE(RegisterWindowClass(WindowClass{"Keys", 0, KeysProc, 0, NoBackground}));
    CreateWindow("Keys", "Keys", WS_VISIBLE, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, 0);
    // Pumped here so that what the creation of the window left waiting is dealt with before the
    // first key.
    PumpAll();
  }
};

TEST_F(DesktopKeys, EachKeyIsTheWindowsTheHandheldsOrNothing)
{
  struct Case {
    int key;
    uint32_t modifiers;
    WindowKeyAction action;
    uint32_t message; // what the window in front got, 0: nothing
    uintptr_t wParam;
  };
  const Case cases[] = {
    {'+', MOD_CONTROL, WindowKeyAction::ZoomIn, 0, 0},
    {'=', MOD_CONTROL, WindowKeyAction::ZoomIn, 0, 0},
    {'+', MOD_CONTROL | MOD_SHIFT, WindowKeyAction::ZoomIn, 0, 0}, // a shifted plus
    {'-', MOD_CONTROL, WindowKeyAction::ZoomOut, 0, 0},
    {'0', MOD_CONTROL, WindowKeyAction::ZoomToFit, 0, 0},
    {'+', MOD_CONTROL | MOD_ALT, WindowKeyAction::None, 0, 0},
    {'-', 0, WindowKeyAction::None, 0, 0},
    {'Q', MOD_CONTROL, WindowKeyAction::Handled, WM_CLOSE, 0},
    {'Q', MOD_CONTROL | MOD_SHIFT, WindowKeyAction::None, 0, 0},
    {key::Left, 0, WindowKeyAction::Handled, WM_KEYDOWN, VK_LEFT},
    {key::Down, 0, WindowKeyAction::Handled, WM_KEYDOWN, VK_DOWN},
    {key::Enter, 0, WindowKeyAction::Handled, WM_KEYDOWN, VK_RETURN},
    {key::Return, 0, WindowKeyAction::Handled, WM_KEYDOWN, VK_RETURN},
    {key::F1, 0, WindowKeyAction::Handled, WM_HELP, 0},
    {key::Escape, 0, WindowKeyAction::Handled, WM_KEYDOWN, VK_ESCAPE | device::DesktopKeyFlag},
    {key::F12, 0, WindowKeyAction::None, 0, 0}, // named, but nobody takes it
    {key::Tab, 0, WindowKeyAction::None, 0, 0}, // no key of the handheld's
    {'A', 0, WindowKeyAction::None, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    got.clear();
    // The action is the return value and is checked at once; the message is checked after the
    // pump, so that it counts whether it was sent or posted.
    EXPECT_EQ(device::DesktopKeyPressed(c.key, c.modifiers), c.action);
    PumpAll();
    if (c.message) {
      // Stops the test here when nothing came, since got[0] would then read past the end.
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].message, c.message);
      // wParam is compared for key presses only; the 0 beside WM_CLOSE and WM_HELP is not checked.
      if (c.message == WM_KEYDOWN) {
        EXPECT_EQ(got[0].wParam, c.wParam);
      }
    } else {
      EXPECT_TRUE(got.empty());
    }
  }
}

// Runs without the fixture, since DialogKeyOf is asked for its answer with no window up. A
// modifier that means nothing to a key is dropped or turns the key away: Shift+Backspace stays
// plain VK_BACK, End with Shift and Ctrl keeps Shift alone, Ctrl+Shift+A gives 'A' with
// ControlFlag, but Shift+Ctrl+Right and Ctrl+Alt+V give 0.
TEST(DialogKeys, DesktopKeysBecomeTheDialogsWithShiftAndCtrl)
{
  using device::ControlFlag;
  using device::ShiftFlag;
  struct Case {
    int key;
    uint32_t modifiers;
    // 0 stands for a key the dialog does not take.
    uintptr_t vk;
  };
  const Case cases[] = {
    {key::Tab, 0, device::VK_TAB},
    {key::Tab, MOD_CONTROL, device::VK_TAB},
    {key::Backtab, MOD_SHIFT, device::VK_TAB | ShiftFlag},
    {key::Backspace, MOD_SHIFT, device::VK_BACK},
    {key::Delete, 0, device::VK_DELETE},
    {key::Home, 0, device::VK_HOME},
    {key::Home, MOD_SHIFT, device::VK_HOME | ShiftFlag},
    {key::End, MOD_SHIFT | MOD_CONTROL, device::VK_END | ShiftFlag},
    {key::PageUp, MOD_SHIFT, device::VK_PRIOR},
    {key::PageDown, 0, device::VK_NEXT},
    // The arrows are the cursor keys; only with Shift do they select here.
    {key::Left, 0, 0},
    {key::Left, MOD_SHIFT, VK_LEFT | ShiftFlag},
    {key::Right, MOD_SHIFT, VK_RIGHT | ShiftFlag},
    {key::Right, MOD_SHIFT | MOD_CONTROL, 0},
    {key::Up, MOD_SHIFT, 0},
    {'C', MOD_CONTROL, 'C' | ControlFlag},
    {'A', MOD_CONTROL | MOD_SHIFT, 'A' | ControlFlag},
    {'V', MOD_CONTROL | MOD_ALT, 0},
    {'X', 0, 0},
    {'Z', MOD_CONTROL, 0},
    {key::Escape, 0, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(device::DialogKeyOf(c.key, c.modifiers), c.vk) << c.key << " " << c.modifiers;
}

} // namespace
