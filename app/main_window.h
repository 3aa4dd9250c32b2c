// The main window: its handles, the display it paints into, and its
// message handler.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/gx.h"
#include "platform/window.h"

// The bottom rows of the client area that the menu bar covers.
constexpr int MenuBarHeight = 26;
// The status line's child id.
constexpr int StatusLineId = 2;

extern WindowHandle mainWindow;
extern WindowHandle statusLine;
// The bar shown for the main window; it changes whenever the bar is swapped
// (a task starts or ends, the New fractal dialog opens). Null when none.
// Written on the main thread only; a task reads it when the history enables
// buttons, possibly while the bar is being swapped.
extern std::atomic<WindowHandle> menuBar;

// The display's properties as start-up read them.
extern GXDisplayProperties displayProperties;
// The display driver supports the power escape (set at start-up).
extern bool ScreenOffSupported;

intptr_t MainWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The paint handler of the main window.
void PaintMainWindow(WindowHandle window);

// The settings are saved, the menu bar destroyed and the message loop told
// to end; used by WM_DESTROY and by minimising when "Close" is set. Runs its
// steps once per run.
void EndMainWindow();
