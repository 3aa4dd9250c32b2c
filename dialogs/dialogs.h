// The modal dialogs of the main window. Each runs until the user closes it
// and returns IDOK or IDCANCEL (-1 if it could not be made).
#pragma once

#include "platform/window_handle.h"

// New fractal (IDM_NEW). On opening it destroys the main window's menu bar
// and puts an empty bar of its own in its place (menuBar names it while the
// dialog is up). That bar ends with the dialog and menuBar is then null; the
// main window brings its own bar back as after a task: StartCalculation on
// IDOK, WM_TASK_DONE posted to itself otherwise. On IDOK currentView and
// settings.Params hold the new view.
int NewFractalDialog(WindowHandle owner);

// Options (IDM_OPTIONS): edits settings and the limit and number format of
// currentView; the power-save choice only when ScreenOffSupported.
int OptionsDialog(WindowHandle owner);

// Information (IDM_INFO): the numbers of currentView and currentImage.
int InformationDialog(WindowHandle owner);

// About (IDM_ABOUT).
int AboutDialog(WindowHandle owner);
