// The desktop's dialog for exporting the picture at a larger size: it asks
// for the size, the anti-aliasing, the colouring and the file, then runs the
// export that the program hands it on a thread of its own, with a progress
// bar, the time left and Cancel. It is not modal: the main window goes on
// while it is up. One such dialog at a time; asking again brings it to the
// front. Called on the GUI thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/files.h"
#include "platform/window_handle.h"

constexpr int MinExportSide = 240;
constexpr int MaxExportSide = 16384;
constexpr int DefaultExportSide = 2048;

struct ExportChoice {
  int side;          // MinExportSide..MaxExportSide
  int antialias;     // samples per pixel side: 1 (off), 2, 3 or 4
  bool smooth;       // continuous colours (always in true colour)
  bool trueColor;    // false: the screen's 5-6-5 look (bands only)
  char path[MaxPath];
};

// What a running export and the dialog share.
struct ExportProgress {
  std::atomic<int> rowsDone{0}; // picture rows computed so far, of side
  std::atomic<bool> stop{false}; // Cancel: the export ends before its next row
};

// The export the program hands the dialog. run is called on the dialog's
// own thread; it writes the file whole or not at all, reads progress.stop
// and sets progress.rowsDone. It returns true when the file was written;
// otherwise message says what failed (empty after a Cancel). release is
// called once, on the GUI thread, when the dialog no longer needs context.
struct ExportTask {
  bool (*run)(void *context, const ExportChoice &choice, ExportProgress &progress, char *message,
              int messageSize);
  void (*release)(void *context);
  void *context;
};

void ShowExportDialog(WindowHandle owner, const ExportTask &task);
