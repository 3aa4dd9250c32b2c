// The desktop keyboard on the emulated screen (desktop_keys.cpp): the
// handheld's keys (the arrows as its cursor keys, Enter, F1 for help), the
// program's shortcuts for its bar commands, and the desktop window's own keys
// (zoom, quit).
#pragma once

#include <cstdint>

namespace device {

// The desktop's keys by the numbers Qt gives them, so that the Qt host hands
// its key codes on as they are (another host gives the same numbers): a
// letter, digit or sign by its Latin-1 code (letters upper case), the others
// these.
namespace desktop_key {
constexpr int Escape = 0x01000000;
constexpr int Tab = 0x01000001;
constexpr int Backtab = 0x01000002;
constexpr int Backspace = 0x01000003;
constexpr int Return = 0x01000004;
constexpr int Enter = 0x01000005;
constexpr int Delete = 0x01000007;
constexpr int Home = 0x01000010;
constexpr int End = 0x01000011;
constexpr int Left = 0x01000012;
constexpr int Up = 0x01000013;
constexpr int Right = 0x01000014;
constexpr int Down = 0x01000015;
constexpr int PageUp = 0x01000016;
constexpr int PageDown = 0x01000017;
constexpr int F1 = 0x01000030;
constexpr int F12 = 0x0100003B;
} // namespace desktop_key

// What a key pressed on the desktop window asks of the window itself.
enum class WindowKeyAction { None, Handled, ZoomIn, ZoomOut, ZoomToFit };
// Handles the handheld's keys and the program's shortcuts (MOD_* held); the
// window's own keys (zoom) come back for the window to carry out. None: the
// key means nothing to the screen.
WindowKeyAction DesktopKeyPressed(int key, uint32_t modifiers);

} // namespace device
