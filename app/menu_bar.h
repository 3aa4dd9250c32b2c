// The menu bars of the main window: the main bar (103) with the Tools menu
// and the toolbar, the Cancel-only bar (104) shown while a task runs, and the
// empty bar (0) of the New fractal dialog.
#pragma once

#include "platform/window.h"
#include "store/view_history.h"

constexpr int MainMenuBarId = 103;
constexpr int CancelMenuBarId = 104;
constexpr int EmptyMenuBarId = 0;

// The Back and Forward tooltips, rewritten in place by the history.
extern char backTooltip[BackTooltipSize];
extern char forwardTooltip[ForwardTooltipSize];

// Creates the bar for owner; null if the bar cannot be made. The caller has
// destroyed the bar it replaces and keeps the new handle.
WindowHandle CreateMenuBar(WindowHandle owner, int barId, bool hideSip);

// The desktop keyboard's shortcuts for the bars' commands (Ctrl+N New,
// Ctrl+O Open, Ctrl+S Save, Ctrl+I Information, Alt+Left/Right Back and
// Forward, F5 Recalculate, Escape Cancel), each working as a tap on its entry;
// and the desktop commands Ctrl+E Export picture and Ctrl+Shift+C Copy picture.
void InstallMenuBarShortcuts();

// Greys or enables the Slideshow item of the bar's Tools menu.
void UpdateSlideshowItem(WindowHandle bar, bool enable);

// Enables or disables a toolbar button of the bar shown (no effect on a bar
// without that button). Any thread.
void EnableMenuBarButton(int command, bool enable);
