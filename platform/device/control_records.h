// The dialog controls' records: what every control keeps from WM_CREATE to
// WM_DESTROY, what each kind adds, and what the controls share besides (the
// brushes of WM_CTLCOLORSTATIC, the hold, the tool tip, the selected label).
// Plain records only: the Device holds them (state.h), controls.h works on them.
#pragma once

#include <cstdint>
#include <variant>

#include "platform/controls.h"
#include "platform/device/host.h"

struct PlatformWindow;

struct PlatformBrush {
  bool used;
  uint32_t colour;
};

namespace device {

constexpr int MaxControls = 56;
constexpr int MaxBrushes = 16;
constexpr int MaxListItems = 16;
constexpr int MaxListItemText = 64;
constexpr int MaxTabs = 4;
constexpr int MaxAccel = 8;

enum class Kind { None, Static, Button, ComboBox, ComboPopup, Edit, UpDown, Tab, Html, ToolTipPopup, ColorGrid, SipPref };

struct StaticRecord {
  bool labelSelected;         // a label's text, selected whole by a double tap
};

struct ButtonRecord {
  bool checked;               // a check box's mark
};

struct ListRecord {           // a drop-down list
  char items[MaxListItems][MaxListItemText];
  int itemCount;
  int selection = -1;         // -1: none
  int openHeight;             // pixels, the template's height
  PlatformWindow *popup;      // the open list, or null
};

struct PopupRecord {          // a drop-down list's open list
  PlatformWindow *combo;      // the list it shows
  int scroll;                 // its first item
  int colorSelection = -1;    // the item under the stylus, -1: none
};

struct EditRecord {
  int cursor;                 // byte offset in the text
  int anchor;                 // the other end of the selection (= cursor: none)
  int scroll;                 // pixels scrolled to the left
  PlatformWindow *spinner;    // a spinner that has this field as its buddy
};

struct SpinnerRecord {
  int low, high = 100, position;
  UDACCEL accel[MaxAccel] = {UDACCEL{0, 1}};
  int accelCount = 1;
  PlatformWindow *buddy;
  int direction;              // +1 up, -1 down, 0 none
  bool keyRun;                // a run of arrow keys has started
  uint32_t keyRunStart;       // GetTickCount at the first key of the run
  uint32_t lastKey;           // ms from the run's start to its last key
  int keyDirection;
};

struct TabRecord {
  char tabs[MaxTabs][32];
  int tabCount;
  int tabSelection = -1;
};

struct HtmlRecord {
  HtmlView view;              // the host's document, 0: none
  bool finished;
  int dragStartY;
  int dragStartScroll;
  bool dragged;
  int dragStartX;
  bool selecting;             // the drag selects text instead of scrolling
};

struct GridRecord {           // the colour grid
  int colorSelection = -1;    // -1: none
};

// One record per control window: what all controls share, and the record of
// its kind (none for tool tips and the input panel preference).
struct ControlState {
  bool used;
  PlatformWindow *window;
  Kind kind;
  bool toolTip;               // caption~~tip text
  bool pressed;               // the stylus went down on it and is inside
  bool holding;               // the stylus is down on it
  bool tipShown;              // the hold showed the tool tip: no click on release
  uint32_t pressTick;         // GetTickCount when the stylus went down
  std::variant<std::monostate, StaticRecord, ButtonRecord, ListRecord, PopupRecord, EditRecord, SpinnerRecord,
               TabRecord, HtmlRecord, GridRecord>
    of;
};

// The one timer of the controls' holds (a tool tip's, a spinner's repeat):
// what runs when the host's timer fires.
using HoldFired = void (*)(PlatformWindow *window);

struct ControlTable {
  ControlState controls[MaxControls];
  PlatformBrush brushes[MaxBrushes];
  HoldFired holdFired;
  PlatformWindow *holdWindow;
  PlatformWindow *tipWindow;     // the tool tip shown, and whose it is
  PlatformWindow *tipOwner;
  PlatformWindow *selectedLabel; // the label selected by a double tap
};

} // namespace device
