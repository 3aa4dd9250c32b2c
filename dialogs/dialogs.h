// The modal dialogs of the main window. Each runs until the user closes it
// and returns IDOK or IDCANCEL (-1 if it could not be made).
#pragma once

#include "app/program_context.h"
#include "platform/window_handle.h"

// New fractal (IDM_NEW). On opening it destroys the main window's menu bar
// and puts an empty bar of its own in its place (the program's menu-bar slot
// shows it while the dialog is up). That bar ends with the dialog and the
// slot is then empty; the
// main window brings its own bar back as after a task: StartCalculation on
// IDOK, WM_TASK_DONE posted to itself otherwise. On IDOK the program's currentView and
// settings.Params hold the new view.
int NewFractalDialog(WindowHandle owner, ProgramContext &program);

// Options (IDM_OPTIONS): edits settings and the limit and number format of
// currentView; the power-save choice only when the program's display driver
// supports the power escape.
int OptionsDialog(WindowHandle owner, ProgramContext &program);

// Information (IDM_INFO): the numbers of the program's currentView and
// currentImage.
int InformationDialog(WindowHandle owner, ProgramContext &program);

// About (IDM_ABOUT).
int AboutDialog(WindowHandle owner, ProgramContext &program);
