// What the desktop window shows, composed by the device on the fake host:
// the navigation bar over the device screen, the device screen untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/screen.h"
#include "platform/device/shown_screen.h"
#include "platform/device/windows.h"
#include "platform/window.h"
#include "tests/platform_device/fake_host.h"

namespace {

intptr_t PlainProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return DefWindowProc(window, message, wParam, lParam);
}

class ShownScreen : public DeviceTest {};

TEST_F(ShownScreen, TheNavigationBarShowsTheFrontWindowsTitleOverTheScreenWithoutDrawingIntoIt)
{
  ASSERT_TRUE(RegisterWindowClass(WindowClass{"Plain", 0, PlainProc, 0, NoBackground}));
  const std::string longTitle(40, 'T'); // 240 pixels of the fake's text: wider than its place
  for (const std::string &title : {std::string("Hi"), longTitle}) {
    SCOPED_TRACE(title);
    host.unfitTexts.clear();
    const WindowHandle window = CreateWindow("Plain", title.c_str(), WS_VISIBLE, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                                             nullptr, 0);
    // Read before composing, so the last comparison of this pixel would catch a bar drawn into the
    // device screen itself instead of into the composed copy.
    const uint32_t under = device::ScreenPixel(100, 20);
    const uint32_t *shown = device::ComposeShownScreen();
    // The composed picture is stored row after row, so At(25, 1) reads element 1 * ScreenWidth +
    // 25.
    const auto At = [shown](int x, int y) { return shown[y * device::ScreenWidth + x]; };
    EXPECT_EQ(At(100, 20), device::ScreenColour(0x007C2C14)) << "the bar's blue";
    EXPECT_EQ(At(5, 6), device::ScreenColour(FakeHost::IconColour)) << "the program's icon at the left";
    EXPECT_EQ(At(25, 1), device::ScreenColour(0x00FFFFFF)) << "the title, from column 24";
    EXPECT_EQ(At(100, 200), device::ScreenPixel(100, 200)) << "below the bar, the screen itself";
    EXPECT_EQ(device::ScreenPixel(100, 20), under) << "the device screen is not drawn on";
    // At 6 pixels a character, "Hi" takes 12 pixels and fits, so the list must stay empty; the 40
    // characters need 240 and must leave an entry. Clearing the list at the top of each pass keeps
    // one title's result out of the other's.
    EXPECT_EQ(host.unfitTexts.empty(), title.size() < 30u);
    // Leaves the next pass with its own window in front, and so its own title in the bar.
    DestroyWindow(window);
  }
}

} // namespace
