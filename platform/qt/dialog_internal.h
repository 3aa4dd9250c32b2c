// What the dialog manager and the controls of the desktop backend share.
// Not for the program.
#pragma once

#include <cstdint>
#include <variant>

#include <QElapsedTimer>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QtGlobal>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/device/color_chooser.h"
#include "platform/device/dialogs.h"
#include "platform/qt/device_view.h"

class QPainter;
class QTextBrowser;
class QTimer;

namespace dialogs {

using device::ControlFlag;
using device::DesktopKeyFlag;
using device::DialogEnded;
using device::DialogFocus;
using device::IsDialog;
using device::IsEnabled;
using device::ShiftFlag;
using device::TopLevelOf;
using device::VK_BACK;
using device::VK_DELETE;
using device::VK_END;
using device::VK_HOME;
using device::VK_NEXT;
using device::VK_PRIOR;
using device::VK_TAB;
using device::WM_CHAR;
inline intptr_t CallProcOf(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return device::CallProc(window, message, wParam, lParam);
}

// Colours of the handheld's dialogs.
constexpr uint32_t DialogBackground = 0x00FFFFFF;
constexpr uint32_t ControlFace = 0x00E8E4E0;
constexpr uint32_t GreyText = 0x00808080;
constexpr uint32_t Highlight = 0x00800000;

constexpr int MaxListItems = 16;
constexpr int MaxListItemText = 64;
constexpr int MaxTabs = 4;
constexpr int MaxAccel = 8;

enum class Kind { None, Static, Button, ComboBox, ComboPopup, Edit, UpDown, Tab, Html, ToolTipPopup, ColorGrid, SipPref };

// What each kind of control keeps besides what all share.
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
  QElapsedTimer keyHeld;      // since the first of a run of arrow keys
  qint64 lastKey;             // ms on keyHeld of the last arrow key
  int keyDirection;
};

struct TabRecord {
  char tabs[MaxTabs][32];
  int tabCount;
  int tabSelection = -1;
};

