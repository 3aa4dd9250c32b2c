// What the dialog controls share (controls_common.cpp): their records, the
// handling every control has, notifications, painting into the device
// screen, the hold timer, the tool tip and the label selected on the desktop.
// Each kind of control is a controls_*.cpp of its own.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/device/control_records.h"
#include "platform/device/host.h"
#include "platform/device/region.h"
#include "platform/device/screen.h"
#include "platform/device/state.h"
#include "platform/dialog.h"
#include "platform/geometry.h"

namespace device {

// Colours of the handheld's dialogs.
constexpr uint32_t DialogBackground = 0x00FFFFFF;
constexpr uint32_t ControlFace = 0x00E8E4E0;
constexpr uint32_t GreyText = 0x00808080;
constexpr uint32_t Highlight = 0x00800000;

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

// Tells the parent: WM_COMMAND (id, code) from the control; WM_NOTIFY.
void NotifyCommand(PlatformWindow *control, uint32_t code);
intptr_t NotifyParent(PlatformWindow *control, NotifyHeader &header);

// A "caption~~tip" text: the length of the part before "~~", and the part
// after it (empty without one).
int CaptionLength(const char *text);
const char *TipOf(const char *text);
// The stylus point of a message inside the window's own rectangle.
bool InsideWindow(const PlatformWindow *window, intptr_t lParam);

// Painting a control straight into the device screen: the window's whole
// rectangle (border included) as far as it can be seen (VisibleRegion).
// BeginControlPaint validates the window and gives that clip;
// EndControlPaint shows the result.
Region BeginControlPaint(PlatformWindow *window);
void EndControlPaint();
void DrawSunkenFrame(const Region &clip, const Rect &rect);
// Text in the dialog font (bold or not), through the host.
HostFont ControlFont(bool bold);
int ControlLineHeight(bool bold);
int ControlTextWidth(bool bold, const char *text, int length);
Rect ControlTextBounds(bool bold, const Rect &box, TextPlace place, const char *text, int length);

// The one hold timer: fired runs with the window when the host's timer
// fires (once, or every ms with repeat) until StopHold or the next hold.
void StartHold(PlatformWindow *window, int ms, bool repeat, HoldFired fired);
void StopHold();
// The hold timer fired.
void FireHold();

// The tool tip of a control: shown, removed, asked about; the hold after
// which a control's tool tip shows.
void ShowToolTip(PlatformWindow *control);
void HideToolTip();
bool ToolTipShownFor(const PlatformWindow *control);
bool ShownToolTipText(char *buffer, int size);
void StartToolTipHold(PlatformWindow *control);

// The desktop's text selection in a dialog: a label selected by a double
// tap, or an HTML viewer's selection; one at a time. Ctrl+C that the
// focused control does not take copies the label.
void ClearLabelSelection();
bool CopySelectedLabel(const PlatformWindow *dialog);
// Every open drop-down list (but except's) closes.
void CloseComboPopups(PlatformWindow *except);
void CloseLists();
// The height of one item of an open list.
int ListItemHeight();
// The HTML viewers of a dialog drop their selection (a label took it).
void ClearHtmlSelections(const PlatformWindow *dialog);

// Gives the dialogs the controls.
void InstallControls();

// Window procedures of the device's controls.
intptr_t StaticProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ButtonProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ComboBoxProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ComboPopupProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t EditProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t HtmlProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t TabProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ToolTipPopupProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t ColorGridProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t UpDownProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t SipPrefProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Where a tab control's tab lies on the screen (empty for no such tab).
Rect TabRect(const PlatformWindow *tabControl, const ControlState &state, int index);

} // namespace device
