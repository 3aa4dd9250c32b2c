#include "platform/device/menu_bar.h"

#include <cstring>

#include "platform/device/screen.h"
#include "platform/device/window_table.h"
#include "platform/window.h"

namespace device {

namespace {

constexpr int ButtonWidth = 21;
constexpr int SeparatorWidth = 4;

MenuBars &Bars() { return TheDevice().menuBars; }

MenuBar *BarOf(const PlatformWindow *window)
{
  if (!Alive(window) || window->bar < 0 || window->bar >= MaxBars || !Bars().bars[window->bar].used)
    return nullptr;
  return &Bars().bars[window->bar];
}

MenuBar *BarOf(WindowHandle handle) { return BarOf(Lookup(handle)); }

intptr_t BarProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message == TB_ENABLEBUTTON)
    return device::EnableToolbarButton(window, static_cast<uint32_t>(wParam), lParam != 0) ? 1 : 0;
  return ::DefWindowProc(window, message, wParam, lParam);
}

void CopyString(char *to, size_t size, const char *from)
{
  const size_t length = from ? strnlen(from, size - 1) : 0;
  if (length)
    std::memcpy(to, from, length);
  to[length] = '\0';
}

// Copies a menu given as data, with its submenus; null when out of room.
PlatformMenu *CopyMenu(const MenuDefinition *definition, int bar)
{
  if (!definition)
    return nullptr;
  PlatformMenu *menu = nullptr;
  for (PlatformMenu &m : Bars().menus)
    if (!m.used) {
      menu = &m;
      break;
    }
  if (!menu)
    return nullptr;
  *menu = PlatformMenu{};
  menu->used = true;
  menu->bar = bar;
  for (int i = 0; i < definition->count && menu->count < MaxMenuItems; i++) {
    const MenuItemDefinition &d = definition->items[i];
    MenuItem &item = menu->items[menu->count++];
    item.separator = d.text == nullptr;
    CopyString(item.text, sizeof item.text, d.text);
    item.command = d.command;
    item.enabled = true;
    item.popup = d.popup ? CopyMenu(d.popup, bar) : nullptr;
  }
  return menu;
}

MenuItem *FindItem(PlatformMenu *menu, uint32_t command)
{
  if (!menu)
    return nullptr;
  for (int i = 0; i < menu->count; i++) {
    MenuItem &item = menu->items[i];
    if (item.popup) {
      if (MenuItem *found = FindItem(item.popup, command))
        return found;
    } else if (!item.separator && item.command == command) {
      return &item;
    }
  }
  return nullptr;
}

bool ValidMenu(const PlatformMenu *menu)
{
  const PlatformMenu *menus = Bars().menus;
  return menu >= menus && menu < menus + MaxMenus && menu->used;
}

void Layout(MenuBar &bar)
{
  int x = 0;
  for (int i = 0; i < bar.count; i++) {
    BarButton &b = bar.buttons[i];
    int width = ButtonWidth;
    if (b.own)
      width = Host().BarTextWidth(b.text) + ((b.style & TBSTYLE_DROPDOWN) ? 20 : 12);
    else if (b.style & TBSTYLE_SEP)
      width = SeparatorWidth;
    b.left = x;
    b.right = x + width;
    x += width;
  }
}

int ButtonAt(const MenuBar &bar, int x)
{
  for (int i = 0; i < bar.count; i++)
    if (x >= bar.buttons[i].left && x < bar.buttons[i].right && !(bar.buttons[i].style & TBSTYLE_SEP))
      return i;
  return -1;
}

BarButton *FindButton(MenuBar &bar, uint32_t command)
{
  for (int i = 0; i < bar.count; i++)
    if (!(bar.buttons[i].style & TBSTYLE_SEP) && bar.buttons[i].command == command)
      return &bar.buttons[i];
  return nullptr;
}

// The tooltip of a button: entry i of the table for the i-th non-separator.
const char *TooltipOf(const MenuBar &bar, int index)
{
  int ordinal = 0;
  for (int i = 0; i < bar.count; i++) {
    if (bar.buttons[i].style & TBSTYLE_SEP)
      continue;
    if (i == index)
      return bar.tooltips && ordinal < bar.tooltipCount ? bar.tooltips[ordinal] : nullptr;
    ordinal++;
  }
  return nullptr;
}

void PostCommand(MenuBar &bar, uint32_t command)
{
  if (Alive(bar.window->owner))
    ::PostMessage(HandleOf(bar.window->owner), WM_COMMAND, MakeCommandWParam(command, 0),
                  HandleParam(HandleOf(bar.window)));
}

} // namespace

