// The desktop's open and save file choosers, modal to their owner. While one
// is up the screen takes no input; the owner stays active, since the chooser
// is the program's own and not another program. Called on the GUI thread.
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2;   // save: ask before replacing a file
constexpr uint32_t OFN_HIDEREADONLY = 0x4;
constexpr uint32_t OFN_NOREADONLYRETURN = 0x400;

struct FileChooser {
  WindowHandle owner;
  const char *filterName;        // "Kovra (*.kvf)"
  const char *filterPattern;     // "*.kvf"
  char *fileName;                // in: the proposed name ("" for none); out: the chosen path
  uint32_t fileNameSize;         // chars in fileName, terminator included (260)
  const char *title;
  const char *defaultExtension;  // without the dot, added to a chosen name without one; may be null
  uint32_t flags;                // OFN_*
  bool pathTooLong;              // out: the user chose a file whose path (with the default
                                 // extension) does not fit fileName; the chooser then says false
};

// True when the user chose a file whose path fits fileName; false for
// cancel (fileName unchanged) or a path that is too long (pathTooLong set, so
// the caller can say that the file cannot be opened).
bool GetOpenFileName(FileChooser &chooser);
bool GetSaveFileName(FileChooser &chooser);

// The seam: the backend installs the real choosers; a test installs its own
// to see what was asked and to answer. save tells which chooser it is. The
// handler runs on the GUI thread. A handler that stands for the user choosing
// a path longer than fileName sets pathTooLong and says false, as the real
// chooser does. Returns the
// previous handler; null restores the backend's.
using FileChooserHandler = bool (*)(FileChooser &chooser, bool save);
FileChooserHandler SetFileChooserHandler(FileChooserHandler handler);
