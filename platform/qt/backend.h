// What the parts of the desktop backend share. Not for the program.
#pragma once

#include <cstdint>
#include <type_traits>

#include <QImage>
#include <QRect>
#include <QString>

#include "platform/geometry.h"
#include "platform/gui_calls.h"
#include "platform/menu_bar.h"
#include "platform/message_box.h"
#include "platform/threads.h"
#include "platform/window.h"

class QPainter;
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
void DestroyDesktopWindow();

// Windows (windows.cpp).
bool Alive(const PlatformWindow *window);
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
// Makes the owner's window inactive for a modal box; returns the window to give activation back to.
PlatformWindow *BeginModal();
void EndModal(PlatformWindow *previous);
// Posts the stylus and the keys as the device would.
enum class Stylus { Down, DoubleDown, Move, Up };
void StylusInput(Stylus kind, int x, int y);
void KeyInput(uint32_t key);
constexpr uint32_t KeyF1 = 0x70;
void DesktopFocusChanged(bool focused);
void DesktopCloseRequested();
void ResetWindows();

// Painting (paint.cpp).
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
void MenuBarStylus(PlatformWindow *bar, Stylus kind, int x, int y);
bool MenuBarTooltipAt(PlatformWindow *bar, int x, int y, QString &text);
bool MenuBarPressCommand(PlatformWindow *bar, uint32_t command);
bool MenuBarButtonEnabled(PlatformWindow *bar, uint32_t command, bool &enabled);
bool MenuBarTooltip(PlatformWindow *bar, uint32_t command, QString &text);
bool MenuBarItemEnabled(PlatformWindow *bar, uint32_t command, bool &enabled);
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
extern int beepCount;

// The single instance (single_instance.cpp).
void ListenForSecondStart(const char *className, const char *title);
bool FindOtherCopy(const char *className, const char *title);
bool RaiseOtherCopy();
PlatformWindow *OtherCopyStandIn();
void StopListening();
extern int raiseRequests;

} // namespace backend
