// The end of the session: SIGTERM (logout, a service manager), SIGHUP (the
// terminal went away) and SIGINT (Ctrl-C) close the program as the desktop's
// close button does, so the settings are saved on the way out. The handler
// only writes a byte into a pipe; the GUI thread reads it and posts the close.
// A second signal while the first is still being served ends the program at
// once, as the signal would have without a handler (end_signals.cpp).
#pragma once

// Makes the pipe the handler writes to: its read end (not blocking), or -1
// when it could not be made.
int OpenEndSignalPipe();
// Installs the handler, once the reader of the pipe is in place.
void CatchEndSignals();
// Reads what the handler wrote, so the pipe is empty again.
void DrainEndSignals();
// The signals' own action again; then the pipe closed.
void RestoreEndSignals();
void CloseEndSignalPipe();
