// The API of platform/menu_bar.h over the device: each call runs on the GUI thread.
#include "platform/menu_bar.h"
#include "platform/device/menu_bar.h"
#include "platform/device/on_gui.h"

WindowHandle CreateShellMenuBar(const MenuBarInfo &info)
{
  // The WindowHandle returned is what the toolbar functions below take as bar.
  return Gui<device::CreateShellMenuBar>(info);
}

int MenuBarId(WindowHandle bar)
{
  return Gui<device::MenuBarId>(bar);
}

int AddToolbarBitmap(WindowHandle bar, ToolbarBitmap bitmap, int imageCount)
{
  return Gui<device::AddToolbarBitmap>(bar, bitmap, imageCount);
}

bool AddToolbarButtons(WindowHandle bar, const ToolbarButton *buttons, int count)
{
  // The array and its length travel separately and are not compared here: a count above the
  // array's real length would let the device read past its end.
  return Gui<device::AddToolbarButtons>(bar, buttons, count);
}

bool SetToolbarTooltips(WindowHandle bar, const char *const *tooltips, int count)
{
  return Gui<device::SetToolbarTooltips>(bar, tooltips, count);
}

bool EnableToolbarButton(WindowHandle bar, uint32_t command, bool enable)
{
  // Toolbar buttons are addressed by bar and command, menu items by menu and command, so the two
  // enable calls are not interchangeable.
  return Gui<device::EnableToolbarButton>(bar, command, enable);
}

bool IsToolbarButtonEnabled(WindowHandle bar, uint32_t command)
{
  return Gui<device::IsToolbarButtonEnabled>(bar, command);
}

MenuHandle GetToolbarButtonMenu(WindowHandle bar, uint32_t command)
{
  // Yields the MenuHandle that EnableMenuItem and IsMenuItemEnabled need; to grey an entry of a
  // button's menu, fetch the handle here first.
  return Gui<device::GetToolbarButtonMenu>(bar, command);
}

bool EnableMenuItem(MenuHandle menu, uint32_t command, bool enable)
{
  return Gui<device::EnableMenuItem>(menu, command, enable);
}

bool IsMenuItemEnabled(MenuHandle menu, uint32_t command)
{
  return Gui<device::IsMenuItemEnabled>(menu, command);
}

void SetMenuBarShortcuts(const MenuBarShortcut *shortcuts, int count)
{
  // Unlike the other wrappers in this file it returns nothing, so the caller gets no sign of
  // whether the shortcuts were taken.
  Gui<device::SetMenuBarShortcuts>(shortcuts, count);
}
