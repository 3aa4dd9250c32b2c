#include "app/tasks.h"

#include "app/hosts.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/status_line.h"
#include "display/palette.h"
#include "engine/calculation.h"
#include "store/commands.h"
#include "store/settings.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

TaskState taskState;

namespace {

// Creates the task's thread; once it runs, the Cancel-only bar replaces the
// bar shown and the selection goes.
bool StartTask(ThreadProc body, uintptr_t argument)
{
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(body, argument, &id);
  if (!thread)
    return false;
  taskState.thread = thread;
  taskState.threadId = id;
  if (menuBar)
    DestroyWindow(menuBar);
  menuBar = CreateMenuBar(mainWindow, CancelMenuBarId, true);
  zoomSelection.active = 0;
  return true;
}

WindowHandle TaskMainWindow()
{
  return GetParent(statusLine);
}

void RepaintWhole(WindowHandle window)
{
  InvalidateRect(window, nullptr, false);
  UpdateWindow(window);
}

uint8_t NextCyclingOffset(uint8_t offset, uint32_t count, bool inward)
{
  if (inward)
    return offset > 0 ? static_cast<uint8_t>(offset - 1) : static_cast<uint8_t>(count - 1);
  return offset < count - 1 ? static_cast<uint8_t>(offset + 1) : 0;
}

} // namespace

bool StartCalculation(uintptr_t pushToHistory)
{
  return StartTask(CalculationTask, pushToHistory);
}

bool StartSlideshow()
{
  return StartTask(SlideshowTask, 0);
}

bool StartColorCycling(bool inward)
{
  return StartTask(ColorCyclingTask, inward ? 1 : 0);
}

void CancelTask()
{
  if (TaskRunning())
    PostThreadMessage(taskState.threadId, WM_TASK_STOP, 0, 0);
}

void RestoreMainMenuBar()
{
  if (menuBar)
    DestroyWindow(menuBar);
  menuBar = CreateMenuBar(mainWindow, MainMenuBarId, true);
  EnableMenuBarButton(IDM_ZOOM, false);
  viewHistory.UpdateToolbar();
}

void HandleTaskDone()
{
  // The thread has posted its last message; its record goes when it ends.
  if (taskState.thread)
    CloseThreadHandle(taskState.thread);
  taskState.thread = nullptr;
  taskState.threadId = 0;
  RestoreMainMenuBar();
  viewHistory.RestoreCurrent(currentView, currentImage);
}

bool StopTaskAtExit(uint32_t timeoutMs)
{
  if (!TaskRunning())
    return true;
  PostThreadMessage(taskState.threadId, WM_TASK_STOP, 0, 0);
  uint32_t exitCode = 0;
  if (!WaitForThread(taskState.thread, timeoutMs, &exitCode))
    return false;
  CloseThreadHandle(taskState.thread);
  taskState.thread = nullptr;
  taskState.threadId = 0;
  return true;
}

uint32_t CalculationTask(uintptr_t pushToHistory)
{
  return CalculationThread(calculationHost, pushToHistory);
}

uint32_t SlideshowTask(uintptr_t)
{
  WindowHandle window = TaskMainWindow();
  for (;;) {
    viewHistory.SlideshowStep(currentImage);
    WaitForPostedMessage(settings.ssDelay * 1000u);
    if (TakeStopRequest())
      break;
  }
  PostMessage(window, WM_TASK_DONE, 0, 0);
  return 0;
}

uint32_t ColorCyclingTask(uintptr_t inward)
{
  WindowHandle window = TaskMainWindow();
  SetStatusLineText("Color cycling...");
  for (;;) {
    palette.offset = NextCyclingOffset(palette.offset, palette.count, inward != 0);
    RepaintWhole(window);
    WaitForPostedMessage(settings.ccDelay);
    if (TakeStopRequest())
      break;
  }
  viewHistory.ShowStatus();
  palette.offset = 0;
  RepaintWhole(window);
  PostMessage(window, WM_TASK_DONE, 0, 0);
  return 0;
}
