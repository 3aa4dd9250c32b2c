// The records through which the history and the zoom selection reach the
// main window and the platform.
#pragma once

#include "store/view_history.h"
#include "store/zoom_selection.h"

extern const HistoryHost historyHost;
extern const ZoomHost zoomHost;

// Invalidates the image square without erasing and paints it at once.
void RepaintImage();
// Invalidates the whole client area without erasing and paints it at once.
void RepaintMainWindow();
// The program's error box, owned by the main window.
void ShowErrorBox(const char *text);
// Removes a waiting WM_TASK_STOP from the calling thread's queue.
bool TakeStopRequest();
