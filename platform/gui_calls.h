// Running a call on the GUI thread while the calling thread waits.
//
// This is the machinery behind the window functions that other threads may
// call. A task also uses it to change what the GUI thread owns and paints
// (the palette's offset, the picture shown) on the GUI thread, so the change
// and its repaint never run beside a paint. The backend names the GUI thread
// and gives a wake function that makes the GUI thread serve the waiting calls
// soon (from its event loop, from any modal loop, and from WaitForThread).
#pragma once

using GuiCall = void (*)(void *context);

// Marks the calling thread as the GUI thread; wake is called from other
// threads whenever a call or a message is waiting for the GUI thread.
void SetGuiThread(void (*wake)());
// Forgets the GUI thread: later calls run on the calling thread.
void ClearGuiThread();

// On the GUI thread (or with none set) runs call(context) at once; on any
// other thread queues it, wakes the GUI thread and waits until it has run.
void RunOnGuiThread(GuiCall call, void *context);

// Runs the calls that wait (GUI thread only); true if there was any.
bool ServeGuiCalls();

// Calls the wake function given to SetGuiThread, if any (any thread).
void WakeGuiThread();

// True on the GUI thread, and on any thread while none is set.
bool IsGuiThread();
// True while a call of another thread waits for the GUI thread.
bool GuiCallsWaiting();
