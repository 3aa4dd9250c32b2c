#include "app/menu_bar.h"

#include "app/main_window.h"
#include "app/picture_commands.h"
#include "platform/menu_bar.h"
#include "platform/resources.h"
#include "store/commands.h"

char backTooltip[BackTooltipSize] = "Back (   )";
char forwardTooltip[ForwardTooltipSize] = "Forward (   )";

namespace {

constexpr int ButtonTextSize = 32;

const MenuItemDefinition colorCyclingItems[] = {
    {"Inward", IDM_CYCLE_IN, nullptr},
    {"Outward", IDM_CYCLE_OUT, nullptr},
};
const MenuDefinition colorCyclingMenu = {colorCyclingItems, 2};

// The Tools popup of menu 103.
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
const MenuDefinition toolsMenu = {toolsItems, 8};

constexpr int ToolbarButtonCount = 11;
constexpr int OwnImageButtons[5] = {4, 6, 7, 8, 10}; // Information, Back, Recalculate, Forward, Zoom

// The own-image indices are filled in each time the main bar is made.
ToolbarButton toolbarButtons[ToolbarButtonCount] = {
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

// One per button that is not a separator, the Tools button first. The bar
// reads the texts when a tooltip shows, so the Back and Forward buffers
// show their current counts.
const char *const tooltips[9] = {
    "", "New", "Open File", "Save File As...", "Information", backTooltip, "Recalculate",
    forwardTooltip, "Zoom in",
};

char toolsText[ButtonTextSize];
char cancelText[ButtonTextSize];

MenuBarButton toolsButton = {I_IMAGENONE, IDM_TOOLS, TBSTATE_ENABLED,
                             TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, toolsText, &toolsMenu};
MenuBarButton cancelButton = {I_IMAGENONE, IDM_CANCEL, TBSTATE_ENABLED, TBSTYLE_AUTOSIZE,
                              cancelText, nullptr};

void AddToolbar(WindowHandle bar)
{
  AddToolbarBitmap(bar, ToolbarBitmap::StandardSmallColor, 0);
  const int first = AddToolbarBitmap(bar, ToolbarBitmap::Program107, 5);
  for (int k = 0; k < 5; ++k)
    toolbarButtons[OwnImageButtons[k]].image = first + k;
  AddToolbarButtons(bar, toolbarButtons, ToolbarButtonCount);
  SetToolbarTooltips(bar, tooltips, 9);
}

} // namespace

WindowHandle CreateMenuBar(WindowHandle owner, int barId, bool hideSip)
{
  MenuBarInfo info = {};
  info.owner = owner;
  info.flags = hideSip ? SHCMBF_HIDESIPBUTTON : 0;
  info.barId = barId;
  if (barId == MainMenuBarId) {
    LoadString(106, toolsText, sizeof toolsText);
    info.button = &toolsButton;
  } else if (barId == CancelMenuBarId) {
    LoadString(40017, cancelText, sizeof cancelText);
    info.button = &cancelButton;
  } else {
    info.flags |= SHCMBF_EMPTYBAR;
    info.button = nullptr;
  }
  WindowHandle bar = CreateShellMenuBar(info);
  if (!bar || barId != MainMenuBarId)
    return bar;
  AddToolbar(bar);
  UpdateSlideshowItem(bar, viewHistory.count > 1);
  return bar;
}

void UpdateSlideshowItem(WindowHandle bar, bool enable)
{
  MenuHandle tools = GetToolbarButtonMenu(bar, IDM_TOOLS);
  if (tools)
    EnableMenuItem(tools, IDM_SLIDESHOW, enable);
}

void EnableMenuBarButton(int command, bool enable)
{
  if (WindowHandle bar = menuBar)
    SendMessage(bar, TB_ENABLEBUTTON, static_cast<uintptr_t>(command), enable ? 1 : 0);
}

void InstallMenuBarShortcuts()
{
  static const MenuBarShortcut shortcuts[] = {
      {MOD_CONTROL, 'N', IDM_NEW},   {MOD_CONTROL, 'O', IDM_OPEN},   {MOD_CONTROL, 'S', IDM_SAVE},
      {MOD_CONTROL, 'I', IDM_INFO},  {MOD_ALT, VK_LEFT, IDM_BACK},   {MOD_ALT, VK_RIGHT, IDM_FORWARD},
      {0, VK_F5, IDM_RECALC},        {0, VK_ESCAPE, IDM_CANCEL},
      {MOD_CONTROL, 'E', IDM_EXPORT_PICTURE, true},
      {MOD_CONTROL | MOD_SHIFT, 'C', IDM_COPY_PICTURE, true},
  };
  SetMenuBarShortcuts(shortcuts, static_cast<int>(sizeof shortcuts / sizeof shortcuts[0]));
}
