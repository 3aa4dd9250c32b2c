// The handle by which the program names a window. What stands behind it is
// the backend's business.
#pragma once

struct PlatformWindow;
using WindowHandle = PlatformWindow *;
