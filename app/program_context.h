// The program's own state, in one record made at start-up and handed by
// reference to what uses it. Each piece has one owner that changes it: the
// main window's creation sets the handles, start-up the display's properties,
// the menu-bar slot its bar, the task procedures the task state.
#pragma once

#include "app/menu_bar.h"
#include "engine/calculation.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "platform/gx.h"
#include "platform/paint.h"
#include "platform/threads.h"
#include "platform/window_handle.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

struct TaskState {
  ThreadHandle thread = nullptr; // non-null from the start of a task until its WM_TASK_DONE is handled
  ThreadId threadId = 0;
  // What a calculation task computes, copied in before its thread starts;
  // the task only reads it.
  CalculationInput calculation = {};
  bool pushToHistory = false; // the calculation's result is a new history entry
  bool inward = false;        // the colour cycling's direction
};

// The modal dialogs the main window opens. The program's entry point fills
// these in; a missing one shows a notice instead. Each takes the owner and
// the program and returns IDOK or IDCANCEL.
struct ProgramContext;
struct ProgramDialogs {
  int (*newFractal)(WindowHandle owner, ProgramContext &program);
  int (*options)(WindowHandle owner, ProgramContext &program);
  int (*information)(WindowHandle owner, ProgramContext &program);
  int (*about)(WindowHandle owner, ProgramContext &program);
};

// Files the desktop asks the program to open wait while the main window is
// inside a message (a dialog's or box's own loop).
struct OpenRequestState {
  int messageDepth = 0;          // messages of the main window being handled, nested
  bool openAfterMessage = false; // a request came while one was being handled
};

// A pan in progress: where the drag started and how far it has gone.
struct PanDrag {
  bool active;
  int startX, startY; // client coordinates
  int dx, dy;
};

// The Mandelbrot-kind view a Julia-kind view was opened from.
struct JuliaOrigin {
  bool known;
  FractalView left;  // the view left for the Julia set
  FractalView julia; // the Julia set's first view
};

struct ProgramContext {
  FractalView currentView = {};       // the live view: computed, painted, saved
  IterationImage currentImage = {};   // the live image: the counts painted
  ImageLayout layout;                 // the image square in the main window
  ViewHistory history = {};     // the last ten views with their images
  ZoomSelection selection = {}; // the square marked on the image
  WindowHandle mainWindow = nullptr;
  WindowHandle statusLine = nullptr;
  FontHandle statusFont = nullptr; // the status line's bold font, while it exists
  MenuBarSlot menuBar;
  // The display's properties as start-up read them.
  GXDisplayProperties displayProperties = {};
  // The display driver supports the power escape (probed at start-up).
  bool screenOffSupported = false;
  TaskState task;
  ProgramDialogs dialogs = {};
  OpenRequestState openRequests;
  PanDrag panDrag = {};         // the desktop's right or middle drag
  JuliaOrigin juliaOrigin = {}; // where Julia at a point came from
  bool ended = false; // the end of the main window has run
};

inline bool TaskRunning(const ProgramContext &program) { return program.task.thread != nullptr; }

// The program whose windows are shown: the platform's window procedures carry
// no data of their own, so the main window's and the status line's reach
// their program through this. Set by InitInstance, cleared by FinishProgram.
ProgramContext *ProgramOfWindows();
void SetProgramOfWindows(ProgramContext *program);
