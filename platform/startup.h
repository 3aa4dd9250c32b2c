// Starting and stopping the platform: the desktop application, the emulated
// device screen and the handlers of the modal services. The thread that
// calls PlatformStart is the GUI thread.
#pragma once

// argc and argv are the program's (the desktop toolkit may take options from
// them); they must live until PlatformStop. False if the desktop cannot be
// reached. The emulated screen window is shown when the first top-level
// window of the program is shown.
bool PlatformStart(int &argc, char **argv);

// Closes the desktop window and ends the desktop application. Threads that
// still run are left alone; the program joins them first (WaitForThread).
void PlatformStop();
