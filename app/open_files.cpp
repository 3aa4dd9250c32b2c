/*
 * Turns waiting open requests into loaded palettes and calculated views, one request at a time.
 * OpenWaitingFiles takes requests only at message depth 1 or less and while no task runs.
 * Otherwise they stay queued until WM_TASK_DONE, or until MainWindowMessageScope posts
 * WM_OPEN_FILES at depth 0.
 */
#include "app/open_files.h"

#include <cstring>

#include "app/hosts.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "platform/files.h"
#include "platform/open_requests.h"
#include "platform/window.h"
#include "store/fractal_file.h"
#include "store/palette_file.h"
#include "store/settings.h"

namespace {

bool FitsNameBuffer(const ProgramContext &program, const char *path)
{
  if (std::strlen(path) < static_cast<size_t>(MaxPath))
    return true;
  ShowErrorBox(program, "Could not open file!");
  return false;
}

// Opens one request; true if it started a calculation.
bool OpenRequested(ProgramContext &program, const OpenRequest &request)
{
  // For a.kvf, p.kvp, b.kvf, the palette p is loaded during the loop and only b is opened after
  // it.
  const std::string *view = nullptr;
  for (const std::string &path : request.paths) {
    if (NamesPalette(path))
      LoadPaletteFile(program, path.c_str());
    else
      view = &path;
  }
  return view && OpenViewFile(program, view->c_str()) && TaskRunning(program);
}

} // namespace

bool NamesPalette(const std::string &path)
{
  // Shorter names would put the extension pointer before the start of the string.
  if (path.size() < 4)
    return false;
  const char *extension = path.c_str() + path.size() - 4;
  // Setting bit 0x20 lowers a letter: 'K' (0x4B) becomes 'k' (0x6B).
  return extension[0] == '.' && (extension[1] | 0x20) == 'k' && (extension[2] | 0x20) == 'v' &&
         (extension[3] | 0x20) == 'p';
}

bool OpenViewFile(ProgramContext &program, const char *path)
{
  if (!FitsNameBuffer(program, path) || !LoadFractalFile(program.mainWindow, path, program.currentView))
    return false;
  // The result is true once the view is loaded, even if no calculation starts; OpenRequested
  // therefore asks TaskRunning as well.
  StartCalculation(program, true);
  return true;
}

bool LoadPaletteFile(ProgramContext &program, const char *path)
{
  if (!FitsNameBuffer(program, path) || !LoadPalette(program.mainWindow, path, false, settings.palette))
    return false;
  // The cache must match the new palette before the repaint.
  RebuildPixelCache();
  RepaintImage(program);
  return true;
}

void OpenWaitingFiles(ProgramContext &program)
{
  if (!OpenRequestWaiting())
    return;
  if (program.openRequests.messageDepth > 1) {
    program.openRequests.openAfterMessage = true;
    return;
  }
  OpenRequest request;
  while (!TaskRunning(program) && TakeOpenRequest(request))
    if (OpenRequested(program, request))
      return;
}

MainWindowMessageScope::MainWindowMessageScope(ProgramContext &program) : program(program)
{
  program.openRequests.messageDepth++;
}

MainWindowMessageScope::~MainWindowMessageScope()
{
  if (--program.openRequests.messageDepth == 0 && program.openRequests.openAfterMessage) {
    program.openRequests.openAfterMessage = false;
    PostMessage(program.mainWindow, WM_OPEN_FILES, 0, 0);
  }
}
