// The calculation pass. It computes currentImage row by row from the top,
// shows each row as soon as it is finished, reports progress, honours a stop
// request between rows, and records the result in the history.
#include "engine/calculation.h"

#include <cstdio>

#include "engine/fractal_view.h"
#include "engine/kernels.h"
#include "engine/layout.h"
#include "engine/truncate.h"

namespace {

constexpr int StatusTextSize = 256;

enum class PassOutcome { Completed, Stopped, UnknownType };

void SwitchDisplay(const CalculationHost &host, uint32_t powerState)
{
  const VideoPowerManagement request = {12, 1, powerState};
  host.displayEscape(&request);
}

// Real part of column k: ((k * size) / n) + x0, in this order. Every pixel is
// mapped from its own index, so no rounding error builds up across the image.
inline double ColumnCoordinate(int k, int n)
{
  return ((static_cast<double>(k) * currentView.size) / static_cast<double>(n)) + currentView.x0;
}

// ((j * size) / n) + y0: the row's imaginary part, not yet negated.
inline double RowCoordinate(int j, int n)
{
  return ((static_cast<double>(j) * currentView.size) / static_cast<double>(n)) + currentView.y0;
}

void ComputeRowFixed32(Fixed32Kernel kernel, double scale, int j, int n)
{
  const int32_t yi = TruncateToInt32(RowCoordinate(j, n) * -scale);
  uint16_t *row = currentImage.counts + j * n;
  for (int k = 0; k < n; ++k) {
    const int32_t xi = TruncateToInt32(ColumnCoordinate(k, n) * scale);
    row[k] = static_cast<uint16_t>(kernel(xi, yi, currentView.maxIter));
  }
}

void ComputeRow(IterationKernel kernel, int j, int n)
{
  const double y = -RowCoordinate(j, n);
  uint16_t *row = currentImage.counts + j * n;
  for (int k = 0; k < n; ++k)
    row[k] = kernel(ColumnCoordinate(k, n), y, currentView.maxIter);
}

// The rows of the image, or Stopped as soon as a stop request is seen at the
// start of a row. Exactly one of the two kernels is set.
PassOutcome ComputeRows(const CalculationHost &host, Fixed32Kernel fixedKernel,
                        IterationKernel kernel, double scale)
{
  char text[StatusTextSize];
  for (int j = 0; j < ImageSide; ++j) {
    const int n = ImageSide;
    if (j % 2 == 0) {
      std::snprintf(text, sizeof text, "Drawing: %u%%", static_cast<unsigned>((j * 100) / n));
      host.setStatusText(text);
    }
    if (host.takeStopRequest())
      return PassOutcome::Stopped;
    if (fixedKernel)
      ComputeRowFixed32(fixedKernel, scale, j, n);
    else
      ComputeRow(kernel, j, n);
    host.repaint(0, ImageTop + j, n, ImageTop + j + 1);
  }
  return PassOutcome::Completed;
}

PassOutcome Calculate(const CalculationHost &host)
{
  const int32_t type = currentView.type;
  const bool knownType = type >= 0 && type < FractalTypeCount;
  switch (currentView.arithmetic) {
  case Fixed32: {
    if (!knownType)
      return PassOutcome::UnknownType;
    fx32Shift = type == Julia4 ? 22 : 24;
    const double scale = type == Julia4 ? 4194304.0 : 16777216.0;
    fixedParameter.re = TruncateToInt32(scale * currentView.paramRe);
    fixedParameter.im = TruncateToInt32(scale * currentView.paramIm);
    return ComputeRows(host, fixed32Kernels[type], nullptr, scale);
  }
  case Fixed64:
    if (!knownType)
      return PassOutcome::UnknownType;
    return ComputeRows(host, nullptr, fixed64Kernels[type], 0.0);
  case Floating:
    if (!knownType)
      return PassOutcome::UnknownType;
    return ComputeRows(host, nullptr, floatingKernels[type], 0.0);
  default:
    // A format this program does not know (a file can carry one): no row is
    // computed and the pass completes with the image as it was.
    return PassOutcome::Completed;
  }
}

} // namespace

bool ShouldTurnOffScreen(const CalculationHost &host)
{
  if (!host.screenOffSupported())
    return false;
  PowerStatus status = {};
  if (host.powerStatus(&status) != PowerStatusRecordSize)
    return false;
  switch (host.powerSaveSetting()) {
  case 1: // "Not docked"
    return status.acLineStatus != AC_LINE_ONLINE;
  case 2: // "Battery low"; the flag is compared as a whole byte
    return status.batteryFlag == BATTERY_FLAG_LOW || status.batteryFlag == BATTERY_FLAG_CRITICAL;
  case 3: // "Battery critical"
    return status.batteryFlag == BATTERY_FLAG_CRITICAL;
  default: // "Never", or a value no list offers
    return false;
  }
}

uint32_t CalculationThread(const CalculationHost &host, uintptr_t pushToHistory)
{
  const bool displayOff = ShouldTurnOffScreen(host);
  if (displayOff)
    SwitchDisplay(host, VideoPowerOff);

  const uint32_t startTime = host.tickCount();

  switch (Calculate(host)) {
  case PassOutcome::Completed:
    currentView.calcTime = host.tickCount() - startTime;
    if (pushToHistory)
      host.historyPush();
    else
      host.historyReplaceCurrent();
    host.historyShowStatus();
    if (host.beepSetting())
      host.beepInformation();
    break;
  case PassOutcome::Stopped:
    host.setStatusText("Calculation aborted...");
    host.historyRestoreCurrent();
    break;
  case PassOutcome::UnknownType:
    // Shown while the display may still be off, before it is switched on.
    host.errorBox("Unknown fractal type!");
    host.historyRestoreCurrent();
    break;
  }

  if (displayOff)
    SwitchDisplay(host, VideoPowerOn);
  host.postTaskDone();
  return 0;
}
