// The emulated handheld's state, in one record.
//
// Everything the device keeps between calls lives in a Device: the window
// table, the device contexts and fonts, the device screen and the frame
// buffer of the display. Whoever starts the platform owns the record and
// hands it, with its host, to StartDevice; the device's code reaches it as
// TheDevice(). Only the GUI thread touches it.
#pragma once

#include <cstdint>

#include "platform/device/control_records.h"
#include "platform/device/host.h"
#include "platform/device/region.h"
#include "platform/dialog.h"
#include "platform/display_override.h"
#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/key_commands.h"
#include "platform/message_box.h"
#include "platform/geometry.h"
#include "platform/menu_bar.h"
#include "platform/paint.h"
#include "platform/window.h"

namespace device {

constexpr int ScreenWidth = 240;
constexpr int ScreenHeight = 320;
constexpr int NavigationBarHeight = 26;
constexpr int MenuBarHeight = 26;
constexpr int MenuBarTop = ScreenHeight - MenuBarHeight;

constexpr int MaxClasses = 32;
constexpr int MaxWindows = 64;
constexpr int MaxWindowText = 511;
constexpr int MaxContexts = 16;
constexpr int MaxFonts = 16;
constexpr int MaxBars = 4;
constexpr int MaxBarButtons = 17;    // the bar's own button and 16 toolbar buttons
constexpr int MaxBarImages = 32;
constexpr int MaxMenus = 8;
constexpr int MaxMenuItems = 16;
// Room for the frame buffer of any override the parser lets through that
// still makes sense; a larger one makes GXOpenDisplay fail.
constexpr int64_t MaxFrameBytes = 4 * 1024 * 1024;

} // namespace device

struct WindowClassRecord {
  bool used;
  char name[64];
  uint32_t style;
  WindowProc proc;
  int icon;
  uint32_t background;
};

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
  char text[device::MaxWindowText + 1];
  bool invalid;
  Rect invalidRect;
  bool erase;
  bool doneButton;
  uint64_t order;                       // creation order; larger is in front
  int paintCount;
  int bar;                              // index of the menu bar record, -1 for other windows
};

struct PlatformFont {
  bool used;
  HostFont font;
};

struct DeviceContext {
  bool used;
  PlatformWindow *window;   // null: the screen
  Region clip;              // screen coordinates
  Point origin;             // screen coordinates of client (0, 0)
  uint32_t textColour;
  uint32_t backgroundColour;
  BackgroundMode mode;
  PlatformFont *font;
};

struct MenuItem {
  char text[64];
  uint32_t command;
  bool separator;
  bool enabled;
  PlatformMenu *popup;
};

struct PlatformMenu {
  bool used;
  int bar;
  MenuItem items[device::MaxMenuItems];
  int count;
};

