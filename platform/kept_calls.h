// Calls the program makes only because its order of effects has them: each
// changes nothing a desktop user can see, and is kept so that the program's
// calls stay at the points where the handheld needs them.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

struct WindowMessage;

// No keyboard layouts to translate key presses with: always false.
bool TranslateMessage(const WindowMessage &message);

// No taskbar and no input panel button to hide: true if the window exists.
constexpr uint32_t SHFS_SHOWTASKBAR = 0x1;
constexpr uint32_t SHFS_HIDESIPBUTTON = 0x8;
bool SHFullScreen(WindowHandle window, uint32_t state);

// The input panel's record, which a dialog keeps and hands to the two calls
// below. Nothing reads it; kept so that the dialog's set-up (zero the
// record, size field 12) reads as it does on the handheld.
struct SHACTIVATEINFO {
  uint32_t cbSize;            // 12; never checked
  WindowHandle lastFocus;
  uint32_t flags;
};
// No input panel to raise or lower with the activation: true if the window exists.
bool SHHandleWMActivate(WindowHandle window, uintptr_t wParam, intptr_t lParam, SHACTIVATEINFO *info,
                        uint32_t flags);
// No input panel whose setting could change: true if the window exists.
bool SHHandleWMSettingChange(WindowHandle window, uintptr_t wParam, intptr_t lParam, SHACTIVATEINFO *info);

// The display is the program's own window, so losing the desktop's focus
// never takes it away: these only mark the state (1 while it is open).
int GXSuspend();
int GXResume();
