// The device names the desktop's keys by Qt's numbers, so the desktop window
// hands Qt's key codes on as they are.
#include <gtest/gtest.h>

#include <Qt>

#include "platform/device/desktop_keys.h"

namespace {

namespace key = device::desktop_key;

TEST(QtKeyCodes, AreTheDevicesNumbersOfTheDesktopKeys)
{
  struct Case {
    int qt, device;
  } cases[] = {
    {Qt::Key_Escape, key::Escape}, {Qt::Key_Tab, key::Tab}, {Qt::Key_Backtab, key::Backtab},
    {Qt::Key_Backspace, key::Backspace}, {Qt::Key_Return, key::Return}, {Qt::Key_Enter, key::Enter},
    {Qt::Key_Delete, key::Delete}, {Qt::Key_Home, key::Home}, {Qt::Key_End, key::End},
    {Qt::Key_Left, key::Left}, {Qt::Key_Up, key::Up}, {Qt::Key_Right, key::Right},
    {Qt::Key_Down, key::Down}, {Qt::Key_PageUp, key::PageUp}, {Qt::Key_PageDown, key::PageDown},
    {Qt::Key_F1, key::F1}, {Qt::Key_F12, key::F12},
    // Letters, digits and signs by their Latin-1 codes.
    {Qt::Key_A, 'A'}, {Qt::Key_C, 'C'}, {Qt::Key_Q, 'Q'}, {Qt::Key_V, 'V'}, {Qt::Key_X, 'X'}, {Qt::Key_Z, 'Z'},
    {Qt::Key_0, '0'}, {Qt::Key_9, '9'}, {Qt::Key_Plus, '+'}, {Qt::Key_Equal, '='}, {Qt::Key_Minus, '-'},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.qt, c.device) << std::hex << c.device;
  EXPECT_EQ(Qt::Key_F12 - Qt::Key_F1, 11);
}

} // namespace