namespace device {

struct BarButton {
  bool own;                 // the bar's own button, drawn with its text
  int image;
  uint32_t command;
  uint8_t state;
  uint8_t style;
  char text[32];
  PlatformMenu *menu;
  int left, right;          // columns on the screen
};

// A picture of a toolbar strip: which strip, which picture in it.
struct BarImage {
  ToolbarBitmap bitmap;
  int index;
};

struct MenuBar {
  bool used;
  PlatformWindow *window;
  int barId;
  uint32_t flags;
  BarButton buttons[MaxBarButtons];
  int count;
  BarImage images[MaxBarImages];
  int imageCount;
  const char *const *tooltips;
  int tooltipCount;
  int pressed;              // button held by the stylus, -1 for none
};

struct MenuBars {
  MenuBar bars[MaxBars];
  PlatformMenu menus[MaxMenus];
  // The program's desktop shortcuts.
  const MenuBarShortcut *shortcuts;
  int shortcutCount;
  // Test seam: CreateShellMenuBar fails.
  bool failCreation;
};

// What the stylus does on the screen.
enum class Stylus { Down, DoubleDown, Move, Up };

// The window that has the stylus until it is lifted.
enum class Capture { None, Window, Navigation, Bar };

struct WindowTable {
  WindowClassRecord classes[MaxClasses];
  PlatformWindow windows[MaxWindows];
  // Counted up each time a slot is given to a new window; kept across a
  // restart of the device so that no handle of an earlier start names a
  // window again.
  uint32_t generations[MaxWindows];
  int nextSlot;
  uint64_t nextOrder;
  PlatformWindow *activeWindow;
  // Another program has the desktop; the window that was active before.
  bool desktopInactive;
  PlatformWindow *activeBeforeDesktopLeft;
  PlatformWindow *focusWindow;
  bool quitPending;
  bool quitSeen;
  int quitCode;
  Capture capture;
  PlatformWindow *captureWindow;
  // Desktop boxes and choosers up: input to the screen waits.
  int modalDepth;
};

struct PaintTable {
  DeviceContext contexts[MaxContexts];
  PlatformFont fonts[MaxFonts];
};

// The device screen: what the windows and the display's scan-out drew, as
// 0xFFRRGGBB words, row after row.
struct Screen {
  uint32_t pixels[ScreenHeight][ScreenWidth];
  // Counted up at every change of what the screen shows.
  uint64_t generation;
  // What the desktop window shows: the pixels with the bars over them
  // (shown_screen.h), drawn into while composing.
  uint32_t shown[ScreenHeight][ScreenWidth];
  bool composing;
};

// The rows the program updates. The program sets them before it opens the
// display, so opening keeps them; until they are set the whole display is.
constexpr uint32_t WholeDisplay = UINT32_MAX;

struct Display {
  EmulatedDisplay emulated;
  alignas(8) uint8_t frameMemory[MaxFrameBytes];
  int64_t baseOffset;   // byte offset of pixel (0, 0) within frameMemory
  bool open;
  bool suspended;
  bool blanked;
  uint32_t viewportTop;
  uint32_t viewportHeight;
  // What the scan-out last put on the device screen, so that an end of
  // drawing converts only the rows that changed since: the words of the
  // frame buffer per screen pixel, and the colours they became. A row counts
  // as changed when its words differ, or when the window system has drawn
  // over the colours since (a dialog, the inactive notice).
  uint16_t shownWords[ScreenHeight][ScreenWidth];
  uint32_t shownColours[ScreenHeight][ScreenWidth];
  bool shownValid[ScreenHeight];
  uint64_t generationAfterScanOut; // the screen's generation right after the last scan-out
  // Test seams: BeginDraw fails (n times; negative: always); scan-outs made.
  int failBeginDraw;
  int scanOutCount;
};

constexpr int MaxDialogs = 4;

struct DialogState {
  bool used;
  PlatformWindow *window;
  PlatformWindow *owner;
  DialogProc proc;
  const DialogTemplate *dialogTemplate;
  bool ended;
  intptr_t result;
  PlatformWindow *focus;
};

// What the dialogs need of the controls (device::InstallControls fills it):
// registering their classes, ending what a hold or an open list left
// behind when a dialog ends, closing the open lists on a tap elsewhere, and
// copying the label selected in a dialog (Ctrl+C).
struct ControlSet {
  bool (*registerClasses)();
  void (*dialogEnding)();
  void (*closeLists)();
  bool (*copySelectedLabel)(const PlatformWindow *dialog);
};

// The test side's player of the dialogs; called once each dialog is up.
using DialogPresenterProc = void (*)(WindowHandle dialog, int templateId, void *context);

struct Dialogs {
  DialogState dialogs[MaxDialogs];
  ControlSet controls;
  DialogPresenterProc presenter;
  void *presenterContext;
};

// The modal services' seams and count (the tests' stand-ins).
struct ModalServices {
  MessageBoxHandler presenter;       // answers message boxes instead of the host
  FileChooserHandler chooserHandler; // answers the file choosers instead of the host
  HelpLauncher helpLauncher;         // starts the help viewer instead of the host's browser
  int beepCount;
};

struct ChooserRun;

// The desktop keys a window made its commands.
struct KeyCommands {
  WindowHandle window;
  const KeyCommand *table;
  int count;
};

// The desktop pointer beyond the stylus (pointer.h): the window a press
// went to keeps the pointer until its release; a wheel burst.
struct PointerCapture {
  PlatformWindow *window;
  uintptr_t buttons; // MK_* held
};
struct WheelBurst {
  int pending;    // angle delta not yet a whole notch
  int notches;    // whole notches of the burst
  int x, y;       // where the pointer was at the last event
};
struct PointerState {
  PointerCapture otherButton;
  PointerCapture controlClick;
  WheelBurst wheel;
};

struct Device {
  DeviceHost *host;
  WindowTable windows;
  PaintTable paint;
  MenuBars menuBars;
  ModalServices modal;
  Dialogs dialogs;
  ControlTable controls;
  PointerState pointer;
  ChooserRun *colorChooser; // the colour chooser that runs now
  KeyCommands keyCommands;
  Screen screen;
  Display display;
};

// Starts the device on its record (made value-initialised, once, and kept
// for the next start) and host: the windows, contexts and the screen start
// empty; the handle generations, the display and the test counters carry
// on. Stopping empties the window table again; the record stays the one
// the calls act on (a task still running may make them), so the record and
// host must outlive the process's last call of the platform.
void StartDevice(Device &device, DeviceHost &host);
void StopDevice();
// The running device, set by StartDevice: the platform's calls are free
// functions, and this is the one record they act on (GUI thread).
extern Device *runningDevice;
inline Device &TheDevice() { return *runningDevice; }
inline DeviceHost &Host() { return *runningDevice->host; }

} // namespace device
