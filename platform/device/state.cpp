/*
 * Resets the one record that the platform's calls act on. StartDevice and StopDevice share
 * ClearWindows, so windows, dialogs, controls and pointer state are emptied at both ends, while
 * contexts, fonts, menu bars and pixels are reset on a start alone. StartDevice sets runningDevice
 * last, and TheDevice() and Host() need it set.
 */
#include "platform/device/state.h"

#include <cstring>

namespace device {

Device *runningDevice = nullptr;

namespace {

void ClearWindows(Device &d)
{
  WindowTable &w = d.windows;
  for (PlatformWindow &window : w.windows)
    window = PlatformWindow{};
  for (WindowClassRecord &c : w.classes)
    c = WindowClassRecord{};
  // Order numbers run on across a restart; only a fresh record's 0 becomes 1.
  if (w.nextOrder == 0)
    w.nextOrder = 1;
  w.activeWindow = w.focusWindow = w.captureWindow = nullptr;
  w.desktopInactive = false;
  w.activeBeforeDesktopLeft = nullptr;
  w.capture = Capture::None;
  w.quitPending = w.quitSeen = false;
  w.modalDepth = 0;
  for (DialogState &dialog : d.dialogs.dialogs)
    dialog = DialogState{};
  // The brushes carry on: the program may keep one across a restart.
  for (ControlState &control : d.controls.controls)
    control = ControlState{};
  d.controls.holdFired = nullptr;
  d.controls.holdWindow = d.controls.tipWindow = d.controls.tipOwner = d.controls.selectedLabel = nullptr;
  d.pointer = PointerState{};
}

} // namespace

void StartDevice(Device &d, DeviceHost &host)
{
  d.host = &host;
  ClearWindows(d);
  for (DeviceContext &dc : d.paint.contexts)
    dc = DeviceContext{};
  for (PlatformFont &f : d.paint.fonts)
    f = PlatformFont{};
  for (MenuBar &bar : d.menuBars.bars)
    bar = MenuBar{};
  for (PlatformMenu &menu : d.menuBars.menus)
    menu = PlatformMenu{};
  d.menuBars.shortcuts = nullptr;
  d.menuBars.shortcutCount = 0;
  for (auto &row : d.screen.pixels)
    for (uint32_t &pixel : row)
      pixel = 0xFF000000u;
  d.screen.generation++;
  // A height of 0 marks a record whose rows were never set. Once it is WholeDisplay, a later start
  // leaves the display settings alone.
  if (!d.display.open && d.display.viewportHeight == 0) {
    d.display.emulated = DefaultEmulatedDisplay();
    d.display.viewportHeight = WholeDisplay;
  }
  runningDevice = &d;
}

void StopDevice()
{
  if (runningDevice)
    ClearWindows(*runningDevice);
}


} // namespace device
