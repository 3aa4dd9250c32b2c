#include "app/hosts.h"


#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "engine/layout.h"
#include "platform/gx.h"
#include "platform/message_box.h"
#include "platform/threads.h"
#include "store/settings.h"

namespace {

// The palette converts to the display's layout by the display's own flags.
static_assert(kfDirect555 == GXFormatDirect555 && kfDirect565 == GXFormatDirect565 &&
              kfDirect444 == GXFormatDirect444 && kfDirectInverted == GXFormatInverted &&
              kfDirectLayoutMask == GXFormatDirectLayouts);

void HistoryShowStatus() { viewHistory.ShowStatus(); }
void HistoryStepBack() { viewHistory.StepBack(currentView, currentImage); }
void HistoryStepForward() { viewHistory.StepForward(currentView, currentImage); }

void CancelSelection() { zoomSelection.active = 0; }

void InvalidateImageOf(WindowHandle window)
{
  const Rect rect = {ImageRect.left, ImageRect.top, ImageRect.right, ImageRect.bottom};
  InvalidateRect(window, &rect, false);
}

void UpdateWindowOf(WindowHandle window) { UpdateWindow(window); }

void StartZoomCalculation() { StartCalculation(1); }

} // namespace

bool TakeStopRequest()
{
  WindowMessage message;
  return PeekMessage(message, nullptr, WM_TASK_STOP, WM_TASK_STOP, true);
}

void RepaintImage()
{
  InvalidateImageOf(mainWindow);
  UpdateWindow(mainWindow);
}

void RepaintMainWindow()
{
  InvalidateRect(mainWindow, nullptr, false);
  UpdateWindow(mainWindow);
}

void ShowErrorBox(const char *text)
{
  MessageBox(mainWindow, text, nullptr, MB_ERRORBOX);
}

const HistoryHost historyHost = {
    .setStatusText = SetStatusLineText,
    .enableButton = EnableMenuBarButton,
    .cancelSelection = CancelSelection,
    .invalidateImage = InvalidateImageOf,
    .updateWindow = UpdateWindowOf,
    .backTooltip = backTooltip,
    .forwardTooltip = forwardTooltip,
};

const ZoomHost zoomHost = {
    .enableButton = EnableMenuBarButton,
    .repaintImage = RepaintImage,
    .showStatus = HistoryShowStatus,
    .stepBack = HistoryStepBack,
    .stepForward = HistoryStepForward,
    .startCalculation = StartZoomCalculation,
};
