// The window table: window records, their handles and where they lie.
#pragma once

#include <cstdint>

#include "platform/device/state.h"
#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace device {

bool Alive(const PlatformWindow *window);
// The window a handle names, or null when it names none (never made, gone,
// or its slot taken by a newer window since); and the handle of a window.
PlatformWindow *Lookup(WindowHandle handle);
WindowHandle HandleOf(const PlatformWindow *window);
// A handle that names no window of this process (the other copy's stand-in).
WindowHandle ReservedHandle();
// A window procedure of the device's own, written over the record; it is
// registered as OverRecord<Proc>, which looks the handle up first (a handle
// that names no window is never dispatched, so the record is not null).
using RecordProc = intptr_t (*)(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
template <RecordProc proc> intptr_t OverRecord(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  PlatformWindow *record = Lookup(window);
  return record ? proc(record, message, wParam, lParam) : 0;
}
PlatformWindow *AllocateWindow();
PlatformWindow *WindowSlot(int index);
int WindowSlotCount();
const WindowClassRecord *FindClass(const char *name);

bool IsTopLevel(const PlatformWindow *window);
PlatformWindow *FrontWindow();        // the top-level window in front
PlatformWindow *FirstTopLevel();      // the oldest top-level window still there
PlatformWindow *WindowAt(int x, int y);
// Visible with all its parents.
bool ShownOnScreen(const PlatformWindow *window);
Rect ClientRectOf(const PlatformWindow *window);   // client coordinates
Point ClientOrigin(const PlatformWindow *window);  // screen coordinates of client (0, 0)
Rect ClientOnScreen(const PlatformWindow *window);
Rect WindowOnScreen(const PlatformWindow *window);

// Calls the window's procedure; 0 for a window gone.
intptr_t CallProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void InvalidateWhole(PlatformWindow *window, bool erase);
// After a window went away or moved, what lay under it is painted again.
void InvalidateAllShown();
// Makes next the active window (and the focus), with WM_ACTIVATE,
// WM_KILLFOCUS and WM_SETFOCUS to the windows concerned.
void Activate(PlatformWindow *next);
// Queues input for a window still there.
void PostInput(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The shown window with an invalid part made first, or null.
PlatformWindow *NextToPaint();

} // namespace device
