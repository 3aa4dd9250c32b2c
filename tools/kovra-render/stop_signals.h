// Ctrl-C (SIGINT) and SIGTERM as a request to stop: the handler only notes
// the signal; the computation looks at the note before each row and while it
// waits for one.
#pragma once

// Installs the handler for both signals.
void CatchStopSignals();

// The signal that asked to stop, or 0.
int StopSignal();
