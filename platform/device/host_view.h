// The device's records and calls that the Qt host uses, by their short
// names in namespace backend. The host makes the API's calls (platform/*.h)
// as the program does; these are the device's own, below the API.
#pragma once

#include "platform/device/clip.h"
#include "platform/device/contexts.h"
#include "platform/device/display.h"
#include "platform/device/input.h"
#include "platform/device/menu_bar.h"
#include "platform/device/on_gui.h"
#include "platform/device/screen.h"
#include "platform/device/state.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"

namespace backend {

using device::Alive;
using device::Lookup;
using device::HandleOf;
using device::ReservedHandle;
using device::OverRecord;
using device::RecordProc;
using device::AllocateWindow;
using device::WindowSlot;
using device::WindowSlotCount;
using device::FrontWindow;
using device::FirstTopLevel;
using device::WindowAt;
using device::ClientOrigin;
using device::ClientOnScreen;
using device::WindowOnScreen;
using device::ClientRectOf;
using device::ShownOnScreen;
using device::IsTopLevel;
using device::CallProc;
using device::VisibleRegion;
using device::DrawBorder;
using device::FillClassBackground;
using device::ReleaseContextsOf;
using device::FontOfContext;
using device::PumpStep;
using device::QuitSeen;
using device::BeginModal;
using device::EndModal;
using device::ModalDepth;
using device::Stylus;
using device::StylusInput;
using device::KeyInput;
using device::KeyF1;
using device::DesktopFocusChanged;
using device::DesktopApplicationActive;
using device::DesktopCloseRequested;
using device::ShownMenuBar;
using device::BarRecord;
using device::MenuBarStylus;
using device::MenuBarTooltipAt;
using device::MenuBarPressCommand;
using device::MenuBarButtonEnabled;
using device::MenuBarTooltip;
using device::MenuBarItemEnabled;
using device::PressMenuBarShortcut;
using device::MenuCommandChosen;
using device::FailMenuBarCreation;
using device::LoadDisplayConfiguration;
using device::Blanked;
using device::FrameBufferWord;
using device::ScreenPixels;
using device::ScreenPixel;
using device::ScreenChanged;
using device::ScreenRowsChanged;
using device::ScreenGeneration;
using device::FillScreen;
using device::ScreenWidth;
using device::ScreenHeight;
using device::NavigationBarHeight;
using device::MenuBarHeight;
using device::MenuBarTop;
using device::MaxWindowText;
using device::MenuBar;
using device::BarImage;
using device::BarButton;
using device::TheDevice;

} // namespace backend
