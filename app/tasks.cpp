#include "app/tasks.h"

#include "app/calculation_host.h"
#include "app/hosts.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/on_gui_thread.h"
#include "app/status_line.h"
#include "display/palette.h"
#include "engine/calculation.h"
#include "platform/gui_calls.h"
#include "platform/menu_bar.h"
#include "store/commands.h"
#include "store/settings.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

TaskState taskState;

namespace {

// What the Cancel-only bar replaced, so that a task that cannot start puts
// it back. Only the main bar can be shown when a task starts: the New fractal
// dialog's empty bar is gone with the dialog before its calculation starts.
struct ReplacedBar {
  bool mainBar;
  bool zoomEnabled;
  int32_t selectionActive;
};

ReplacedBar ShowCancelBar()
{
  const ReplacedBar replaced = {MenuBarId(menuBar) == MainMenuBarId,
                                IsToolbarButtonEnabled(menuBar, IDM_ZOOM), zoomSelection.active};
  if (menuBar)
    DestroyWindow(menuBar);
  menuBar = CreateMenuBar(mainWindow, CancelMenuBarId, true);
  zoomSelection.active = 0;
  return replaced;
}

void PutBackBar(const ReplacedBar &replaced)
{
  if (menuBar)
    DestroyWindow(menuBar);
  menuBar = nullptr;
  if (replaced.mainBar) {
    menuBar = CreateMenuBar(mainWindow, MainMenuBarId, true);
    EnableMenuBarButton(IDM_ZOOM, replaced.zoomEnabled);
    viewHistory.UpdateToolbar();
  }
  zoomSelection.active = replaced.selectionActive;
}

// The Cancel-only bar replaces the bar shown and the selection goes before
// the task's thread starts, so the task never runs beside a half-swapped
// bar. When the thread cannot be made, the bar and the selection are put back
// as they were.
bool StartTask(ThreadProc body, uintptr_t argument)
{
  const ReplacedBar replaced = ShowCancelBar();
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(body, argument, &id);
  if (!thread) {
    PutBackBar(replaced);
    return false;
  }
  taskState.thread = thread;
  taskState.threadId = id;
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

// The GUI thread owns the palette's offset and currentImage: the tasks change
// them only inside these calls, which run on the GUI thread while the task
// waits (RunOnGuiThread).
struct CyclingStep {
  WindowHandle window;
  bool inward;
};

void ShowNextCyclingOffset(void *context)
{
  const CyclingStep *step = static_cast<const CyclingStep *>(context);
  palette.offset = NextCyclingOffset(palette.offset, palette.count, step->inward);
  RepaintWhole(step->window);
}

void ShowCyclingOffsetZero(void *context)
{
  palette.offset = 0;
  RepaintWhole(static_cast<const CyclingStep *>(context)->window);
}

void ShowNextSlide(void *)
{
  viewHistory.SlideshowStep(currentImage);
}

} // namespace

bool StartCalculation(uintptr_t pushToHistory)
{
  // The task computes from a copy of its input, made before it starts.
  taskState.calculation = CurrentCalculationInput();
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
  return RunCalculation(taskState.calculation, pushToHistory != 0);
}

uint32_t SlideshowTask(uintptr_t)
{
  WindowHandle window = TaskMainWindow();
  for (;;) {
    RunOnGuiThread(ShowNextSlide, nullptr);
    WaitForPostedMessage(settings.ssDelay * 1000u);
    if (TakeStopRequest())
      break;
  }
  PostMessage(window, WM_TASK_DONE, 0, 0);
  return 0;
}

uint32_t ColorCyclingTask(uintptr_t inward)
{
  CyclingStep step = {TaskMainWindow(), inward != 0};
  SetStatusLineText("Color cycling...");
  for (;;) {
    RunOnGuiThread(ShowNextCyclingOffset, &step);
    WaitForPostedMessage(settings.ccDelay);
    if (TakeStopRequest())
      break;
  }
  OnGuiThread([] { viewHistory.ShowStatus(); });
  RunOnGuiThread(ShowCyclingOffsetZero, &step);
  PostMessage(step.window, WM_TASK_DONE, 0, 0);
  return 0;
}
