// The menu bar service (the calls of platform/menu_bar.h): bars with their
// own button, toolbar buttons, tooltips and drop-down menus, at the bottom
// of the screen. The host draws the bar shown over the device screen.
#pragma once

#include <cstdint>

#include "platform/device/state.h"
#include "platform/menu_bar.h"

namespace device {

// The bar of the window in front, or null.
PlatformWindow *ShownMenuBar();
// The bar's record, for drawing it; null for a window that is no bar.
const MenuBar *BarRecord(const PlatformWindow *bar);
// The bar is one row: the stylus's x alone picks its button.
void MenuBarStylus(PlatformWindow *bar, Stylus kind, int x);
// The tooltip of the button under column x; null when it has none.
const char *MenuBarTooltipAt(const PlatformWindow *bar, int x);
bool MenuBarPressCommand(PlatformWindow *bar, uint32_t command);
bool MenuBarButtonEnabled(PlatformWindow *bar, uint32_t command, bool &enabled);
const char *MenuBarTooltip(PlatformWindow *bar, uint32_t command);
bool MenuBarItemEnabled(PlatformWindow *bar, uint32_t command, bool &enabled);
// A desktop key the program made a shortcut (modifiers MOD_*, key VK_*):
// true if it pressed its entry on the bar shown; isShortcut tells whether
// the key is a shortcut at all.
bool PressMenuBarShortcut(uint32_t modifiers, uint32_t key, bool &isShortcut);
// An item of a drop-down the host opened was chosen.
void MenuCommandChosen(WindowHandle bar, uint32_t command);
void FreeMenuBar(PlatformWindow *bar);
void FailMenuBarCreation(bool fail);

WindowHandle CreateShellMenuBar(const MenuBarInfo &info);
int MenuBarId(WindowHandle bar);
int AddToolbarBitmap(WindowHandle bar, ToolbarBitmap bitmap, int imageCount);
bool AddToolbarButtons(WindowHandle bar, const ToolbarButton *buttons, int count);
bool SetToolbarTooltips(WindowHandle bar, const char *const *tooltips, int count);
bool EnableToolbarButton(WindowHandle bar, uint32_t command, bool enable);
bool IsToolbarButtonEnabled(WindowHandle bar, uint32_t command);
MenuHandle GetToolbarButtonMenu(WindowHandle bar, uint32_t command);
bool EnableMenuItem(MenuHandle menu, uint32_t command, bool enable);
bool IsMenuItemEnabled(MenuHandle menu, uint32_t command);
void SetMenuBarShortcuts(const MenuBarShortcut *shortcuts, int count);

} // namespace device
