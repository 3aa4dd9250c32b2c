// The menu bars of the main window: the main bar (103) with the Tools menu
// and the toolbar, the Cancel-only bar (104) shown while a task runs, and the
// empty bar (0) of the New fractal dialog.
#pragma once

#include "platform/window.h"
#include "store/view_history.h"

constexpr int MainMenuBarId = 103;
constexpr int CancelMenuBarId = 104;
constexpr int EmptyMenuBarId = 0;

// The texts of the main bar's tooltips: the Back and Forward buffers, which
// the history rewrites in place and the bar reads whenever a tooltip shows,
// and the table of all nine. They outlive every bar.
struct ToolbarTooltips {
  char back[BackTooltipSize] = "Back (   )";
  char forward[ForwardTooltipSize] = "Forward (   )";
  const char *table[9] = {"", "New", "Open File", "Save File As...", "Information", back, "Recalculate",
                          forward, "Zoom in"};
};

// Creates the bar for owner; null if the bar cannot be made. The main bar
// offers the slideshow only when slideshowOffered (more than one view
// stored) and shows the tooltips of `tooltips`.
WindowHandle CreateMenuBar(WindowHandle owner, int barId, bool hideSip, bool slideshowOffered,
                           const ToolbarTooltips &tooltips);

// The bar shown for the main window, or for the New fractal dialog in its
// place. Its one owner: every change of the bar goes through it, on the GUI
// thread. A bar is never turned into another: the one shown is destroyed and
// the next created.
class MenuBarSlot {
public:
  MenuBarSlot() = default;
  MenuBarSlot(const MenuBarSlot &) = delete;
  MenuBarSlot &operator=(const MenuBarSlot &) = delete;

  // The bar shown; null when none.
  WindowHandle Shown() const { return bar; }

  // Destroys the bar shown and shows bar barId of owner (the main window):
  // the main bar with the history's slideshow state, or the Cancel-only bar.
  // The slot stays empty if the bar cannot be made.
  void Swap(WindowHandle owner, int barId, const ViewHistory &history);

  // Destroys the bar shown and shows the empty bar of a dialog (with the
  // input panel's button) in its place.
  void ShowEmptyFor(WindowHandle dialog);

  // Destroys the bar shown if it is the one given (a dialog's bar ending
  // with the dialog), or any bar when given null (the end of the program).
  void Release(WindowHandle only = nullptr);

  // Enables or disables a toolbar button of the bar shown (no effect on a
  // bar without that button).
  void EnableButton(int command, bool enable) const;

  // The Back and Forward buffers the history rewrites.
  ToolbarTooltips tooltips;

private:
  WindowHandle bar = nullptr;
};

// The desktop keyboard's shortcuts for the bars' commands (Ctrl+N New,
// Ctrl+O Open, Ctrl+S Save, Ctrl+I Information, Alt+Left/Right Back and
// Forward, F5 Recalculate, Escape Cancel), each working as a tap on its entry;
// and the desktop commands Ctrl+E Export picture and Ctrl+Shift+C Copy picture.
void InstallMenuBarShortcuts();

// Greys or enables the Slideshow item of the bar's Tools menu.
void UpdateSlideshowItem(WindowHandle bar, bool enable);
