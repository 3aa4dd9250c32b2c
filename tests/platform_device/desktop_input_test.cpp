// The desktop's input beyond the stylus on the fake host: wheel bursts, the
// other buttons, the keyboard's keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/desktop_messages.h"
#include "platform/device/dialogs.h"
#include "platform/device/input.h"
#include "platform/device/pointer.h"
#include "platform/device/windows.h"
#include "platform/window.h"
#include "tests/platform_device/fake_host.h"

namespace {

// One recorded message with its parameters still packed, so that a test can unpack the ones it
// cares about.
struct Got {
  WindowHandle window;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};
std::vector<Got> got;

intptr_t RecordingProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  // Just the input messages are recorded; the rest, such as painting, would upset the counts the
  // tests compare. All of them still reach DefWindowProc.
  if (message == WM_MOUSEWHEEL || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP ||
      message == WM_MOUSEMOVE || message == WM_MBUTTONDOWN || message == WM_KEYDOWN)
    got.push_back(Got{window, message, wParam, lParam});
  return DefWindowProc(window, message, wParam, lParam);
}

class DesktopInput : public DeviceTest {
protected:
  void SetUp() override
  {
    DeviceTest::SetUp();
    got.clear();
    ASSERT_TRUE(RegisterWindowClass(WindowClass{"Pointer", 0, RecordingProc, 0, NoBackground}));
    window = CreateWindow("Pointer", "", WS_VISIBLE, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, 0);
    // Lets the messages from creating the window run out before a test sends its input.
    PumpAll();
  }
  WindowHandle window{};
};

TEST_F(DesktopInput, WheelTurnsAddUpToABurstPostedOnceTheWheelIsStill)
{
  // A notch is 120, so 60 is half of one. The second 60 completes it and starts the timer, and 240
  // adds two more: 360 / 120 = 3 notches in one message.
  device::WheelInput(50, 100, 60);
  EXPECT_EQ(host.wheelTimerMs, 0) << "half a notch waits for more";
  device::WheelInput(50, 100, 60);
  device::WheelInput(50, 100, 240);
  EXPECT_EQ(host.wheelTimerMs, device::WheelBurstMs);
  PumpAll();
  EXPECT_TRUE(got.empty()) << "nothing before the wheel is still";
  // The fake host does not run timers, so this call stands for the wheel having been still for
  // WheelBurstMs.
  device::TimerFired(DeviceTimer::WheelBurst);
  PumpAll();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_MOUSEWHEEL);
  EXPECT_EQ(WheelNotches(got[0].wParam), 3);
  EXPECT_EQ(LParamY(got[0].lParam), 100 - 26) << "client coordinates";
  // Turned back, the burst so far is posted at once and the next begins.
  got.clear();
  device::WheelInput(50, 100, 120);
  // The change of sign posts the one notch gathered so far. The two notches back begin a new
  // burst, which is why just one message is there after pumping.
  device::WheelInput(50, 100, -240);
  PumpAll();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(WheelNotches(got[0].wParam), 1);
  // Posts the open burst without waiting for the timer, and stops the timer as well.
  device::EndWheelBurst();
  PumpAll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(WheelNotches(got[1].wParam), -2);
  EXPECT_EQ(host.wheelTimerMs, 0);
  // Over the navigation bar the wheel turns nothing.
  got.clear();
  // y = 10 is above 26, where the window begins. EndWheelBurst follows to show that nothing was
  // held back either.
  device::WheelInput(50, 10, 120);
  device::EndWheelBurst();
  PumpAll();
  EXPECT_TRUE(got.empty());
}

TEST_F(DesktopInput, TheRightButtonKeepsTheWindowItWentDownOnAndTheOtherButtonWaits)
{
  device::OtherButtonInput(device::PointerButton::Right, device::Stylus::Down, 10, 100);
  device::OtherButtonInput(device::PointerButton::Middle, device::Stylus::Down, 20, 100);
  // Above the window's top edge, so the client y is 10 - 26 = -16 and must be read as a signed
  // number.
  device::OtherButtonInput(device::PointerButton::Right, device::Stylus::Move, 30, 10);
  device::OtherButtonInput(device::PointerButton::Right, device::Stylus::Up, 30, 10);
  PumpAll();
  ASSERT_EQ(got.size(), 3u) << "the middle button is not passed on while the right one is held";
  EXPECT_EQ(got[0].message, WM_RBUTTONDOWN);
  EXPECT_EQ(got[0].wParam, MK_RBUTTON);
  EXPECT_EQ(got[1].message, WM_MOUSEMOVE);
  EXPECT_EQ(LParamY(got[1].lParam), 10 - 26) << "outside its client area, still its own";
  EXPECT_EQ(got[2].message, WM_RBUTTONUP);
  // Released with the lift; a button that stayed held would keep the others waiting.
  EXPECT_EQ(device::OtherButtonHeld(), 0u);
  for (const Got &g : got)
    EXPECT_EQ(g.window, window);
}

TEST_F(DesktopInput, TheHandheldsKeysGoToTheWindowInFrontAndOthersAreLeft)
{
  struct Case {
    uint32_t modifiers, vk;
    bool taken;
    uintptr_t delivered; // the WM_KEYDOWN's wParam, 0: none
  };
  // Escape is delivered with DesktopKeyFlag added, the arrow key as it is. The letter is refused
  // with and without Control, and a refused key must post nothing.
  const Case cases[] = {
    {0, VK_LEFT, true, VK_LEFT},
    {0, VK_ESCAPE, true, VK_ESCAPE | device::DesktopKeyFlag},
    {0, 'A', false, 0},
    {MOD_CONTROL, 'A', false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.vk);
    got.clear();
    // The result tells the caller whether the key was used up here; false leaves it to be handled
    // elsewhere.
    EXPECT_EQ(device::DesktopKeyInput(c.modifiers, c.vk), c.taken);
    PumpAll();
    if (c.delivered) {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].message, static_cast<uint32_t>(WM_KEYDOWN));
      EXPECT_EQ(got[0].wParam, c.delivered);
      EXPECT_EQ(got[0].window, window);
    } else {
      EXPECT_TRUE(got.empty());
    }
  }
}

} // namespace
