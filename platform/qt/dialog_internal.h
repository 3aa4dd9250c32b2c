// What the dialog manager and the controls of the desktop backend share.
// Not for the program.
#pragma once

#include <cstdint>

#include <QElapsedTimer>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/qt/backend.h"

class QPainter;
class QTextBrowser;
class QTimer;

namespace dialogs {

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

// One record per control window, kept from WM_CREATE to WM_DESTROY.
struct ControlState {
  bool used;
  PlatformWindow *window;
  Kind kind;
  bool toolTip;               // caption~~tip text
  bool pressed;               // the stylus went down on it and is inside
  bool holding;               // the stylus is down on it
  bool tipShown;              // the hold showed the tool tip: no click on release
  QElapsedTimer pressTime;

  // Check box.
  bool checked;

  // Drop-down list (and its popup, which points back at it).
  char items[MaxListItems][MaxListItemText];
  int itemCount;
  int selection;              // -1: none
  int openHeight;             // pixels, the template's height
  PlatformWindow *popup;      // the open list, or null
  PlatformWindow *combo;      // for the popup: its list

  // Edit field.
  int cursor;                 // byte offset in the text
  int anchor;                 // the other end of the selection (= cursor: none)
  int scroll;                 // pixels scrolled to the left; in a list's popup, its first item
  PlatformWindow *spinner;    // a spinner that has this field as its buddy

  // Spinner.
  int low, high, position;
  UDACCEL accel[MaxAccel];
  int accelCount;
  PlatformWindow *buddy;
  int direction;              // +1 up, -1 down, 0 none
  QElapsedTimer keyHeld;      // since the first of a run of arrow keys
  qint64 lastKey;             // ms on keyHeld of the last arrow key
  int keyDirection;

  // Tab control.
  char tabs[MaxTabs][32];
  int tabCount;
  int tabSelection;

  // HTML viewer.
  QTextBrowser *browser;
  QString source;
  bool finished;
  int dragStartY;
  int dragStartScroll;
  bool dragged;
  int dragStartX;
  bool selecting;       // the drag selects text instead of scrolling
  bool labelSelected;   // a label's text, selected whole by a double tap

  // Colour grid.
  int colorSelection;         // -1: none; in a list's popup, the item under the stylus
};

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

bool IsEnabled(const PlatformWindow *window);
// The top-level window a control belongs to.
PlatformWindow *TopLevelOf(PlatformWindow *window);
// Tells the parent: WM_COMMAND (id, code) from the control.
void NotifyCommand(PlatformWindow *control, uint32_t code);
intptr_t NotifyParent(PlatformWindow *control, NotifyHeader &header);

// Runs the window's procedure directly (GUI thread).
intptr_t CallProcOf(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Focus inside dialogs (dialog_manager.cpp).
PlatformWindow *DialogFocus(PlatformWindow *dialog);
// True once EndDialog has ended it (and for a window that is no dialog).
bool DialogEnded(const PlatformWindow *window);
// The test side's player of the dialogs (dialog_testing.cpp); null in the
// program. Called once a dialog is up.
using DialogPresenterProc = void (*)(WindowHandle dialog, int templateId, void *context);
extern DialogPresenterProc dialogPresenter;
extern void *dialogPresenterContext;
bool IsDialog(const PlatformWindow *window);
bool RegisterDialogClass();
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

// Keys that the desktop gives besides the cursor keys, for the focused
// control: WM_CHAR carries a character (a Unicode code point).
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uintptr_t VK_BACK = 0x08;
constexpr uintptr_t VK_TAB = 0x09;
constexpr uintptr_t VK_END = 0x23;
constexpr uintptr_t VK_HOME = 0x24;
constexpr uintptr_t VK_DELETE = 0x2E;
constexpr uintptr_t VK_PRIOR = 0x21;
constexpr uintptr_t VK_NEXT = 0x22;
constexpr uintptr_t ShiftFlag = 0x10000;   // in wParam of a key: Shift held (VK_TAB: backwards)
constexpr uintptr_t ControlFlag = 0x20000; // in wParam of a key: Ctrl held
constexpr uintptr_t DesktopKeyFlag = 0x40000; // in wParam of Escape: typed on the desktop's keyboard

// The colour grid's messages.
constexpr uint32_t CGM_SETCOLOR = WM_USER + 200; // wParam the colour; selects it if it is in the grid
constexpr uint32_t CGM_GETCOLOR = WM_USER + 201; // the selected colour, or -1
constexpr uint32_t CGN_SELECT = 0x0400;           // WM_COMMAND code: a colour was tapped

} // namespace dialogs