PlatformWindow *ShownMenuBar()
{
  PlatformWindow *front = FrontWindow();
  if (!front)
    return nullptr;
  PlatformWindow *shown = nullptr;
  for (MenuBar &bar : Bars().bars)
    if (bar.used && Alive(bar.window) && bar.window->owner == front && (!shown || bar.window->order > shown->order))
      shown = bar.window;
  return shown;
}

const MenuBar *BarRecord(const PlatformWindow *bar) { return BarOf(bar); }

void MenuBarStylus(PlatformWindow *window, Stylus kind, int x)
{
  MenuBar *bar = BarOf(window);
  if (!bar)
    return;
  const int index = ButtonAt(*bar, x);
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    bar->pressed = index >= 0 && (bar->buttons[index].state & TBSTATE_ENABLED) ? index : -1;
    ScreenChanged();
    return;
  }
  if (kind != Stylus::Up)
    return;
  const int pressed = bar->pressed;
  bar->pressed = -1;
  ScreenChanged();
  if (pressed < 0 || pressed != index)
    return;
  const BarButton &b = bar->buttons[pressed];
  if (b.own && b.menu)
    Host().OpenDropDown(HandleOf(window), *b.menu, b.left);
  else
    PostCommand(*bar, b.command);
}

const char *MenuBarTooltipAt(const PlatformWindow *window, int x)
{
  MenuBar *bar = BarOf(window);
  if (!bar)
    return nullptr;
  const char *tip = TooltipOf(*bar, ButtonAt(*bar, x));
  return tip && *tip ? tip : nullptr;
}

bool MenuBarPressCommand(PlatformWindow *window, uint32_t command)
{
  MenuBar *bar = BarOf(window);
  if (!bar)
    return false;
  if (BarButton *b = FindButton(*bar, command)) {
    if (!(b->state & TBSTATE_ENABLED) || (b->own && b->menu))
      return false;
    PostCommand(*bar, command);
    return true;
  }
  for (int i = 0; i < bar->count; i++)
    if (MenuItem *item = FindItem(bar->buttons[i].menu, command)) {
      if (!item->enabled)
        return false;
      PostCommand(*bar, command);
      return true;
    }
  return false;
}

bool MenuBarButtonEnabled(PlatformWindow *window, uint32_t command, bool &enabled)
{
  MenuBar *bar = BarOf(window);
  BarButton *b = bar ? FindButton(*bar, command) : nullptr;
  if (!b)
    return false;
  enabled = (b->state & TBSTATE_ENABLED) != 0;
  return true;
}

const char *MenuBarTooltip(PlatformWindow *window, uint32_t command)
{
  MenuBar *bar = BarOf(window);
  BarButton *b = bar ? FindButton(*bar, command) : nullptr;
  if (!b)
    return nullptr;
  return TooltipOf(*bar, static_cast<int>(b - bar->buttons));
}

bool MenuBarItemEnabled(PlatformWindow *window, uint32_t command, bool &enabled)
{
  MenuBar *bar = BarOf(window);
  if (!bar)
    return false;
  for (int i = 0; i < bar->count; i++)
    if (MenuItem *item = FindItem(bar->buttons[i].menu, command)) {
      enabled = item->enabled;
      return true;
    }
  return false;
}

bool PressMenuBarShortcut(uint32_t modifiers, uint32_t key, bool &isShortcut)
{
  isShortcut = false;
  const MenuBars &bars = Bars();
  for (int i = 0; i < bars.shortcutCount; i++) {
    const MenuBarShortcut &s = bars.shortcuts[i];
    if (s.modifiers != modifiers || s.key != key)
      continue;
    isShortcut = true;
    // A modal box or chooser in front takes no taps, and so no shortcuts.
    PlatformWindow *bar = TheDevice().windows.modalDepth > 0 ? nullptr : device::ShownMenuBar();
    if (bar && s.ownerCommand) {
      // A desktop command no bar shows goes to the owner of the bar shown.
      MenuBar *shown = BarOf(bar);
      if (shown)
        PostCommand(*shown, s.command);
      return shown != nullptr;
    }
    return bar && device::MenuBarPressCommand(bar, s.command);
  }
  return false;
}

void MenuCommandChosen(WindowHandle handle, uint32_t command)
{
  if (MenuBar *bar = BarOf(handle))
    PostCommand(*bar, command);
}

void FreeMenuBar(PlatformWindow *window)
{
  MenuBar *bar = BarOf(window);
  if (!bar)
    return;
  const int index = static_cast<int>(bar - Bars().bars);
  for (PlatformMenu &m : Bars().menus)
    if (m.used && m.bar == index)
      m = PlatformMenu{};
  bar->imageCount = 0;
  bar->used = false;
  ScreenChanged();
}

void FailMenuBarCreation(bool fail) { Bars().failCreation = fail; }

