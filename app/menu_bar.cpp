/*
 * Builds the three kinds of menu bar and keeps at most one of them in a MenuBarSlot. CreateMenuBar
 * picks the single text button by bar id, and only the main bar goes on to get the toolbar, its
 * tooltips and the state of its Slideshow item. The slot destroys its old bar before it creates
 * the next, so button states set on one bar are lost with it and must be set again. The shortcuts
 * are installed separately and belong to no bar.
 */
#include "app/menu_bar.h"

#include "app/desktop_commands.h"
#include "platform/menu_bar.h"
#include "platform/resources.h"
#include "store/commands.h"

namespace {

constexpr int ButtonTextSize = 32;

constexpr int ToolbarButtonCount = 11;
// Indices into toolbarButtons, in the order of the pictures in the program's own bitmap. Inserting
// or moving a button means changing these numbers too.
constexpr int OwnImageButtons[5] = {4, 6, 7, 8, 10}; // Information, Back, Recalculate, Forward, Zoom

// The buttons as the main bar gets them; the own-image indices are filled in
// each time the bar is made (the bar copies the buttons).
constexpr ToolbarButton toolbarButtons[ToolbarButtonCount] = {
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
    {STD_FILENEW, IDM_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
    {STD_FILEOPEN, IDM_OPEN, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 1},
    {STD_FILESAVE, IDM_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 2},
    {0, IDM_INFO, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 3},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
    {0, IDM_BACK, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 4},
    {0, IDM_RECALC, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 5},
    {0, IDM_FORWARD, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 6},
    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
    {0, IDM_ZOOM, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 7},
};

void AddToolbar(WindowHandle bar, const ToolbarTooltips &tooltips)
{
  // The standard bitmap goes in first so that the STD_ values stay valid as image indices. The
  // second call returns where the own images begin: if that is 15, button 4 gets image 15, button
  // 6 gets 16 and button 10 gets 19.
  AddToolbarBitmap(bar, ToolbarBitmap::StandardSmallColor, 0);
  const int first = AddToolbarBitmap(bar, ToolbarBitmap::Program107, 5);
  ToolbarButton buttons[ToolbarButtonCount];
  for (int i = 0; i < ToolbarButtonCount; ++i)
    buttons[i] = toolbarButtons[i];
  for (int k = 0; k < 5; ++k)
    buttons[OwnImageButtons[k]].image = first + k;
  AddToolbarButtons(bar, buttons, ToolbarButtonCount);
  // The nine texts are an empty one followed by one for each of the eight buttons, separators not
  // counted.
  SetToolbarTooltips(bar, tooltips.table, 9);
}

} // namespace

WindowHandle CreateMenuBar(WindowHandle owner, int barId, bool hideSip, bool slideshowOffered,
                           const ToolbarTooltips &tooltips)
{
  // The Tools popup of menu 103. The bar copies its button with the text and
  // the menus.
  const MenuItemDefinition colorCyclingItems[] = {
      {"Inward", IDM_CYCLE_IN, nullptr},
      {"Outward", IDM_CYCLE_OUT, nullptr},
  };
  const MenuDefinition colorCyclingMenu = {colorCyclingItems, 2};
  const MenuItemDefinition toolsItems[] = {
      {"Options...", IDM_OPTIONS, nullptr},
      {"Slideshow", IDM_SLIDESHOW, nullptr},
      {nullptr, 0, nullptr},
      {"Load palette", IDM_LOAD_PALETTE, nullptr},
      {"Save palette", IDM_SAVE_PALETTE, nullptr},
      {"Color cycling", 0, &colorCyclingMenu},
      {nullptr, 0, nullptr},
      {"About", IDM_ABOUT, nullptr},
  };
  // The count includes the two entries with null text and must follow each change of the array.
  const MenuDefinition toolsMenu = {toolsItems, 8};
  char text[ButtonTextSize] = "";
  MenuBarButton button = {};
  MenuBarInfo info = {};
  info.owner = owner;
  info.flags = hideSip ? SHCMBF_HIDESIPBUTTON : 0;
  info.barId = barId;
  if (barId == MainMenuBarId) {
    LoadString(106, text, sizeof text);
    button = {I_IMAGENONE, IDM_TOOLS, TBSTATE_ENABLED, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, text, &toolsMenu};
    info.button = &button;
  } else if (barId == CancelMenuBarId) {
    LoadString(40017, text, sizeof text);
    button = {I_IMAGENONE, IDM_CANCEL, TBSTATE_ENABLED, TBSTYLE_AUTOSIZE, text, nullptr};
    info.button = &button;
  } else {
    // Any id other than the main and Cancel ones ends here and gives a bar without a button.
    info.flags |= SHCMBF_EMPTYBAR;
    info.button = nullptr;
  }
  WindowHandle bar = CreateShellMenuBar(info);
  if (!bar || barId != MainMenuBarId)
    return bar;
  AddToolbar(bar, tooltips);
  UpdateSlideshowItem(bar, slideshowOffered);
  return bar;
}

void MenuBarSlot::Swap(WindowHandle owner, int barId, const ViewHistory &history)
{
  // The old bar has to go first: the assignment below overwrites the only handle to it. With one
  // stored view the new bar's Slideshow item is greyed, with two it is enabled.
  Release();
  bar = CreateMenuBar(owner, barId, true, history.count > 1, tooltips);
}

void MenuBarSlot::ShowEmptyFor(WindowHandle dialog)
{
  Release();
  bar = CreateMenuBar(dialog, EmptyMenuBarId, false, false, tooltips);
}

void MenuBarSlot::Release(WindowHandle only)
{
  // A dialog that passes its own bar after Swap has already replaced it changes nothing, so the
  // main window's new bar survives.
  if (!bar || (only && bar != only))
    return;
  DestroyWindow(bar);
  bar = nullptr;
}

void MenuBarSlot::EnableButton(int command, bool enable) const
{
  if (bar)
    SendMessage(bar, TB_ENABLEBUTTON, static_cast<uintptr_t>(command), enable ? 1 : 0);
}

void UpdateSlideshowItem(WindowHandle bar, bool enable)
{
  MenuHandle tools = GetToolbarButtonMenu(bar, IDM_TOOLS);
  // A bar without a Tools button has no such menu, and the call then has no effect.
  if (tools)
    EnableMenuItem(tools, IDM_SLIDESHOW, enable);
}

void InstallMenuBarShortcuts()
{
  // The last two entries, marked true, have no button or menu item in the bars built here.
  static constexpr MenuBarShortcut shortcuts[] = {
      {MOD_CONTROL, 'N', IDM_NEW},   {MOD_CONTROL, 'O', IDM_OPEN},   {MOD_CONTROL, 'S', IDM_SAVE},
      {MOD_CONTROL, 'I', IDM_INFO},  {MOD_ALT, VK_LEFT, IDM_BACK},   {MOD_ALT, VK_RIGHT, IDM_FORWARD},
      {0, VK_F5, IDM_RECALC},        {0, VK_ESCAPE, IDM_CANCEL},
      {MOD_CONTROL, 'E', IDM_EXPORT_PICTURE, true},
      {MOD_CONTROL | MOD_SHIFT, 'C', IDM_COPY_PICTURE, true},
  };
  SetMenuBarShortcuts(shortcuts, static_cast<int>(sizeof shortcuts / sizeof shortcuts[0]));
}
