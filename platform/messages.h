// The window messages, their parameters and the key codes the program uses.
//
// Parameters: wParam is an unsigned word, lParam a signed word; both are as
// wide as a pointer. Where a message carries a point, lParam holds x in its
// low 16 bits and y in the next 16, both signed (LParamX, LParamY).
#pragma once

#include <cstdint>

constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;          // lParam: const CreateParameters *
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;            // wParam: SIZE_*, lParam: width | height << 16
constexpr uint32_t WM_ACTIVATE = 0x0006;        // wParam low word: WA_*, lParam: the other window
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_SETTEXT = 0x000C;         // lParam: const char *, the whole new text
constexpr uint32_t WM_GETTEXT = 0x000D;         // wParam: buffer size in chars, lParam: char *
constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;            // wParam: the exit code
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SETTINGCHANGE = 0x001A;
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t WM_HELP = 0x0053;            // the help request (F1); wParam, lParam 0
constexpr uint32_t WM_KEYDOWN = 0x0100;         // wParam: VK_*
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;         // wParam: command | notification << 16, lParam: sender
constexpr uint32_t WM_CTLCOLORSTATIC = 0x0138;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;       // lParam: client point
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_USER = 0x0400;

// Private messages of the background-task protocol: the task's end, posted
// to the main window, and the request to stop, posted to the task's thread.
constexpr uint32_t WM_TASK_DONE = WM_USER + 257; // 1281
constexpr uint32_t WM_TASK_STOP = WM_USER + 258; // 1282

// Toolbar message the menu bar's window answers as EnableToolbarButton does:
// wParam the command, lParam nonzero to enable.
constexpr uint32_t TB_ENABLEBUTTON = WM_USER + 1;

// WM_SIZE reasons.
constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;

// WM_ACTIVATE states.
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;
constexpr uintptr_t WA_CLICKACTIVE = 2;

// Virtual keys (WM_KEYDOWN).
constexpr uintptr_t VK_RETURN = 0x0D;
constexpr uintptr_t VK_ESCAPE = 0x1B;
constexpr uintptr_t VK_LEFT = 0x25;
constexpr uintptr_t VK_UP = 0x26;
constexpr uintptr_t VK_RIGHT = 0x27;
constexpr uintptr_t VK_DOWN = 0x28;
constexpr uintptr_t VK_F5 = 0x74;
// Letters and digits are their upper-case ASCII codes ('N' is 0x4E).

inline uint16_t LowWord(uintptr_t value) { return static_cast<uint16_t>(value & 0xFFFFu); }
inline uint16_t HighWord(uintptr_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFFu); }

inline intptr_t MakePointLParam(int x, int y)
{
  uint32_t packed = (static_cast<uint32_t>(y) & 0xFFFFu) << 16 | (static_cast<uint32_t>(x) & 0xFFFFu);
  return static_cast<intptr_t>(static_cast<int32_t>(packed));
}
inline int LParamX(intptr_t lParam) { return static_cast<int16_t>(LowWord(static_cast<uintptr_t>(lParam))); }
inline int LParamY(intptr_t lParam) { return static_cast<int16_t>(HighWord(static_cast<uintptr_t>(lParam))); }

inline uintptr_t MakeCommandWParam(uint32_t command, uint32_t notification)
{
  return (static_cast<uintptr_t>(notification & 0xFFFFu) << 16) | (command & 0xFFFFu);
}
