/*
 * Gives the calculation engine a table of callbacks that work without a window. Rows are copied
 * into currentImage, the history callbacks pass the global currentView and currentImage to
 * viewHistory, and an error sets a flag that RenderCalculationFailed reports. The hooks for
 * display power, sound and stopping do nothing or return zero or false.
 */
#include "render_host.h"

#include <algorithm>
#include <chrono>

#include "platform/message_box.h"
#include "store/view_history.h"

namespace {

// Stays set once ShowError has run, so one error marks the whole run as failed.
bool calculationFailed;

void IgnoreText(const char *) {}
bool NoStopRequest() { return false; }
// The pass hands each row over; without a window it only goes into the image.
void StoreRow(const PassRowHandOver &row)
{
  // row.n is both the length and the stride: with n = 240, row 2 starts at count 480.
  std::copy(row.counts, row.counts + row.n, currentImage.counts + row.j * row.n);
}
void NoAction() {}
void NoEscape(const PassDisplayPower *) {}
uint32_t NoPowerStatus(PassPowerStatus *) { return 0; } // never the full size: display stays on

void ShowError(const char *text)
{
  calculationFailed = true;
  MessageBox(nullptr, text, nullptr, MB_ERRORBOX);
}

uint32_t Milliseconds()
{
  using namespace std::chrono;
  const auto now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Keeps the low 32 bits, which wrap after about 49.7 days; an unsigned difference of two
  // readings stays right across one wrap.
  return static_cast<uint32_t>(static_cast<uint64_t>(now));
}

void Push() { viewHistory.Push(currentView, currentImage); }
void Replace() { viewHistory.ReplaceCurrent(currentView, currentImage); }
void Restore() { viewHistory.RestoreCurrent(currentView, currentImage); }
void ShowStatus() { viewHistory.ShowStatus(); }
uint8_t PowerSaveNever() { return 0; }
bool NoBeep() { return false; }
bool NoScreenOff() { return false; }
int OneWorker() { return 1; }

const CalculationHost host = {
  .setStatusText = IgnoreText,
  .takeStopRequest = NoStopRequest,
  .showRow = StoreRow,
  .errorBox = ShowError,
  .beepInformation = NoAction,
  .tickCount = Milliseconds,
  .powerStatus = NoPowerStatus,
  .displayEscape = NoEscape,
  .postTaskDone = NoAction,
  .historyPush = Push,
  .historyReplaceCurrent = Replace,
  .historyRestoreCurrent = Restore,
  .historyShowStatus = ShowStatus,
  .powerSaveSetting = PowerSaveNever,
  .beepSetting = NoBeep,
  .screenOffSupported = NoScreenOff,
  .workerThreads = OneWorker,
};

} // namespace

const CalculationHost &RenderCalculationHost()
{
  return host;
}

bool RenderCalculationFailed()
{
  return calculationFailed;
}
