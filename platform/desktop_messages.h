// The messages of the desktop's pointer beyond the stylus: the wheel and the
// right and middle buttons, and the key flags that ride in wParam.
//
// Points are in the receiving window's client coordinates, in lParam as
// stylus messages carry them (LParamX, LParamY).
#pragma once

#include <cstdint>

#include "platform/messages.h"

// wParam: the wheel's turn in its high word, a signed multiple of WHEEL_DELTA
// (positive away from the user): whole notches only, a burst of them
// gathered into one message. lParam: the point under the pointer.
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;

// In wParam of the pointer messages: the buttons held and Ctrl. A stylus
// message with MK_CONTROL is a Ctrl+click (down and up, no move between).
// WM_MOUSEMOVE with MK_RBUTTON or MK_MBUTTON is a drag of that button.
constexpr uintptr_t MK_LBUTTON = 0x0001;
constexpr uintptr_t MK_RBUTTON = 0x0002;
constexpr uintptr_t MK_CONTROL = 0x0008;
constexpr uintptr_t MK_MBUTTON = 0x0010;

inline int WheelNotches(uintptr_t wParam)
{
  return static_cast<int16_t>(HighWord(wParam)) / WHEEL_DELTA;
}