WindowHandle CreateShellMenuBar(const MenuBarInfo &info)
{
  if (Bars().failCreation || !Lookup(info.owner) || (!info.button && !(info.flags & SHCMBF_EMPTYBAR)))
    return nullptr;
  int index = -1;
  for (int i = 0; i < MaxBars; i++)
    if (!Bars().bars[i].used) {
      index = i;
      break;
    }
  if (index < 0)
    return nullptr;
  PlatformWindow *window = AllocateWindow();
  if (!window)
    return nullptr;
  window->proc = BarProc;
  window->owner = Lookup(info.owner);
  window->bar = index;
  window->rect = Rect{0, MenuBarTop, ScreenWidth, ScreenHeight};
  window->visible = true;
  MenuBar &bar = Bars().bars[index];
  bar.used = true;
  bar.window = window;
  bar.barId = info.barId;
  bar.flags = info.flags;
  bar.count = 0;
  bar.imageCount = 0;
  bar.tooltips = nullptr;
  bar.tooltipCount = 0;
  bar.pressed = -1;
  if (info.button && !(info.flags & SHCMBF_EMPTYBAR)) {
    BarButton &b = bar.buttons[bar.count++];
    b = BarButton{};
    b.own = true;
    b.image = info.button->image;
    b.command = info.button->command;
    b.state = info.button->state;
    b.style = info.button->style;
    CopyString(b.text, sizeof b.text, info.button->text);
    b.menu = CopyMenu(info.button->dropDown, index);
  }
  Layout(bar);
  ScreenChanged();
  return HandleOf(window);
}

int MenuBarId(WindowHandle window)
{
  MenuBar *bar = BarOf(window);
  return bar ? bar->barId : -1;
}

int AddToolbarBitmap(WindowHandle window, ToolbarBitmap bitmap, int imageCount)
{
  MenuBar *bar = BarOf(window);
  if (!bar)
    return -1;
  const int available = bitmap == ToolbarBitmap::StandardSmallColor ? StandardImageCount : 5;
  const int count = imageCount <= 0 || imageCount > available ? available : imageCount;
  if (bar->imageCount + count > MaxBarImages)
    return -1;
  const int first = bar->imageCount;
  for (int i = 0; i < count; i++)
    bar->images[bar->imageCount++] = BarImage{bitmap, i};
  return first;
}

bool AddToolbarButtons(WindowHandle window, const ToolbarButton *buttons, int count)
{
  MenuBar *bar = BarOf(window);
  if (!bar || !buttons || count < 0 || bar->count + count > MaxBarButtons)
    return false;
  for (int i = 0; i < count; i++) {
    BarButton &b = bar->buttons[bar->count++];
    b = BarButton{};
    b.image = buttons[i].image;
    b.command = buttons[i].command;
    b.state = buttons[i].state;
    b.style = buttons[i].style;
  }
  Layout(*bar);
  ScreenChanged();
  return true;
}

bool SetToolbarTooltips(WindowHandle window, const char *const *tooltips, int count)
{
  MenuBar *bar = BarOf(window);
  if (!bar || count < 0)
    return false;
  bar->tooltips = tooltips;
  bar->tooltipCount = tooltips ? count : 0;
  return true;
}

bool EnableToolbarButton(WindowHandle window, uint32_t command, bool enable)
{
  MenuBar *bar = BarOf(window);
  BarButton *b = bar ? FindButton(*bar, command) : nullptr;
  if (!b)
    return false;
  if (enable)
    b->state |= TBSTATE_ENABLED;
  else
    b->state &= static_cast<uint8_t>(~TBSTATE_ENABLED);
  ScreenChanged();
  return true;
}

bool IsToolbarButtonEnabled(WindowHandle handle, uint32_t command)
{
  bool enabled = false;
  return device::MenuBarButtonEnabled(Lookup(handle), command, enabled) && enabled;
}

MenuHandle GetToolbarButtonMenu(WindowHandle window, uint32_t command)
{
  MenuBar *bar = BarOf(window);
  BarButton *b = bar ? FindButton(*bar, command) : nullptr;
  return b ? b->menu : nullptr;
}

bool EnableMenuItem(MenuHandle menu, uint32_t command, bool enable)
{
  MenuItem *item = ValidMenu(menu) ? FindItem(menu, command) : nullptr;
  if (!item)
    return false;
  item->enabled = enable;
  return true;
}

bool IsMenuItemEnabled(MenuHandle menu, uint32_t command)
{
  MenuItem *item = ValidMenu(menu) ? FindItem(menu, command) : nullptr;
  return item && item->enabled;
}

void SetMenuBarShortcuts(const MenuBarShortcut *table, int count)
{
  Bars().shortcuts = table;
  Bars().shortcutCount = table ? count : 0;
}

} // namespace device
