#include "app/open_files.h"

#include <cstring>

#include "app/hosts.h"
#include "app/main_window.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "platform/files.h"
#include "platform/open_requests.h"
#include "platform/window.h"
#include "store/fractal_file.h"
#include "store/palette_file.h"

namespace {

int messageDepth = 0;     // messages of the main window being handled, nested
bool openAfterMessage;    // a request came while one was being handled

bool FitsNameBuffer(const char *path)
{
  if (std::strlen(path) < static_cast<size_t>(MaxPath))
    return true;
  ShowErrorBox("Could not open file!");
  return false;
}

// Opens one request; true if it started a calculation.
bool OpenRequested(const OpenRequest &request)
{
  const std::string *view = nullptr;
  for (const std::string &path : request.paths) {
    if (NamesPalette(path))
      LoadPaletteFile(path.c_str());
    else
      view = &path;
  }
  return view && OpenViewFile(view->c_str()) && TaskRunning();
}

} // namespace

bool NamesPalette(const std::string &path)
{
  if (path.size() < 4)
    return false;
  const char *extension = path.c_str() + path.size() - 4;
  return extension[0] == '.' && (extension[1] | 0x20) == 'k' && (extension[2] | 0x20) == 'v' &&
         (extension[3] | 0x20) == 'p';
}

bool OpenViewFile(const char *path)
{
  if (!FitsNameBuffer(path) || !LoadFractalFile(mainWindow, path, currentView))
    return false;
  StartCalculation(1);
  return true;
}

bool LoadPaletteFile(const char *path)
{
  if (!FitsNameBuffer(path) || !LoadPalette(mainWindow, path, false))
    return false;
  RebuildPixelCache();
  RepaintImage();
  return true;
}

void OpenWaitingFiles()
{
  if (!OpenRequestWaiting())
    return;
  if (messageDepth > 1) {
    openAfterMessage = true;
    return;
  }
  OpenRequest request;
  while (!TaskRunning() && TakeOpenRequest(request))
    if (OpenRequested(request))
      return;
}

MainWindowMessageScope::MainWindowMessageScope() { messageDepth++; }

MainWindowMessageScope::~MainWindowMessageScope()
{
  if (--messageDepth == 0 && openAfterMessage) {
    openAfterMessage = false;
    PostMessage(mainWindow, WM_OPEN_FILES, 0, 0);
  }
}
