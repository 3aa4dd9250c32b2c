// The HTML viewer as the dialogs use it: made at run time as control 10 and
// filled with the viewer calls of platform/typed_controls.h.
#pragma once

#include "platform/window_handle.h"

// The viewer in the dialog's client rectangle shrunk by the given margins
// (pixels); with a border for the About dialog. Null if it cannot be made.
WindowHandle CreateHtmlView(WindowHandle dialog, int left, int top, int right, int bottom, bool border);
