// The API of the modal services over the device: each call runs on the GUI thread.
#include "platform/device/modal.h"
#include "platform/device/on_gui.h"
#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/sound.h"

bool GetOpenFileName(FileChooser &chooser)
{
  // Cleared before the check below, so that an early false never shows a true left over from a
  // previous use of the same record.
  chooser.pathTooLong = false;
  // Without a buffer there is nowhere to put a path, so the call fails here, before it goes
  // through Gui.
  if (!chooser.fileName || chooser.fileNameSize == 0)
    return false;
  return Gui<device::RunFileChooser>(chooser, false);
}

bool GetSaveFileName(FileChooser &chooser)
{
  chooser.pathTooLong = false;
  if (!chooser.fileName || chooser.fileNameSize == 0)
    return false;
  // true asks the shared RunFileChooser for the save form, where GetOpenFileName passes false.
  return Gui<device::RunFileChooser>(chooser, true);
}

FileChooserHandler SetFileChooserHandler(FileChooserHandler handler)
{
  return Gui<device::SetFileChooserHandler>(handler);
}

// anchor goes on as given, null included.
bool ShowHelp(const char *anchor) { return Gui<device::ShowHelp>(anchor); }

HelpLauncher SetHelpLauncher(HelpLauncher launcher) { return Gui<device::SetHelpLauncher>(launcher); }

void MessageBeep(uint32_t type) { Gui<device::MessageBeep>(type); }
