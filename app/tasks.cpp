#include "app/tasks.h"

#include "app/calculation_host.h"
#include "app/on_gui_thread.h"
#include "app/status_line.h"
#include "app/task_thread.h"
#include "display/palette.h"
#include "platform/menu_bar.h"
#include "platform/window.h"
#include "store/commands.h"
#include "store/settings.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

namespace {

// What the Cancel-only bar replaced, so that a task that cannot start puts
// it back. Only the main bar can be shown when a task starts: the New fractal
// dialog's empty bar is gone with the dialog before its calculation starts.
struct ReplacedBar {
  bool mainBar;
  bool zoomEnabled;
  int32_t selectionActive;
};

ReplacedBar ShowCancelBar(ProgramContext &program)
{
  const WindowHandle shown = program.menuBar.Shown();
  const ReplacedBar replaced = {MenuBarId(shown) == MainMenuBarId, IsToolbarButtonEnabled(shown, IDM_ZOOM),
                                program.selection.active};
  program.menuBar.Swap(program.mainWindow, CancelMenuBarId, program.history);
  program.selection.active = 0;
  return replaced;
}

void PutBackBar(ProgramContext &program, const ReplacedBar &replaced)
{
  program.menuBar.Release();
  if (replaced.mainBar) {
    program.menuBar.Swap(program.mainWindow, MainMenuBarId, program.history);
    program.menuBar.EnableButton(IDM_ZOOM, replaced.zoomEnabled);
    program.history.UpdateToolbar();
  }
  program.selection.active = replaced.selectionActive;
}

// The task bodies, as the task threads run them; the argument is the program.
uint32_t CalculationTask(uintptr_t argument);
uint32_t SlideshowTask(uintptr_t argument);
uint32_t ColorCyclingTask(uintptr_t argument);

ProgramContext &ProgramOf(uintptr_t argument)
{
  return *reinterpret_cast<ProgramContext *>(argument);
}

// The Cancel-only bar replaces the bar shown and the selection goes before
// the task's thread starts, so the task never runs beside a half-swapped
// bar. When the thread cannot be made, the bar and the selection are put back
// as they were.
bool StartTask(ProgramContext &program, ThreadProc body)
{
  const ReplacedBar replaced = ShowCancelBar(program);
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(body, reinterpret_cast<uintptr_t>(&program), &id);
  if (!thread) {
    PutBackBar(program, replaced);
    return false;
  }
  program.task.thread = thread;
  program.task.threadId = id;
  return true;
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

// The GUI thread owns the palette's offset, program.currentImage and the history:
// the tasks change them only inside calls that run on the GUI thread while
// the task waits.
uint32_t CalculationTask(uintptr_t argument)
{
  const TaskState &task = ProgramOf(argument).task;
  return RunCalculation(ProgramOf(argument), task.calculation, task.pushToHistory);
}

uint32_t SlideshowTask(uintptr_t argument)
{
  ProgramContext &program = ProgramOf(argument);
  // The task finds the main window as the status line's parent.
  WindowHandle window = GetParent(program.statusLine);
  for (;;) {
    OnGuiThread([&] { program.history.SlideshowStep(program.currentImage); });
    WaitForPostedMessage(settings.ssDelay * 1000u);
    if (TakeStopRequest())
      break;
  }
  PostMessage(window, WM_TASK_DONE, 0, 0);
  return 0;
}

uint32_t ColorCyclingTask(uintptr_t argument)
{
  ProgramContext &program = ProgramOf(argument);
  WindowHandle window = GetParent(program.statusLine);
  const bool inward = program.task.inward;
  SetStatusLineText(program, "Color cycling...");
  for (;;) {
    OnGuiThread([&] {
      palette.offset = NextCyclingOffset(palette.offset, palette.count, inward);
      RepaintWhole(window);
    });
    WaitForPostedMessage(settings.ccDelay);
    if (TakeStopRequest())
      break;
  }
  OnGuiThread([&] { program.history.ShowStatus(); });
  OnGuiThread([&] {
    palette.offset = 0;
    RepaintWhole(window);
  });
  PostMessage(window, WM_TASK_DONE, 0, 0);
  return 0;
}

} // namespace

bool StartCalculation(ProgramContext &program, bool pushToHistory)
{
  // The task computes from a copy of its input, made before it starts.
  program.task.calculation = CurrentCalculationInput(program);
  program.task.pushToHistory = pushToHistory;
  return StartTask(program, CalculationTask);
}

bool StartSlideshow(ProgramContext &program)
{
  return StartTask(program, SlideshowTask);
}

bool StartColorCycling(ProgramContext &program, bool inward)
{
  program.task.inward = inward;
  return StartTask(program, ColorCyclingTask);
}

void CancelTask(const ProgramContext &program)
{
  if (TaskRunning(program))
    PostThreadMessage(program.task.threadId, WM_TASK_STOP, 0, 0);
}

void RestoreMainMenuBar(ProgramContext &program)
{
  program.menuBar.Swap(program.mainWindow, MainMenuBarId, program.history);
  program.menuBar.EnableButton(IDM_ZOOM, false);
  program.history.UpdateToolbar();
}

void HandleTaskDone(ProgramContext &program)
{
  // The thread has posted its last message; its record goes when it ends.
  if (program.task.thread)
    CloseThreadHandle(program.task.thread);
  program.task.thread = nullptr;
  program.task.threadId = 0;
  RestoreMainMenuBar(program);
  program.history.RestoreCurrent(program.currentView, program.currentImage);
}

bool StopTaskAtExit(ProgramContext &program, uint32_t timeoutMs)
{
  if (!TaskRunning(program))
    return true;
  PostThreadMessage(program.task.threadId, WM_TASK_STOP, 0, 0);
  uint32_t exitCode = 0;
  if (!WaitForThread(program.task.thread, timeoutMs, &exitCode))
    return false;
  CloseThreadHandle(program.task.thread);
  program.task.thread = nullptr;
  program.task.threadId = 0;
  return true;
}
