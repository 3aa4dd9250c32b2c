// What the parts of the desktop backend share. Not for the program.
#pragma once

#include <cstdint>
#include <type_traits>

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include "platform/device/clip.h"
#include "platform/device/on_gui.h"
#include "platform/device/contexts.h"
#include "platform/device/display.h"
#include "platform/device/input.h"
#include "platform/device/menu_bar.h"
#include "platform/device/screen.h"
#include "platform/device/state.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"
#include "platform/file_chooser.h"
#include "platform/geometry.h"
#include "platform/gui_calls.h"
#include "platform/menu_bar.h"
#include "platform/message_box.h"
#include "platform/threads.h"
#include "platform/window.h"

class QFont;
class QPainter;
class QRegion;
class QTextBrowser;
class QRect;
class QWidget;

namespace backend {

// The device's own names the backend uses (the API's calls it makes as the
// program does, through platform/*.h).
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

inline QRgb ToRgb(uint32_t colour)
{
  return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
              static_cast<int>((colour >> 16) & 0xFF));
}
inline uint32_t FromRgb(QRgb rgb)
{
  return static_cast<uint32_t>(qRed(rgb)) | static_cast<uint32_t>(qGreen(rgb)) << 8 |
         static_cast<uint32_t>(qBlue(rgb)) << 16;
}

// The device screen as an image over the device's pixels (host.cpp); drawing
// into it changes the screen (tell the device with ScreenChanged). Never
// copied but with copy(): a shallow copy would paint beside the device.
QImage &DeviceScreen();
inline QRect ToQRect(const Rect &r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
QRegion ToQRegion(const Region &region);
// Shows the rows of the device screen again: the desktop window's updates
// are gathered, the first at once, the others at most one a refresh (rows
// come far faster than a screen refreshes during a calculation).
void ShowScreenRows(int first, int end);
// The screen as the user sees it: device screen, navigation bar, menu bar, blanking.
void ComposeScreen(QImage &out);
QWidget *DesktopWidget();
void ShowDesktopWindow();
void MinimizeDesktopWindow();
void RaiseDesktopWindow();
void CreateDesktopWindow();
// The desktop window's zoom: device pixels to desktop pixels.
int DesktopZoom();
// Shows the screen at another zoom (1..MaxZoom) and remembers it.
void SetDesktopZoom(int zoom);
// zoom.cpp: KOVRA_ZOOM's zoom (0 when not set or not valid), the largest
// that fits the desktop, the zoom to start with, and keeping the chosen one.
constexpr int MaxZoom = 16;
int ForcedZoom();
int FittingZoom();
int StartZoom();
void RememberZoom(int zoom);
// desktop_settings.cpp: values the desktop window keeps from run to run, in
// a registry key of its own (REG_* types; size in: room, out: stored size).
bool ReadDesktopValue(const char *name, uint32_t type, void *data, uint32_t &size);
void WriteDesktopValue(const char *name, uint32_t type, const void *data, uint32_t size);
bool ReadDesktopText(const char *name, QString &text);
void WriteDesktopText(const char *name, const QString &text);
// desktop_keys.cpp: a key pressed on the desktop window; false if it means
// nothing to the screen.
bool DesktopKeyPressed(int key, Qt::KeyboardModifiers modifiers);
void DestroyDesktopWindow();
// The device over Qt (host.cpp).
DeviceHost &QtHost();
void ReleaseHostFonts();

// The screen's font (fonts.cpp): the handheld's narrow sans-serif face, or
// the nearest the desktop has. The default face of CreateFont, the status
// line's, the menu bar's and the navigation bar's.
QFont ScreenFont(int pixelSize, bool bold);

// Fixed texts in a place of their own (text_fit.cpp): drawn as
// QPainter::drawText draws them, and remembered for the tests when they do
// not fit the place (wider than it, or wrapped onto more lines than it holds).
void DrawPlacedText(QPainter &painter, const QRect &area, int flags, const QString &text);
// The same for a text drawn from a point and clipped at placeRight.
void NoteTextEnd(int textRight, int placeRight, const QString &text);
// The texts that did not fit since the last call, each once, in order.
QStringList TakeClippedTexts();

// Menu bars (menu_bar.cpp): drawing the bar shown and its drop-downs.
void DrawMenuBar(QPainter &painter, const MenuBar &bar);
void OpenDropDown(QWidget *desktop, WindowHandle bar, const PlatformMenu &menu, int left);
int BarTextWidth(const char *text);

// Pictures (images.cpp).
QImage StandardToolbarImage(int index);
QImage ProgramToolbarImage(int index);
QImage ProgramIcon(int size);

// The modal services (modal.cpp).
void InstallModalHandlers();
void RemoveModalHandlers();
// The desktop's file chooser (file_dialog.cpp), and the folder of the
// installed examples (empty if there is none).
bool ShowDesktopFileChooser(FileChooser &chooser, bool save);
QString ExamplesFolder();
// Kovra's own help window, at the URL's section (help_window.cpp); false if
// the document cannot be read.
bool ShowHelpWindow(const char *url);
void CloseHelpWindow();
// The help window's browser, or null before the first request.
QTextBrowser *HelpWindowBrowser();
bool HelpWindowShown();

// The single instance (single_instance.cpp).
void ListenForSecondStart(const char *className, const char *title);
bool FindOtherCopy(const char *className, const char *title);
bool RaiseOtherCopy();
WindowHandle OtherCopyStandIn();
void StopListening();

} // namespace backend
