// Files the desktop asks the program to open: named on the command line,
// dropped on the window, or handed over by a second start of the program.
//
// Each request is one list of files, kept in the order given, with relative
// names made absolute against the folder the request came from. Requests
// wait in arrival order until the program takes them; each one that arrives
// posts WM_OPEN_FILES to the window that receives them, so the program
// learns of it in its message loop. All functions run on the GUI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/window_handle.h"

// Posted to the receiving window when a request arrives; wParam, lParam 0.
constexpr uint32_t WM_OPEN_FILES = WM_USER + 272; // 1296

struct OpenRequest {
  std::vector<std::string> paths; // absolute, in the order given
};

// Queues a request (none for an empty list). Relative paths are taken
// against the current folder.
void RequestOpenFiles(const std::vector<std::string> &paths);

// From now on WM_OPEN_FILES goes to window; one is posted at once when
// requests are waiting. A null window stops the posting.
void ReceiveOpenRequests(WindowHandle window);

bool OpenRequestWaiting();
// The oldest waiting request, taken out of the queue; false if none waits.
bool TakeOpenRequest(OpenRequest &request);

// The files of this start, for a copy of the program that already runs:
// the request that brings that copy to the front (SetForegroundWindow on
// the stand-in FindWindow gives) carries them along. Relative paths are
// made absolute here, since the other copy runs in a folder of its own.
void HandFilesToRunningCopy(const std::vector<std::string> &paths);

// Forgets every request and the receiving window (the end of the platform).
void ClearOpenRequests();
