/*
 * Fills the records of function pointers through which the history and the zoom selection act on
 * the window. The functions carry no context argument, so each that needs the program finds it
 * through Shown, which follows ProgramOfWindows without a null check: they may run only once a
 * program's windows exist. The repaint helpers invalidate and then update, so the picture is
 * painted before they return.
 */
#include "app/hosts.h"

#include "app/status_line.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "engine/layout.h"
#include "platform/gx.h"
#include "platform/message_box.h"
#include "store/settings.h"

namespace {

// The palette converts to the display's layout by the display's own flags.
static_assert(kfDirect555 == GXFormatDirect555 && kfDirect565 == GXFormatDirect565 &&
              kfDirect444 == GXFormatDirect444 && kfDirectInverted == GXFormatInverted &&
              kfDirectLayoutMask == GXFormatDirectLayouts);

// The store's host records are plain functions: they reach the program
// whose windows are shown, on the GUI thread.
ProgramContext &Shown() { return *ProgramOfWindows(); }

void SetStatusText(const char *text) { SetStatusLineText(Shown(), text); }
void EnableButton(int command, bool enable) { Shown().menuBar.EnableButton(command, enable); }
void HistoryShowStatus() { Shown().history.ShowStatus(); }
void HistoryStepBack() { Shown().history.StepBack(Shown().currentView, Shown().currentImage); }
void HistoryStepForward() { Shown().history.StepForward(Shown().currentView, Shown().currentImage); }
// Clears only the flag; button and repaint are left to the caller, unlike the pan drag's own
// cancelling.
void CancelSelection() { Shown().selection.active = 0; }
void RepaintShownImage() { RepaintImage(Shown()); }
// The true asks for the result to be pushed as a new history entry.
void StartZoomCalculation() { StartCalculation(Shown(), true); }

void InvalidateImageOf(WindowHandle window)
{
  // The layout has its own rectangle type, so the edges are copied into the platform's.
  const LayoutRect &image = Shown().layout.ImageRect;
  const Rect rect = {image.left, image.top, image.right, image.bottom};
  InvalidateRect(window, &rect, false);
}

void UpdateWindowOf(WindowHandle window) { UpdateWindow(window); }

} // namespace

// Only the tooltips come from the program passed in. The functions act on the program whose
// windows are shown, so the two must be the same one.
HistoryHost ProgramHistoryHost(ProgramContext &program)
{
  return {
      .setStatusText = SetStatusText,
      .enableButton = EnableButton,
      .cancelSelection = CancelSelection,
      .invalidateImage = InvalidateImageOf,
      .updateWindow = UpdateWindowOf,
      .backTooltip = program.menuBar.tooltips.back,
      .forwardTooltip = program.menuBar.tooltips.forward,
  };
}

ZoomHost ProgramZoomHost()
{
  return {
      .enableButton = EnableButton,
      .repaintImage = RepaintShownImage,
      .showStatus = HistoryShowStatus,
      .stepBack = HistoryStepBack,
      .stepForward = HistoryStepForward,
      .startCalculation = StartZoomCalculation,
  };
}

void RepaintImage(const ProgramContext &program)
{
  InvalidateImageOf(program.mainWindow);
  UpdateWindow(program.mainWindow);
}

void RepaintMainWindow(const ProgramContext &program)
{
  // A null rectangle stands for the whole client area.
  InvalidateRect(program.mainWindow, nullptr, false);
  UpdateWindow(program.mainWindow);
}

void ShowErrorBox(const ProgramContext &program, const char *text)
{
  MessageBox(program.mainWindow, text, nullptr, MB_ERRORBOX);
}
