// What the parts of the desktop backend share. Not for the program.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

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

struct WindowClassRecord {
  bool used;
  char name[64];
  uint32_t style;
  WindowProc proc;
  int icon;
  uint32_t background;
};

constexpr int MaxWindowText = 511;

struct PlatformWindow {
  bool alive;
  bool destroying;                      // WM_DESTROY is being handled
  const WindowClassRecord *windowClass; // null for a menu bar
  WindowProc proc;
  uint32_t style;
  PlatformWindow *parent;               // child windows
  PlatformWindow *owner;                // menu bars
  int childId;
  Rect rect;                            // parent's client coordinates, or the screen's
  bool visible;
  char text[MaxWindowText + 1];
  bool invalid;
  Rect invalidRect;
  bool erase;
  bool doneButton;
  uint64_t order;                       // creation order; larger is in front
  int paintCount;
  int bar;                              // index of the menu bar record, -1 for other windows
};

namespace backend {

constexpr int ScreenWidth = 240;
constexpr int ScreenHeight = 320;
constexpr int NavigationBarHeight = 26;
constexpr int MenuBarHeight = 26;
constexpr int MenuBarTop = ScreenHeight - MenuBarHeight;

// Runs f on the GUI thread (at once when already there) and returns its result.
template <class F> auto OnGui(F &&f) -> decltype(f())
{
  using Function = std::remove_reference_t<F>;
  using Result = decltype(f());
  if constexpr (std::is_void_v<Result>) {
    RunOnGuiThread([](void *context) { (*static_cast<Function *>(context))(); }, &f);
  } else {
    struct Call {
      Function *function;
      Result result;
    } call{&f, Result{}};
    RunOnGuiThread([](void *context) {
      Call *c = static_cast<Call *>(context);
      c->result = (*c->function)();
    }, &call);
    return call.result;
  }
}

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

// The emulated device screen that window drawing and the frame buffer scan-out share.
QImage &DeviceScreen();
// Asks the desktop window to show the screen (or a part of it, in device
// pixels) again; every change of what the screen shows calls it, and counts
// up the generation. Changes come far faster than a screen refreshes during
// a calculation, so the desktop window's updates are gathered: the first at
// once, the others at most one a refresh.
void ScreenChanged();
void ScreenChanged(const QRect &part);
extern uint64_t screenGeneration;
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

// Windows (windows.cpp).
bool Alive(const PlatformWindow *window);
// The window a handle names, or null when it names none (never made, gone,
// or its slot taken by a newer window since); and the handle of a window.
PlatformWindow *Lookup(WindowHandle handle);
WindowHandle HandleOf(const PlatformWindow *window);
// A handle that names no window of this process (the other copy's stand-in).
WindowHandle ReservedHandle();
// A window procedure of the backend's own, written over the record; it is
// registered as OverRecord<Proc>, which looks the handle up first (a handle
// that names no window is never dispatched, so the record is not null).
using RecordProc = intptr_t (*)(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
template <RecordProc proc> intptr_t OverRecord(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  PlatformWindow *record = Lookup(window);
  return record ? proc(record, message, wParam, lParam) : 0;
}
PlatformWindow *FrontWindow();        // the top-level window in front
PlatformWindow *FirstTopLevel();      // the oldest top-level window still there
PlatformWindow *WindowAt(int x, int y);
Point ClientOrigin(const PlatformWindow *window); // screen coordinates of client (0, 0)
Rect ClientOnScreen(const PlatformWindow *window);
Rect WindowOnScreen(const PlatformWindow *window);
PlatformWindow *AllocateWindow();
PlatformWindow *WindowSlot(int index);
int WindowSlotCount();
// One step of the message loop: a waiting call, a queued message or a
// paint; false if there was nothing to do.
bool PumpStep();
bool QuitSeen(int *exitCode);
extern int modalDepth;
// A desktop box or chooser is up: input to the screen waits (the window in
// front stays active); returns the window to give activation back to.
PlatformWindow *BeginModal();
void EndModal(PlatformWindow *previous);
// Posts the stylus and the keys as the device would.
enum class Stylus { Down, DoubleDown, Move, Up };
void StylusInput(Stylus kind, int x, int y);
void KeyInput(uint32_t key);
constexpr uint32_t KeyF1 = 0x70;
void DesktopFocusChanged(bool focused);
// The desktop gave the program's windows up to another program, or gave
// them back: the window in front becomes inactive, then active again.
void DesktopApplicationActive(bool active);
void DesktopCloseRequested();
void ResetWindows();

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

// Painting (paint.cpp).
// What of the area (screen coordinates) of the window can be seen: inside
// its parents' client areas, not under its children, its siblings made
// after it, nor the top-level windows in front of its own.
QRegion VisibleRegion(const PlatformWindow *window, const QRect &area);
void DrawBorder(PlatformWindow *window);
void FillClassBackground(PlatformWindow *window, const Rect &rect);
void ReleaseContextsOf(PlatformWindow *window);

// Display (gx.cpp).
void LoadDisplayConfiguration();
bool Blanked();
uint16_t FrameBufferWord(int x, int y);
extern int failBeginDraw;
extern int scanOutCount;

// Menu bars (menu_bar.cpp).
PlatformWindow *ShownMenuBar();
void DrawMenuBar(QPainter &painter, PlatformWindow *bar);
// The bar is one row: the stylus's x alone picks its button.
void MenuBarStylus(PlatformWindow *bar, Stylus kind, int x);
bool MenuBarTooltipAt(PlatformWindow *bar, int x, QString &text);
bool MenuBarPressCommand(PlatformWindow *bar, uint32_t command);
bool MenuBarButtonEnabled(PlatformWindow *bar, uint32_t command, bool &enabled);
bool MenuBarTooltip(PlatformWindow *bar, uint32_t command, QString &text);
bool MenuBarItemEnabled(PlatformWindow *bar, uint32_t command, bool &enabled);
// A desktop key the program made a shortcut (modifiers MOD_*, key VK_*):
// true if it pressed its entry on the bar shown; isShortcut tells whether
// the key is a shortcut at all.
bool PressMenuBarShortcut(uint32_t modifiers, uint32_t key, bool &isShortcut);
void FreeMenuBar(PlatformWindow *bar);
extern bool failMenuBarCreation;

// Pictures (images.cpp).
QImage StandardToolbarImage(int index);
QImage ProgramToolbarImage(int index);
QImage ProgramIcon(int size);

// The modal services (modal.cpp).
void InstallModalHandlers();
void RemoveModalHandlers();
extern MessageBoxHandler messageBoxPresenter;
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
extern int beepCount;

// The single instance (single_instance.cpp).
void ListenForSecondStart(const char *className, const char *title);
bool FindOtherCopy(const char *className, const char *title);
bool RaiseOtherCopy();
WindowHandle OtherCopyStandIn();
void StopListening();
extern int raiseRequests;
// The files a second start hands to the running copy (open_requests.cpp).
const std::vector<std::string> &FilesForRunningCopy();
// Files dropped on the desktop window become an open request (file_drop.cpp).
void AcceptFileDrops(QWidget *window);
// SIGTERM, SIGINT and SIGHUP close the program as the desktop's close button
// does (end_signals.cpp).
void CloseOnEndSignals();
void StopCloseOnEndSignals();

} // namespace backend
