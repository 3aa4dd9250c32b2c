// The menu bar service: a bar across the bottom 26 rows of the screen with
// one button of its own (a drop-down menu or a plain command) and, after it,
// toolbar buttons with pictures and tooltips.
//
// The bar is a window owned by a top-level window; the bar of the window in
// front is shown. A tap on a button posts WM_COMMAND (command, 0) with the
// bar as lParam to the owner; a menu item chosen from the drop-down does the
// same with the item's command. A bar is never turned into another: destroy
// it with DestroyWindow and create the next. GUI thread (or, like every
// window function, marshalled to it).
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

struct PlatformMenu;
using MenuHandle = PlatformMenu *;

// A drop-down menu given as data. An item with a null text is a separator;
// an item with a popup opens that submenu (its command is not used).
struct MenuDefinition;
struct MenuItemDefinition {
  const char *text;
  uint32_t command;
  const MenuDefinition *popup;
};
struct MenuDefinition {
  const MenuItemDefinition *items;
  int count;
};

// Button states and styles.
constexpr uint8_t TBSTATE_ENABLED = 0x04;
constexpr uint8_t TBSTYLE_BUTTON = 0x00;
constexpr uint8_t TBSTYLE_SEP = 0x01;
constexpr uint8_t TBSTYLE_DROPDOWN = 0x08;
constexpr uint8_t TBSTYLE_AUTOSIZE = 0x10;
constexpr int I_IMAGENONE = -2;

// The bar's own button (the first on the bar), shown with its text.
struct MenuBarButton {
  int image;                     // I_IMAGENONE
  uint32_t command;
  uint8_t state;                 // TBSTATE_*
  uint8_t style;                 // TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, or TBSTYLE_AUTOSIZE
  const char *text;
  const MenuDefinition *dropDown; // the menu it drops down, null for a plain button
};

constexpr uint32_t SHCMBF_EMPTYBAR = 0x1;
constexpr uint32_t SHCMBF_HIDESIPBUTTON = 0x4;

struct MenuBarInfo {
  WindowHandle owner;
  uint32_t flags;                // SHCMBF_*; without SHCMBF_HIDESIPBUTTON the input-panel button shows
  int barId;                     // kept for the record (103, 104, 0)
  const MenuBarButton *button;   // null for an empty bar
};

// Creates and shows the bar; null if it cannot be made (owner missing, an
// own button without SHCMBF_EMPTYBAR missing, or the test seam says so).
// The bar keeps copies of the button and of the menus (the item states are
// its own), but only pointers to the tooltip texts.
WindowHandle CreateShellMenuBar(const MenuBarInfo &info);
int MenuBarId(WindowHandle bar);   // -1 for a window that is no bar

// A toolbar button as data, the record the program keeps in its array.
struct ToolbarButton {
  int image;                     // image index from AddToolbarBitmap; ignored for separators
  uint32_t command;              // 0 for separators
  uint8_t state;
  uint8_t style;                 // TBSTYLE_BUTTON or TBSTYLE_SEP
  uintptr_t data;
  intptr_t stringIndex;          // -1 for none
};

// The picture strips a bar can add: the standard small colour images (the
// usual new, open, save at STD_FILENEW, STD_FILEOPEN, STD_FILESAVE) and the
// program's bitmap 107 (16 x 16 images Information, Back, Recalculate,
// Forward, Zoom).
enum class ToolbarBitmap { StandardSmallColor, Program107 };
constexpr int STD_FILENEW = 6;
constexpr int STD_FILEOPEN = 7;
constexpr int STD_FILESAVE = 8;
constexpr int StandardImageCount = 15;
// Adds the strip (imageCount 0: all of it) and returns the index of its
// first image, -1 on failure.
int AddToolbarBitmap(WindowHandle bar, ToolbarBitmap bitmap, int imageCount);

// Appends the buttons after those already there (at most 16 in all).
bool AddToolbarButtons(WindowHandle bar, const ToolbarButton *buttons, int count);

// Gives the tooltip table: entry i belongs to the i-th button that is not a
// separator, the bar's own button counting first. The texts are read each
// time a tooltip shows, so a program that rewrites a buffer in place sees
// the new text without setting the tooltips again. The table and its texts
// must outlive the bar.
bool SetToolbarTooltips(WindowHandle bar, const char *const *tooltips, int count);

// By command; false if the bar has no such button (enabling a button that is
// not on the bar changes nothing).
bool EnableToolbarButton(WindowHandle bar, uint32_t command, bool enable);
bool IsToolbarButtonEnabled(WindowHandle bar, uint32_t command);

// The menu that the button with this command drops down, or null.
MenuHandle GetToolbarButtonMenu(WindowHandle bar, uint32_t command);
// Greys or enables the item with this command, searching submenus too;
// false if there is none.
bool EnableMenuItem(MenuHandle menu, uint32_t command, bool enable);
bool IsMenuItemEnabled(MenuHandle menu, uint32_t command);

// Desktop keyboard shortcuts for the bars' commands. A key (VK_*, or a
// letter as its upper-case ASCII code) with exactly the given modifiers does
// what a tap on the entry with the command does on the bar shown (toolbar
// button, the bar's own button, or a menu item of its drop-down), and only
// while that bar shows the entry enabled; otherwise the key does nothing,
// except that an Escape no bar takes still reaches the window in front. The
// table is kept, not copied; null clears it. GUI thread.
constexpr uint32_t MOD_ALT = 0x1;
constexpr uint32_t MOD_CONTROL = 0x2;
constexpr uint32_t MOD_SHIFT = 0x4;
struct MenuBarShortcut {
  uint32_t modifiers; // MOD_*
  uint32_t key;
  uint32_t command;
  // A desktop command that no bar shows (export, copy): posted to the owner
  // of whichever bar is shown, as WM_COMMAND, with no entry to check.
  bool ownerCommand = false;
};
void SetMenuBarShortcuts(const MenuBarShortcut *shortcuts, int count);
