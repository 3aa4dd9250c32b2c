// The modal services (platform/message_box.h, file_chooser.h, help.h,
// sound.h): while the host's box or chooser is up the device takes no input
// and the window in front stays active.
#pragma once

#include <cstdint>

#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/window_handle.h"

namespace device {

// Makes MessageBox show the host's box (at start) and the stand-in to
// standard error again (at stop).
void StartModalServices();
void StopModalServices();

int ShowMessageBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags);
bool RunFileChooser(FileChooser &chooser, bool save);
FileChooserHandler SetFileChooserHandler(FileChooserHandler handler);
bool ShowHelp(const char *anchor);
HelpLauncher SetHelpLauncher(HelpLauncher launcher);
void MessageBeep(uint32_t type);

} // namespace device