struct HtmlRecord {
  QTextBrowser *browser;
  QString source;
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

// One record per control window, kept from WM_CREATE to WM_DESTROY: what
// all controls share, and the record of its kind (none for labels, tool
// tips and the input panel preference).
struct ControlState {
  bool used;
  PlatformWindow *window;
  Kind kind;
  bool toolTip;               // caption~~tip text
  bool pressed;               // the stylus went down on it and is inside
  bool holding;               // the stylus is down on it
  bool tipShown;              // the hold showed the tool tip: no click on release
  QElapsedTimer pressTime;
  std::variant<std::monostate, StaticRecord, ButtonRecord, ListRecord, PopupRecord, EditRecord, SpinnerRecord,
               TabRecord, HtmlRecord, GridRecord>
    of;
};

// The record of the control's kind; a control of another kind is a fault
// of the caller (std::get ends the program).
inline StaticRecord &Static(ControlState &s) { return std::get<StaticRecord>(s.of); }
inline const StaticRecord &Static(const ControlState &s) { return std::get<StaticRecord>(s.of); }
inline ButtonRecord &Button(ControlState &s) { return std::get<ButtonRecord>(s.of); }
inline ListRecord &List(ControlState &s) { return std::get<ListRecord>(s.of); }
inline PopupRecord &Popup(ControlState &s) { return std::get<PopupRecord>(s.of); }
inline EditRecord &Edit(ControlState &s) { return std::get<EditRecord>(s.of); }
inline SpinnerRecord &Spinner(ControlState &s) { return std::get<SpinnerRecord>(s.of); }
inline TabRecord &Tabs(ControlState &s) { return std::get<TabRecord>(s.of); }
inline HtmlRecord &Html(ControlState &s) { return std::get<HtmlRecord>(s.of); }
inline GridRecord &Grid(ControlState &s) { return std::get<GridRecord>(s.of); }
inline const ButtonRecord &Button(const ControlState &s) { return std::get<ButtonRecord>(s.of); }
inline const ListRecord &List(const ControlState &s) { return std::get<ListRecord>(s.of); }
inline const PopupRecord &Popup(const ControlState &s) { return std::get<PopupRecord>(s.of); }
inline const EditRecord &Edit(const ControlState &s) { return std::get<EditRecord>(s.of); }
inline const SpinnerRecord &Spinner(const ControlState &s) { return std::get<SpinnerRecord>(s.of); }
inline const TabRecord &Tabs(const ControlState &s) { return std::get<TabRecord>(s.of); }
inline const HtmlRecord &Html(const ControlState &s) { return std::get<HtmlRecord>(s.of); }
inline const GridRecord &Grid(const ControlState &s) { return std::get<GridRecord>(s.of); }
// The edit record of a control that may be of any kind, or null.
inline EditRecord *EditOf(ControlState *s) { return s ? std::get_if<EditRecord>(&s->of) : nullptr; }

ControlState *StateOf(const PlatformWindow *window);
// The desktop's text selection in a dialog: a label selected by a double tap
// (dialog_static.cpp) and the HTML viewer's selection (dialog_html.cpp); one
// at a time. Ctrl+C that the focused control does not take copies the label.
void ClearLabelSelection();
bool CopySelectedLabel(const PlatformWindow *dialog);
void ClearHtmlSelections(const PlatformWindow *dialog);
ControlState *NewState(PlatformWindow *window, Kind kind);
void FreeState(PlatformWindow *window);

// What one kind of control adds to the handling that all controls share:
// WM_CREATE makes the record (the window is not made if it cannot be),
// WM_DESTROY frees it, WM_PAINT paints with it (or only validates without
// it), and with redrawOnText WM_SETTEXT stores the text and redraws the
// control whole. The hooks run only while there is a record; may be null.
struct ControlClass {
  Kind kind;
  void (*create)(PlatformWindow *window, ControlState &state, intptr_t lParam);
  void (*destroy)(PlatformWindow *window, ControlState &state);
  void (*paint)(PlatformWindow *window, const ControlState &state);
  bool redrawOnText;
  // Every other message; state is null when the window has no record.
  intptr_t (*handle)(PlatformWindow *window, ControlState *state, uint32_t message, uintptr_t wParam,
                     intptr_t lParam);
};
intptr_t ControlProc(const ControlClass &control, PlatformWindow *window, uint32_t message, uintptr_t wParam,
                     intptr_t lParam);

// The dialog font ("System" 8 of the handheld) and its metrics.
QFont DialogFont();
// The viewer's HTML as Qt's reader should see it: a <font> carried on over
// the paragraphs inside it, as the handheld's viewer does.
QString CarryFontsAcrossParagraphs(const QString &html);
QFont DialogBoldFont();

// Painting a control straight into the device screen: the window's whole
// rectangle (border included) as far as it can be seen (VisibleRegion).
QRect ScreenRectOf(const PlatformWindow *window);
QRegion ControlClip(const PlatformWindow *window);
// Begins a painter on the device screen clipped for the window, validates
// the window; EndControlPaint shows the result.
void BeginControlPaint(QPainter &painter, PlatformWindow *window);
void EndControlPaint(QPainter &painter);
void DrawFrame(QPainter &painter, const QRect &rect, uint32_t colour);
void DrawSunkenFrame(QPainter &painter, const QRect &rect);
QColor ToColor(uint32_t colour);
QString Utf8(const char *text);
// The part of a "caption~~tip" text before "~~", and the part after it.
QString CaptionOf(const char *text);
QString TipOf(const char *text);

// Tells the parent: WM_COMMAND (id, code) from the control.
void NotifyCommand(PlatformWindow *control, uint32_t code);
intptr_t NotifyParent(PlatformWindow *control, NotifyHeader &header);


// The spinner's hold and the tool tips' hold share one timer.
QTimer *HoldTimer();
void StopHold();
// Shows or removes the tool tip of a control.
void ShowToolTip(PlatformWindow *control);
void HideToolTip();
bool ToolTipShownFor(const PlatformWindow *control);
bool ShownToolTipText(char *buffer, int size);
// Starts the hold after which the control's tool tip shows.
void StartToolTipHold(PlatformWindow *control);
// Any open drop-down list other than this one closes.
void CloseComboPopups(PlatformWindow *except);
// The height of one item of an open list.
int ListItemHeight();
// Where a tab control's tab lies on the screen (empty for no such tab).
QRect TabRect(const PlatformWindow *tabControl, const ControlState &state, int index);

// Window procedures of the classes.
intptr_t StaticProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ButtonProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ComboBoxProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ComboPopupProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t EditProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t UpDownProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t TabProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t HtmlProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ToolTipPopupProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ColorGridProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t SipPrefProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);

using device::CGM_GETCOLOR;
using device::CGM_SETCOLOR;
using device::CGN_SELECT;

} // namespace dialogs
