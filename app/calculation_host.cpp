/*
 * Connects the calculation pass, which runs on a task thread, to the program's window, settings
 * and history. CurrentCalculationInput gathers what the pass reads before the task starts;
 * RunCalculation then builds a host on its own stack and runs the pass against it, and the pass
 * calls back through that host. Callbacks that touch the live image, the live view or the history
 * go through OnGuiThread. Their lambdas capture by reference, so they depend on that call
 * returning only after the lambda has run.
 */
#include "app/calculation_host.h"

#include <cstdlib>
#include <cstring>

#include "app/on_gui_thread.h"
#include "app/status_line.h"
#include "app/task_thread.h"
#include "engine/layout.h"
#include "platform/clock.h"
#include "platform/escape.h"
#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/power.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "store/settings.h"
#include "store/view_history.h"

namespace {

constexpr long MaxCalculationWorkers = 1024;

// The pass's records carry the platform's values field for field.
static_assert(PassAcLineOnline == AC_LINE_ONLINE && PassBatteryLow == BATTERY_FLAG_LOW &&
              PassBatteryCritical == BATTERY_FLAG_CRITICAL && PassPowerStatusSize == PowerStatusRecordSize);
static_assert(PassDisplayOn == VideoPowerOn && PassDisplayOff == VideoPowerOff);

// The setting holds 0..3; anything else reads as a value no list offers.
uint8_t PowerSaveSetting()
{
  // The range is checked before the cast: 258 cast to a byte would become 2 and pass for a real
  // choice.
  return settings.PowerSave >= 0 && settings.PowerSave <= 3 ? static_cast<uint8_t>(settings.PowerSave)
                                                            : 0xFF;
}

// KOVRA_THREADS=N sets the number of workers; anything else means one per processor.
int CalculationWorkers()
{
  const char *text = std::getenv("KOVRA_THREADS");
  // Unset and empty both mean 0, the value that stands for one worker per processor.
  if (!text || !*text)
    return 0;
  char *end = nullptr;
  const long threads = std::strtol(text, &end, 10);
  // The whole text must be a number in range: "8" gives 8, while "8x" stops at the x and gives 0,
  // as do "0" and "1025". A number too large for a long comes back from strtol as its largest or
  // smallest value and fails the same range check.
  return *end == '\0' && threads >= 1 && threads <= MaxCalculationWorkers ? static_cast<int>(threads) : 0;
}

// Lives for one run of the pass and holds only a reference to the program, which must outlive it.
class ProgramCalculationHost final : public CalculationHost {
public:
  // The task finds the main window as the status line's parent.
  explicit ProgramCalculationHost(ProgramContext &program)
      : program(program), window(GetParent(program.statusLine))
  {
  }

  void SetStatusText(const char *text) override { SetStatusLineText(program, text); }

  bool TakeStopRequest(int) override { return ::TakeStopRequest(); }

  void ShowRows(const PassRows &rows) override { ShowCalculatedRows(program, rows); }

  void ErrorBox(const char *text) override { MessageBox(program.mainWindow, text, nullptr, MB_ERRORBOX); }

  void BeepInformation() override { MessageBeep(MB_ICONINFORMATION); }

  uint32_t TickCount() override { return GetTickCount(); }

  uint32_t PowerStatus(PassPowerStatus &status) override
  {
    ::PowerStatus platformStatus = {};
    // The record starts as zeros, so a field the call leaves unset reaches the pass as 0. The
    // returned size is handed on for the pass to judge.
    const uint32_t size = GetSystemPowerStatus(platformStatus);
    status.acLineStatus = platformStatus.acLineStatus;
    status.batteryFlag = platformStatus.batteryFlag;
    return size;
  }

  void DisplayEscape(const PassDisplayPower &input) override
  {
    const VideoPowerManagement request = {input.Length, input.DPMSVersion, input.PowerState};
    DCHandle screen = GetDC(nullptr);
    ExtEscape(screen, SETPOWERMANAGEMENT, sizeof request, &request, 0, nullptr);
    ReleaseDC(nullptr, screen);
  }

  // Posted, not sent: the task thread does not wait for the window to handle it.
  void PostTaskDone() override { PostMessage(window, WM_TASK_DONE, 0, 0); }

  void HistoryPush(uint32_t calcTime) override
  {
    OnGuiThread([&] {
      // The time is set first because the push hands this view to the history. One GUI-thread call
      // does both, so no other message is handled between them.
      program.currentView.calcTime = calcTime;
      program.history.Push(program.currentView, program.currentImage);
    });
  }

  void HistoryReplaceCurrent(uint32_t calcTime) override
  {
    OnGuiThread([&] {
      program.currentView.calcTime = calcTime;
      program.history.ReplaceCurrent(program.currentView, program.currentImage);
    });
  }

  void HistoryRestoreCurrent() override
  {
    OnGuiThread([&] { program.history.RestoreCurrent(program.currentView, program.currentImage); });
  }

  void HistoryShowStatus() override
  {
    OnGuiThread([&] { program.history.ShowStatus(); });
  }

private:
  ProgramContext &program;
  WindowHandle window; // the status line's parent
};

} // namespace

void ShowCalculatedRows(ProgramContext &program, const PassRows &rows)
{
  OnGuiThread([&] {
    WindowHandle window = GetParent(program.statusLine);
    for (int i = 0; i < rows.count; i++) {
      const int j = rows.first + i;
      // The source starts at the hand-over's first row, the target at the image's row 0. With side
      // 240 and first 10, i = 2 copies 240 counts from offset 480 to offset 2880, which is row 12.
      std::memcpy(program.currentImage.counts + j * rows.side, rows.counts + static_cast<size_t>(i) * rows.side,
                  sizeof *rows.counts * static_cast<size_t>(rows.side));
      const Rect rect = {0, program.layout.ImageTop + j, rows.side, program.layout.ImageTop + j + 1};
      InvalidateRect(window, &rect, false);
      UpdateWindow(window);
      // Set after the row's repaint, so the text never runs ahead of the picture. A null entry
      // leaves the status line as it is.
      if (rows.nextProgress[i])
        SetStatusLineText(program, rows.nextProgress[i]);
    }
  });
}

CalculationInput CurrentCalculationInput(const ProgramContext &program)
{
  return {program.currentView, program.layout.ImageSide, PowerSaveSetting(), settings.Beep != 0, program.screenOffSupported,
          CalculationWorkers()};
}

uint32_t RunCalculation(ProgramContext &program, const CalculationInput &input, bool pushToHistory)
{
  ProgramCalculationHost host(program);
  return CalculationThread(host, input, pushToHistory);
}
