// The modal dialogs of the main window. Each runs until the user closes it
// and returns its result; -1 if it could not be made.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

// New fractal (IDM_NEW). On opening it destroys the bar in *menuBar and puts
// an empty bar of its own there (the handle is stored back into *menuBar);
// that bar stays after the dialog ends, and the main window replaces it as
// after any task: StartCalculation on IDOK, WM_TASK_DONE posted to itself
// otherwise. On IDOK currentView and settings.Params hold the new view.
intptr_t NewFractalDialog(WindowHandle owner, WindowHandle *menuBar);

// Options (IDM_OPTIONS): edits settings and the limit and number format of
// currentView; the power-save choice only with screenOffSupported.
intptr_t OptionsDialog(WindowHandle owner, bool screenOffSupported);

// Information (IDM_INFO): the numbers of currentView and currentImage.
intptr_t InformationDialog(WindowHandle owner);

// About (IDM_ABOUT).
intptr_t AboutDialog(WindowHandle owner);
