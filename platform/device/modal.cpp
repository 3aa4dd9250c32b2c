#include "platform/device/modal.h"

#include <algorithm>
#include <cstring>

#include "platform/device/on_gui.h"
#include "platform/device/state.h"
#include "platform/device/windows.h"
#include "platform/message_box.h"

namespace device {

namespace {

ModalServices &Modal() { return TheDevice().modal; }

// A chosen name without an extension gets the default one, as the chooser
// would have added it.
bool AddDefaultExtension(FileChooser &chooser)
{
  if (!chooser.defaultExtension || !*chooser.defaultExtension)
    return true;
  const char *slash = std::strrchr(chooser.fileName, '/');
  const char *name = slash ? slash + 1 : chooser.fileName;
  if (std::strchr(name, '.'))
    return true;
  const size_t length = std::strlen(chooser.fileName);
  const size_t extension = std::strlen(chooser.defaultExtension);
  if (length + 1 + extension + 1 > chooser.fileNameSize)
    return false;
  chooser.fileName[length] = '.';
  std::memcpy(chooser.fileName + length + 1, chooser.defaultExtension, extension + 1);
  return true;
}

int MessageBoxOnGui(WindowHandle owner, const char *text, const char *caption, uint32_t flags)
{
  return Gui<ShowMessageBox>(owner, text, caption, flags);
}

} // namespace

void StartModalServices() { SetMessageBoxHandler(MessageBoxOnGui); }

void StopModalServices()
{
  SetMessageBoxHandler(nullptr);
  Modal().presenter = nullptr;
}

int ShowMessageBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags)
{
  PlatformWindow *previous = BeginModal();
  const int answer = Modal().presenter ? Modal().presenter(owner, text, caption, flags)
                                       : Host().ShowMessageBox(owner, text, caption, flags);
  EndModal(previous);
  return answer;
}

bool RunFileChooser(FileChooser &chooser, bool save)
{
  PlatformWindow *previous = BeginModal();
  // What the caller proposed comes back on cancel.
  char before[1024];
  const size_t kept = strnlen(chooser.fileName, std::min<size_t>(chooser.fileNameSize, sizeof before) - 1);
  std::memcpy(before, chooser.fileName, kept);
  before[kept] = '\0';
  bool chosen = Modal().chooserHandler ? Modal().chooserHandler(chooser, save) : Host().ChooseFile(chooser, save);
  // The answer must fit the buffer with its terminator.
  if (chosen && (strnlen(chooser.fileName, chooser.fileNameSize) >= chooser.fileNameSize ||
                 (save && !AddDefaultExtension(chooser)))) {
    chosen = false;
    chooser.pathTooLong = true;
  }
  if (!chosen)
    std::memcpy(chooser.fileName, before, kept + 1);
  EndModal(previous);
  return chosen;
}

FileChooserHandler SetFileChooserHandler(FileChooserHandler handler)
{
  const FileChooserHandler previous = Modal().chooserHandler;
  Modal().chooserHandler = handler;
  return previous;
}

bool ShowHelp(const char *anchor)
{
  char url[4096];
  if (!Host().HelpDocumentUrl(anchor, url, sizeof url))
    return false;
  // Always the program's own window: a desktop's opener may hand the
  // document to anything (an editor on its source) and lose the section.
  if (Modal().helpLauncher && Modal().helpLauncher(url))
    return true;
  return Host().ShowHelpWindow(url);
}

HelpLauncher SetHelpLauncher(HelpLauncher launcher)
{
  const HelpLauncher previous = Modal().helpLauncher;
  Modal().helpLauncher = launcher;
  return previous;
}

void MessageBeep(uint32_t)
{
  Modal().beepCount++;
  Host().Beep();
}

} // namespace device
