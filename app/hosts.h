// The records through which the history and the zoom selection reach the
// main window and the platform, and the repaints they ask for.
#pragma once

#include "app/program_context.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

// For the program whose windows are shown (GUI thread).
HistoryHost ProgramHistoryHost(ProgramContext &program);
ZoomHost ProgramZoomHost();

// Invalidates the image square without erasing and paints it at once.
void RepaintImage(const ProgramContext &program);
// Invalidates the whole client area without erasing and paints it at once.
void RepaintMainWindow(const ProgramContext &program);
// The program's error box, owned by the main window.
void ShowErrorBox(const ProgramContext &program, const char *text);
