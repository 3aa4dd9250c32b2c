/*
 * Fills the three host records, which let the calculation pass, the history and the zoom selection
 * act on the window, the menu bar and the platform through plain function pointers. Most entries
 * are small adapters that supply the globals or constants a call needs, such as the current view
 * and image, or convert between the pass's own records and the platform's. The calculation thread
 * reaches the window in two ways: finished rows go through the row display, and its end is posted
 * as a message. A stop travels the other way, as a message waiting in the task's own queue.
 */
#include "app/hosts.h"

#include <cstdlib>
#include <cstring>

#include "app/calculated_rows.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "engine/layout.h"
#include "platform/clock.h"
#include "platform/escape.h"
#include "platform/gui_calls.h"
#include "platform/gx.h"
#include "platform/message_box.h"
#include "platform/power.h"
#include "platform/sound.h"
#include "platform/threads.h"
#include "store/settings.h"

namespace {

// Inclusive bound: KOVRA_THREADS=1024 is accepted, 1025 falls back to one worker per processor.
constexpr long MaxCalculationWorkers = 1024;

// The task finds the main window as the status line's parent.
WindowHandle TaskMainWindow()
{
  return GetParent(statusLine);
}

// On the GUI thread, so no paint ever sees a row half copied.
// A stop shows the rows kept back first: they were finished before it.
bool TakeCalculationStop()
{
  // The request leaves the queue here, so each stop is reported once. Must run on the task thread,
  // which owns both that queue and the rows kept back.
  if (!TakeStopRequest())
    return false;
  ShowKeptRows();
  return true;
}

void BeepInformation()
{
  MessageBeep(MB_ICONINFORMATION);
}

uint32_t TickCount()
{
  return GetTickCount();
}

// The pass's records carry the platform's values field for field.
static_assert(PassAcLineOnline == AC_LINE_ONLINE && PassBatteryLow == BATTERY_FLAG_LOW &&
              PassBatteryCritical == BATTERY_FLAG_CRITICAL && PassPowerStatusSize == PowerStatusRecordSize);
// The numbers pass through unconverted, so a value that differed on one side would switch the
// display to the wrong state without any error.
static_assert(PassDisplayOn == VideoPowerOn && PassDisplayOff == VideoPowerOff);
// The palette converts to the display's layout by the display's own flags.
static_assert(kfDirect555 == GXFormatDirect555 && kfDirect565 == GXFormatDirect565 &&
              kfDirect444 == GXFormatDirect444 && kfDirectInverted == GXFormatInverted &&
              kfDirectLayoutMask == GXFormatDirectLayouts);

// Both fields are written whatever the platform returns; they are zero if it filled nothing in.
// The size is passed on unchanged, for the caller to judge by.
uint32_t PowerStatusOf(PassPowerStatus *status)
{
  PowerStatus platformStatus = {};
  const uint32_t size = GetSystemPowerStatus(platformStatus);
  status->acLineStatus = platformStatus.acLineStatus;
  status->batteryFlag = platformStatus.batteryFlag;
  return size;
}

// The null window selects the device context of the whole screen, which must be given back after
// the escape.
void DisplayEscape(const PassDisplayPower *input)
{
  const VideoPowerManagement request = {input->Length, input->DPMSVersion, input->PowerState};
  DCHandle screen = GetDC(nullptr);
  ExtEscape(screen, SETPOWERMANAGEMENT, sizeof request, &request, 0, nullptr);
  ReleaseDC(nullptr, screen);
}

// Posted, not sent: the task goes on to its end without waiting for the main thread to handle the
// message.
void PostTaskDone()
{
  PostMessage(TaskMainWindow(), WM_TASK_DONE, 0, 0);
}

// The host's calls take no arguments, so these six bind the view and image the main window shows.
void HistoryPush() { viewHistory.Push(currentView, currentImage); }
void HistoryReplaceCurrent() { viewHistory.ReplaceCurrent(currentView, currentImage); }
void HistoryRestoreCurrent() { viewHistory.RestoreCurrent(currentView, currentImage); }
void HistoryShowStatus() { viewHistory.ShowStatus(); }
void HistoryStepBack() { viewHistory.StepBack(currentView, currentImage); }
void HistoryStepForward() { viewHistory.StepForward(currentView, currentImage); }

// The setting holds 0..3; anything else reads as a value no list offers.
uint8_t PowerSaveSetting()
{
  // The range is tested before narrowing: a cast alone could turn 256 into 0, which is a valid
  // choice.
  return settings.PowerSave >= 0 && settings.PowerSave <= 3 ? static_cast<uint8_t>(settings.PowerSave)
                                                            : 0xFF;
}
bool BeepSetting() { return settings.Beep != 0; }
bool ScreenOffSupportedResult() { return ScreenOffSupported; }

// KOVRA_THREADS=N sets the number of workers; anything else means one per processor.
int CalculationWorkers()
{
  const char *text = std::getenv("KOVRA_THREADS");
  if (!text || !*text)
    return 0;
  char *end = nullptr;
  const long threads = std::strtol(text, &end, 10);
  // The whole text must be a number: "4" gives 4, while "4x" leaves the end pointer on the x and
  // gives 0. Text without digits leaves it at the start, and an overflowing number comes back as a
  // value outside the range, so both give 0 too.
  return *end == '\0' && threads >= 1 && threads <= MaxCalculationWorkers ? static_cast<int>(threads) : 0;
}

// Clears only the flag; the corners stay, and repainting is left to the caller.
void CancelSelection() { zoomSelection.active = 0; }

void InvalidateImageOf(WindowHandle window)
{
  const Rect rect = {ImageRect.left, ImageRect.top, ImageRect.right, ImageRect.bottom};
  InvalidateRect(window, &rect, false);
}

void UpdateWindowOf(WindowHandle window) { UpdateWindow(window); }

// Passes 1, as New and Open do, where Recalculate passes 0. The result is dropped because the
// host's entry returns nothing.
void StartZoomCalculation() { StartCalculation(1); }

} // namespace

bool TakeStopRequest()
{
  WindowMessage message;
  // The message range holds a single value, so everything else stays queued, and the call returns
  // at once when no stop is waiting.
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
    .takeStopRequest = TakeCalculationStop,
    .showRow = ShowCalculatedRow,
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
    .workerThreads = CalculationWorkers,
};

// The tooltip entries are the menu bar's own buffers: text the history writes there is what the
// toolbar shows next.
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
