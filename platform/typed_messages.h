// The window messages the program handles, decoded into what they carry, as
// typed_controls.h does for the controls' messages: a procedure reads a
// command's id or a tap's point by name, not by the bits of wParam and
// lParam (messages.h says how each message packs them).
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/window_handle.h"

// WM_COMMAND: from a menu bar, a control or the navigation bar's OK button
// (without lParam: the sender is not asked for).
struct CommandMessage {
  uint32_t id;            // the command or the control's id
  uint32_t notification;  // the control's notification code, 0 for a command
  WindowHandle sender;    // the bar or the control; null for the OK button
};
inline CommandMessage CommandOf(uintptr_t wParam, intptr_t lParam = 0)
{
  return CommandMessage{LowWord(wParam), HighWord(wParam), ParamHandle(lParam)};
}

// WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_LBUTTONDBLCLK: the stylus's
// point in the window's client coordinates.
inline Point StylusPointOf(intptr_t lParam) { return Point{LParamX(lParam), LParamY(lParam)}; }

// WM_KEYDOWN: the key (VK_*).
inline uintptr_t KeyOf(uintptr_t wParam) { return wParam; }

// WM_ACTIVATE: the new state (WA_*) and the window on the other side of the
// change (the one activated, or the one that was active).
struct ActivationMessage {
  uintptr_t state;
  WindowHandle other;
};
inline ActivationMessage ActivationOf(uintptr_t wParam, intptr_t lParam)
{
  return ActivationMessage{LowWord(wParam), ParamHandle(lParam)};
}

// WM_SIZE: why (SIZE_*) and the client area's new size.
struct SizeMessage {
  uintptr_t reason;
  int width, height;
};
inline SizeMessage SizeOf(uintptr_t wParam, intptr_t lParam)
{
  return SizeMessage{wParam, LParamX(lParam), LParamY(lParam)};
}

// WM_CREATE: what CreateWindow was given.
inline const CreateParameters &CreationOf(intptr_t lParam) { return *reinterpret_cast<const CreateParameters *>(lParam); }

// WM_SETTEXT: the whole new text.
inline const char *NewTextOf(intptr_t lParam) { return reinterpret_cast<const char *>(lParam); }
