// Ctrl-C (SIGINT) and SIGTERM end kovra-render at once, at any point: the
// handler removes the temporary files of the outputs not yet in place and
// ends the process with 128 + the signal's number, so a run stuck in a write
// (a full pipe, a slow device) ends as well. Only while the finished outputs
// are given their names is a signal held back, so that they all come into
// place or none does; it takes effect right after.
#pragma once

// Installs the handler for both signals; SIGPIPE is ignored, so that a closed
// pipe on standard output is a write error with a message.
void CatchStopSignals();

// From here a stop signal is only noted.
void HoldStopSignals();

// Ends the process by the signal noted while held, if any.
void ReleaseStopSignals();

// The signal that asked to stop while held, or 0.
int StopSignal();
