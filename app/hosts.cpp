#include "app/hosts.h"

#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "engine/layout.h"
#include "platform/clock.h"
#include "platform/escape.h"
#include "platform/message_box.h"
#include "platform/power.h"
#include "platform/sound.h"
#include "platform/threads.h"
#include "store/settings.h"

namespace {

// The task finds the main window as the status line's parent.
WindowHandle TaskMainWindow()
{
  return GetParent(statusLine);
}

void RepaintRows(int left, int top, int right, int bottom)
{
  const Rect rect = {left, top, right, bottom};
  WindowHandle window = TaskMainWindow();
  InvalidateRect(window, &rect, false);
  UpdateWindow(window);
}

void BeepInformation()
{
  MessageBeep(MB_ICONINFORMATION);
}

uint32_t TickCount()
{
  return GetTickCount();
}

uint32_t PowerStatusOf(PowerStatus *status)
{
  return GetSystemPowerStatus(*status);
}

void DisplayEscape(const VideoPowerManagement *input)
{
  DCHandle screen = GetDC(nullptr);
  ExtEscape(screen, SETPOWERMANAGEMENT, sizeof *input, input, 0, nullptr);
  ReleaseDC(nullptr, screen);
}

void PostTaskDone()
{
  PostMessage(TaskMainWindow(), WM_TASK_DONE, 0, 0);
}

void HistoryPush() { viewHistory.Push(currentView, currentImage); }
void HistoryReplaceCurrent() { viewHistory.ReplaceCurrent(currentView, currentImage); }
void HistoryRestoreCurrent() { viewHistory.RestoreCurrent(currentView, currentImage); }
void HistoryShowStatus() { viewHistory.ShowStatus(); }
void HistoryStepBack() { viewHistory.StepBack(currentView, currentImage); }
void HistoryStepForward() { viewHistory.StepForward(currentView, currentImage); }

// The setting holds 0..3; anything else reads as a value no list offers.
uint8_t PowerSaveSetting()
{
  return settings.PowerSave >= 0 && settings.PowerSave <= 3 ? static_cast<uint8_t>(settings.PowerSave)
                                                            : 0xFF;
}
bool BeepSetting() { return settings.Beep != 0; }
bool ScreenOffSupportedResult() { return ScreenOffSupported; }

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

const CalculationHost calculationHost = {
    .setStatusText = SetStatusLineText,
    .takeStopRequest = TakeStopRequest,
    .repaint = RepaintRows,
    .errorBox = ShowErrorBox,
    .beepInformation = BeepInformation,
    .tickCount = TickCount,
    .powerStatus = PowerStatusOf,
    .displayEscape = DisplayEscape,
    .postTaskDone = PostTaskDone,
    .historyPush = HistoryPush,
    .historyReplaceCurrent = HistoryReplaceCurrent,
    .historyRestoreCurrent = HistoryRestoreCurrent,
    .historyShowStatus = HistoryShowStatus,
    .powerSaveSetting = PowerSaveSetting,
    .beepSetting = BeepSetting,
    .screenOffSupported = ScreenOffSupportedResult,
};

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
