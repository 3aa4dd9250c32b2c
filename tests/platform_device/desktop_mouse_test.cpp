// The desktop's mouse as the host hands it over: which buttons are the
// stylus, which the other buttons and which Ctrl+click, on the fake host.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/desktop_messages.h"
#include "platform/device/mouse.h"
#include "platform/device/windows.h"
#include "platform/window.h"
#include "tests/platform_device/fake_host.h"

namespace {

using device::MouseButton;
using device::MouseEvent;

struct Got {
  uint32_t message;
  uintptr_t wParam;
};
std::vector<Got> got;

// Keeps the button and move messages in the order they arrive and still hands them to
// DefWindowProc, as it does the others.
intptr_t MouseProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_LBUTTONUP:
  case WM_MOUSEMOVE:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONUP:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONUP:
    got.push_back(Got{message, wParam});
    break;
  default:
    break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class DesktopMouse : public DeviceTest {
protected:
  void SetUp() override
  {
    DeviceTest::SetUp();
    got.clear();
    // CS_DBLCLKS asks for double clicks; without it the second press would come as a plain
    // WM_LBUTTONDOWN and the double click row would fail.
    ASSERT_TRUE(RegisterWindowClass(WindowClass{"Mouse", CS_DBLCLKS, MouseProc, 0, NoBackground}));
    CreateWindow("Mouse", "", WS_VISIBLE, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, 0);
    PumpAll();
  }
};

TEST_F(DesktopMouse, TheLeftButtonIsTheStylusUnlessCtrlIsHeldAndTheOthersAreTheirOwn)
{
  struct Step {
    MouseEvent event;
    MouseButton button;
    // The state once the event has happened: leftHeld is true at a left press and false at its
    // release. control is given afresh with every step, so a row can let go of Ctrl midway.
    bool leftHeld, control;
  };
  struct Case {
    const char *what;
    std::vector<Step> steps;
    // The messages expected, in order; an empty list means that none may arrive.
    std::vector<uint32_t> messages;
  };
  const Case cases[] = {
    {"a drag",
     {{MouseEvent::Press, MouseButton::Left, true, false},
      {MouseEvent::Move, MouseButton::None, true, false},
      {MouseEvent::Release, MouseButton::Left, false, false}},
     {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}},
    {"a move without the button", {{MouseEvent::Move, MouseButton::None, false, false}}, {}},
    {"a double click",
     {{MouseEvent::Press, MouseButton::Left, true, false},
      {MouseEvent::Release, MouseButton::Left, false, false},
      {MouseEvent::DoubleClick, MouseButton::Left, true, false},
      {MouseEvent::Release, MouseButton::Left, false, false}},
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
    {"Ctrl+click, its moves not passed on, let go of Ctrl first",
     {{MouseEvent::Press, MouseButton::Left, true, true},
      {MouseEvent::Move, MouseButton::None, true, true},
      {MouseEvent::Release, MouseButton::Left, false, false}},
     {WM_LBUTTONDOWN, WM_LBUTTONUP}},
    {"the right button, Ctrl or not, with its moves",
     {{MouseEvent::Press, MouseButton::Right, false, true},
      {MouseEvent::Move, MouseButton::None, false, false},
      {MouseEvent::Release, MouseButton::Right, false, false}},
     {WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP}},
    {"a double click of the middle button is a press",
     {{MouseEvent::DoubleClick, MouseButton::Middle, false, false},
      {MouseEvent::Release, MouseButton::Middle, false, false}},
     {WM_MBUTTONDOWN, WM_MBUTTONUP}},
    {"another button",
     {{MouseEvent::Press, MouseButton::Other, false, false},
      {MouseEvent::Release, MouseButton::Other, false, false}},
     {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    got.clear();
    // The steps of a row go in without a pump between them, at one fixed point, so the row also
    // shows that their order survives until the pump.
    for (const Step &s : c.steps)
      device::MouseInput(s.event, s.button, s.leftHeld, s.control, 40, 100);
    PumpAll();
    std::vector<uint32_t> messages;
    // Only the kinds are compared; the wParam of a Ctrl+click has its own test below.
    for (const Got &g : got)
      messages.push_back(g.message);
    EXPECT_EQ(messages, c.messages);
  }
}

TEST_F(DesktopMouse, ACtrlClickCarriesCtrl)
{
  // Ctrl is down at the press and already up at the release, yet both messages have to carry
  // MK_CONTROL: the click stays a Ctrl+click until the button is lifted.
  device::MouseInput(MouseEvent::Press, MouseButton::Left, true, true, 40, 100);
  device::MouseInput(MouseEvent::Release, MouseButton::Left, false, false, 40, 100);
  PumpAll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].wParam, MK_LBUTTON | MK_CONTROL);
  // MK_LBUTTON is gone here because the button is no longer down when its release is reported.
  EXPECT_EQ(got[1].wParam, MK_CONTROL);
}

} // namespace
