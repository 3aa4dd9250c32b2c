/*
 * Runs modal dialogs on the emulated screen. DialogBox takes a free slot of the device's dialog
 * table, builds the window and its controls from the template, calls the procedure with
 * WM_INITDIALOG and pumps messages until EndDialog marks the slot as ended. DialogWindowProc finds
 * the slot by its window, asks the dialog's procedure first and leaves what that does not answer
 * to DefaultDialogHandling, which covers the keyboard and closing. The focus is kept in the slot
 * too, so SetFocus works only within a dialog. Desktop input is posted to the dialog in front, not
 * sent.
 */
#include "platform/device/dialogs.h"

#include <cstring>
#include <utility>

#include "platform/device/contexts.h"
#include "platform/device/screen.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"
#include "platform/gui_calls.h"
#include "platform/message_box.h"
#include "platform/paint.h"

namespace device {

namespace {

constexpr const char *DialogClassName = "KovraDialog";
constexpr uint32_t DialogBackground = 0x00FFFFFF;

Dialogs &Table() { return TheDevice().dialogs; }

DialogState *DialogOf(const PlatformWindow *window)
{
  if (!window)
    return nullptr;
  for (DialogState &d : Table().dialogs)
    if (d.used && d.window == window)
      return &d;
  return nullptr;
}

// Disabling counts along the whole chain, the dialog included, but visibility only below the
// top-level window.
bool Focusable(const PlatformWindow *w)
{
  if (!Alive(w) || !device::IsEnabled(w))
    return false;
  // The dialog itself is shown only after its initialisation.
  for (const PlatformWindow *p = w; p && p->parent; p = p->parent)
    if (!p->visible)
      return false;
  return (w->style & WS_TABSTOP) != 0;
}

// The dialog's controls in the order they were made.
int ControlsInOrder(PlatformWindow *dialog, PlatformWindow **out, int room)
{
  int count = 0;
  for (int i = 0; i < WindowSlotCount(); i++) {
    PlatformWindow *w = WindowSlot(i);
    if (w->alive && w->parent == dialog && count < room)
      out[count++] = w;
  }
  // Insertion sort, as the controls were collected in table order. A tab control that CreateTab
  // put behind its siblings comes before them here, although it was made after them.
  for (int i = 1; i < count; i++)
    for (int j = i; j > 0 && out[j]->order < out[j - 1]->order; j--)
      std::swap(out[j], out[j - 1]);
  return count;
}

PlatformWindow *NextTabStop(PlatformWindow *dialog, PlatformWindow *from, bool backwards)
{
  PlatformWindow *controls[64];
  const int count = ControlsInOrder(dialog, controls, 64);
  if (count == 0)
    return nullptr;
  int start = -1;
  for (int i = 0; i < count; i++)
    if (controls[i] == from)
      start = i;
  // Runs to count inclusive, so the starting control is tried last and is returned when it is the
  // only one that can take the focus.
  for (int step = 1; step <= count; step++) {
    int index = backwards ? start - step : start + step;
    // The remainder of a negative number is negative in C++, hence the second step: going back
    // from 0 among five controls gives -1, then 4.
    index = ((index % count) + count) % count;
    if (Focusable(controls[index]))
      return controls[index];
  }
  return nullptr;
}

// A disabled default button is still returned. The caller checks for that, so Enter then does
// nothing instead of pressing another button.
PlatformWindow *DefaultButton(PlatformWindow *dialog)
{
  PlatformWindow *controls[64];
  const int count = ControlsInOrder(dialog, controls, 64);
  for (int i = 0; i < count; i++) {
    const char *name = controls[i]->windowClass ? controls[i]->windowClass->name : "";
    const bool button = std::strcmp(name, WC_BUTTON) == 0 || std::strcmp(name, WC_TTBUTTON) == 0;
    if (button && (controls[i]->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && controls[i]->visible)
      return controls[i];
  }
  return nullptr;
}

// Check boxes and radio buttons share the class name and differ only in the type bits. They give
// false, so Enter on one of them presses the default button.
bool IsPushButton(const PlatformWindow *w)
{
  const char *name = w && w->windowClass ? w->windowClass->name : "";
  const bool button = std::strcmp(name, WC_BUTTON) == 0 || std::strcmp(name, WC_TTBUTTON) == 0;
  const uint32_t type = w ? (w->style & BS_TYPEMASK) : 0;
  return button && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

intptr_t DefaultDialogHandling(DialogState &d, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  PlatformWindow *dialog = d.window;
  switch (message) {
  case WM_KEYDOWN: {
    PlatformWindow *focus = Alive(d.focus) ? d.focus : nullptr;
    // The focused control sees the key first, and a nonzero answer means it has used it up. Enter,
    // Escape, Tab and Ctrl+C below therefore act only when the control left them alone.
    if (focus && CallProc(focus, WM_KEYDOWN, wParam, lParam))
      return 0;
    // The low 16 bits are the key, the bits above them the flags: 0x10009 is Tab with Shift.
    const uintptr_t key = wParam & 0xFFFF;
    if (key == VK_RETURN) {
      // Enter presses the focused button, or else the default one.
      PlatformWindow *button = IsPushButton(focus) ? focus : DefaultButton(dialog);
      // Without any button to press, Enter still sends IDOK, with a null control.
      const uint32_t id = button ? static_cast<uint32_t>(button->childId) : static_cast<uint32_t>(IDOK);
      if (!button || device::IsEnabled(button))
        device::SendMessage(HandleOf(dialog), WM_COMMAND, MakeCommandWParam(id, BN_CLICKED),
                            HandleParam(HandleOf(button)));
    } else if (key == VK_ESCAPE) {
      // The procedure handles this before SendMessage returns, so the test of ended below tells
      // whether the cancel was accepted. IDOK follows only if the dialog is still open.
      device::SendMessage(HandleOf(dialog), WM_COMMAND, MakeCommandWParam(IDCANCEL, BN_CLICKED), 0);
      // Escape from the desktop's keyboard also closes a dialog that has
      // nothing to cancel (it only shows something), as its title-bar OK
      // closes it.
      if ((wParam & DesktopKeyFlag) && !d.ended && Alive(dialog) && dialog->doneButton)
        device::SendMessage(HandleOf(dialog), WM_COMMAND, MakeCommandWParam(IDOK, 0), 0);
    } else if (key == 'C' && (wParam & ControlFlag)) {
      if (Table().controls.copySelectedLabel)
        Table().controls.copySelectedLabel(dialog);
    } else if (key == VK_TAB) {
      if (PlatformWindow *next = NextTabStop(dialog, focus, (wParam & ShiftFlag) != 0))
        device::SetFocus(HandleOf(next));
    }
    return 0;
  }
  case WM_CHAR:
    if (Alive(d.focus))
      CallProc(d.focus, WM_CHAR, wParam, lParam);
    return 0;
  case WM_CLOSE:
    // Closing is only a request: the dialog stays open unless its procedure answers IDCANCEL with
    // EndDialog.
    device::SendMessage(HandleOf(dialog), WM_COMMAND, MakeCommandWParam(IDCANCEL, BN_CLICKED), 0);
    return 0;
  case WM_LBUTTONDOWN:
    if (Table().controls.closeLists)
      Table().controls.closeLists();
    return 0;
  default:
    return device::DefWindowProc(HandleOf(dialog), message, wParam, lParam);
  }
}

intptr_t DialogWindowProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  DialogState *d = DialogOf(window);
  // DialogBox fills the slot after CreateWindow has returned, so a message sent during creation
  // takes this path and does not reach the dialog's procedure.
  if (!d)
    return device::DefWindowProc(HandleOf(window), message, wParam, lParam);
  // Painting and the caption's text messages are dealt with before the procedure is asked, so it
  // does not see them.
  if (message == WM_PAINT) {
    PaintInfo info;
    if (DCHandle dc = device::BeginPaint(HandleOf(window), info)) {
      Rect client;
      device::GetClientRect(HandleOf(window), client);
      device::FillRect(dc, client, Brush{false, DialogBackground});
      device::EndPaint(HandleOf(window), info);
    }
    return 0;
  }
  if (message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH)
    return device::DefWindowProc(HandleOf(window), message, wParam, lParam);
  const intptr_t answer = d->proc ? d->proc(HandleOf(window), message, wParam, lParam) : 0;
  // For these messages 0 is an answer too and must not lead to the default handling. For
  // WM_INITDIALOG, for instance, it means that the procedure has dealt with the focus itself.
  if (answer != 0 || message == WM_INITDIALOG || message == WM_DESTROY || message == WM_CTLCOLORSTATIC)
    return answer;
  // The slot is still valid even if the procedure has just called EndDialog, which only marks it.
  return DefaultDialogHandling(*d, message, wParam, lParam);
}

} // namespace

void SetControlSet(const ControlSet &controls) { Table().controls = controls; }

DialogPresenterProc SetDialogPresenter(DialogPresenterProc presenter, void *context)
{
  const DialogPresenterProc previous = Table().presenter;
  Table().presenter = presenter;
  Table().presenterContext = context;
  return previous;
}

bool IsDialog(const PlatformWindow *window) { return DialogOf(window) != nullptr; }

bool DialogEnded(const PlatformWindow *window)
{
  const DialogState *d = DialogOf(window);
  return !d || d->ended;
}

PlatformWindow *DialogFocus(PlatformWindow *dialog)
{
  DialogState *d = DialogOf(dialog);
  return d && Alive(d->focus) ? d->focus : nullptr;
}

// A null window counts as enabled, so a caller that may hold one has to check for it first, as
// IsWindowEnabled does.
bool IsEnabled(const PlatformWindow *w)
{
  for (; w; w = w->parent)
    if (w->style & WS_DISABLED)
      return false;
  return true;
}

PlatformWindow *TopLevelOf(PlatformWindow *w)
{
  while (w && w->parent)
    w = w->parent;
  return w;
}

// Input for the dialog in front, unless a desktop box is up.
bool PostToFrontDialog(uint32_t message, uintptr_t wParam)
{
  PlatformWindow *front = FrontWindow();
  if (!DialogOf(front) || device::ModalDepth() > 0)
    return false;
  // The message is queued, so true says that a dialog was there to take it, not that it did
  // anything with it.
  PostInput(front, message, wParam, 1);
  return true;
}

bool DialogKeyInput(uintptr_t key) { return PostToFrontDialog(WM_KEYDOWN, key); }

bool DialogCharInput(uint32_t code) { return PostToFrontDialog(WM_CHAR, code); }

bool InitDialogControls()
{
  // A class that is already there stays: registering fails harmlessly.
  if (Table().controls.registerClasses)
    Table().controls.registerClasses();
  // No background is needed because DialogWindowProc fills the whole client area on WM_PAINT.
  device::RegisterWindowClass(WindowClass{DialogClassName, 0, OverRecord<DialogWindowProc>, 0, NoBackground});
  return true;
}

bool InitHTMLControl() { return InitDialogControls(); }

// Four horizontal units make one base width and eight vertical ones one base height. With a base
// of 6 by 13, x 7 gives 42 / 4 = 10.5, so 11, and y 10 gives 130 / 8 = 16.25, so 16.
Rect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base)
{
  auto scale = [](int value, int units, int divisor) {
    const long long product = static_cast<long long>(value) * units;
    // Rounded to the nearest, halves away from zero.
    const long long rounded = product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
    return static_cast<int>(rounded);
  };
  const int left = scale(x, base.x, 4), top = scale(y, base.y, 8);
  // The size is scaled by itself and then added, so controls of equal size in the template stay
  // equal wherever they stand.
  return Rect{left, top, left + scale(cx, base.x, 4), top + scale(cy, base.y, 8)};
}

DialogBaseUnits DialogFontBaseUnits(const DialogTemplate &) { return Host().DialogFontUnits(); }

DialogBaseUnits DialogBaseUnitsOf(int lettersWidth, int lineHeight)
{
  // Dividing by 26, adding 1 and halving rounds the average of the 52 letters: a width of 338 is
  // 6.5 a letter and gives 7, while 312 gives 6.
  DialogBaseUnits base{(lettersWidth / 26 + 1) / 2, lineHeight};
  if (base.x < 1)
    base.x = 1;
  if (base.y < 1)
    base.y = 1;
  return base;
}

WindowHandle SetFocus(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  PlatformWindow *top = device::TopLevelOf(window);
  DialogState *d = DialogOf(top);
  if (!d || !window)
    return nullptr;
  PlatformWindow *previous = Alive(d->focus) ? d->focus : nullptr;
  // Focusing the dialog window itself means that no control has the keyboard. EnableWindow relies
  // on this.
  PlatformWindow *next = window == top ? nullptr : window;
  if (previous == next)
    return HandleOf(previous);
  // Stored before either control is told, so a handler that asks for DialogFocus already gets the
  // new one.
  d->focus = next;
  if (previous) {
    CallProc(previous, WM_KILLFOCUS, static_cast<uintptr_t>(HandleParam(HandleOf(next))), 0);
    device::InvalidateRect(HandleOf(previous), nullptr, false);
  }
  if (next) {
    CallProc(next, WM_SETFOCUS, static_cast<uintptr_t>(HandleParam(HandleOf(previous))), 0);
    device::InvalidateRect(HandleOf(next), nullptr, false);
  }
  return HandleOf(previous);
}

intptr_t DialogBox(const DialogTemplate &dialogTemplate, WindowHandle owner, DialogProc proc, intptr_t initParam)
{
  device::InitDialogControls();
  DialogState *d = nullptr;
  for (DialogState &slot : Table().dialogs)
    if (!slot.used) {
      d = &slot;
      break;
    }
  // Each open dialog holds a slot, nested ones included. When none is free the call fails with -1,
  // as it does when the window cannot be made.
  if (!d)
    return -1;
  // Made without a title first, so that it is never taken for the
  // program's own window by the single-instance check.
  PlatformWindow *dialog = Lookup(device::CreateWindow(DialogClassName, "", 0, 0, NavigationBarHeight, ScreenWidth,
                                                       ScreenHeight - NavigationBarHeight, nullptr, 0, nullptr));
  if (!dialog)
    return -1;
  *d = DialogState{true, dialog, Lookup(owner), proc, &dialogTemplate, false, 0, nullptr};

  const DialogBaseUnits base = device::DialogFontBaseUnits(dialogTemplate);
  for (int i = 0; i < dialogTemplate.itemCount; i++) {
    const DialogItemTemplate &item = dialogTemplate.items[i];
    const Rect r = device::DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, base);
    // The template's own WS_VISIBLE is dropped, so the hidden field alone decides whether a
    // control shows.
    const uint32_t style = (item.style & ~WS_VISIBLE) | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE);
    device::CreateWindow(item.className, item.text ? item.text : "", style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, HandleOf(dialog), item.id, nullptr);
  }
  device::SetWindowText(HandleOf(dialog), dialogTemplate.caption ? dialogTemplate.caption : "");

  PlatformWindow *first = NextTabStop(dialog, nullptr, false);
  // The default focus goes to the first control that can take it once the
  // procedure has laid the dialog out (it may have hidden some).
  const uintptr_t firstParam = static_cast<uintptr_t>(HandleParam(HandleOf(first)));
  // A nonzero answer asks for the default focus, which is given only if the procedure has not set
  // one itself. The tab stop is looked up again because the first one may be hidden or disabled by
  // now.
  if (proc(HandleOf(dialog), WM_INITDIALOG, firstParam, initParam) != 0 && Alive(dialog) &&
      !device::DialogFocus(dialog))
    if (PlatformWindow *focus = NextTabStop(dialog, nullptr, false))
      device::SetFocus(HandleOf(focus));

  // A procedure that ends the dialog during WM_INITDIALOG gets neither the window shown nor a turn
  // of the loop below.
  if (Alive(dialog) && !d->ended)
    device::ShowWindow(HandleOf(dialog), SW_SHOW);

  bool presented = false;
  // The conditions are checked again after every step, since any handler may end the dialog or
  // destroy its window. If the window goes without EndDialog, the result is the 0 the slot began
  // with.
  while (Alive(dialog) && !d->ended) {
    if (Table().presenter && !presented) {
      // Set before the call, so the presenter plays each dialog once.
      presented = true;
      Table().presenter(HandleOf(dialog), dialogTemplate.id, Table().presenterContext);
      continue;
    }
    // A dialog must not outlive its owner or hold up the program's quitting, so both count as a
    // cancel.
    if ((d->owner && !Alive(d->owner)) || device::QuitSeen(nullptr)) {
      d->result = IDCANCEL;
      break;
    }
    if (device::PumpStep())
      continue;
    if (presented) {
      // The script has played its part and nothing is left to do: the
      // user walks away, which cancels.
      d->result = IDCANCEL;
      break;
    }
    // Reached only when PumpStep found nothing to do and no presenter has played. EndDialog wakes
    // the thread so that a result set meanwhile is noticed.
    Host().WaitForEvents();
  }
  const intptr_t result = d->result;
  if (Table().controls.dialogEnding)
    Table().controls.dialogEnding();
  // The window goes before the slot is cleared, so DialogWindowProc can still find the procedure
  // for WM_DESTROY.
  if (Alive(dialog))
    device::DestroyWindow(HandleOf(dialog));
  *d = DialogState{};
  return result;
}

// Only marks the slot and returns; the window lives until the loop in DialogBox sees the mark. The
// procedure can still read its controls after this call, and of two calls the later result counts.
bool EndDialog(WindowHandle dialog, intptr_t result)
{
  DialogState *d = DialogOf(Lookup(dialog));
  if (!d)
    return false;
  d->ended = true;
  d->result = result;
  WakeGuiThread();
  return true;
}

WindowHandle GetDlgItem(WindowHandle dialog, int id) { return device::GetChildWindow(dialog, id); }

intptr_t SendDlgItemMessage(WindowHandle dialog, int id, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  WindowHandle control = device::GetDlgItem(dialog, id);
  return control ? device::SendMessage(control, message, wParam, lParam) : 0;
}

bool SetDlgItemText(WindowHandle dialog, int id, const char *text)
{
  WindowHandle control = device::GetDlgItem(dialog, id);
  return control && device::SetWindowText(control, text);
}

int GetDlgItemText(WindowHandle dialog, int id, char *buffer, int size)
{
  // Emptied first, so that a missing control leaves an empty string and not the buffer's old
  // contents.
  if (buffer && size > 0)
    buffer[0] = '\0';
  WindowHandle control = device::GetDlgItem(dialog, id);
  return control ? device::GetWindowText(control, buffer, size) : 0;
}

bool SHInitDialog(WindowHandle dialog, uint32_t flags)
{
  const PlatformWindow *window = Lookup(dialog);
  if (!window || window->parent)
    return false;
  // Full screen wins when both flags are set. It reaches the bottom of the screen, while
  // SHIDIF_SIZEDLG stops at the top of the menu bar.
  if (flags & SHIDIF_FULLSCREENNOMENUBAR)
    device::MoveWindow(dialog, 0, NavigationBarHeight, ScreenWidth, ScreenHeight - NavigationBarHeight, true);
  else if (flags & SHIDIF_SIZEDLG)
    device::MoveWindow(dialog, 0, NavigationBarHeight, ScreenWidth, MenuBarTop - NavigationBarHeight, true);
  if (flags & SHIDIF_DONEBUTTON)
    device::ShowDoneButton(dialog, true);
  return true;
}

bool SHDoneButton(WindowHandle dialog, uint32_t state)
{
  if (state == SHDB_SHOW)
    return device::ShowDoneButton(dialog, true);
  if (state == SHDB_HIDE)
    return device::ShowDoneButton(dialog, false);
  return false;
}


bool EnableWindow(WindowHandle handle, bool enable)
{
  PlatformWindow *window = Lookup(handle);
  if (!window)
    return false;
  const bool wasDisabled = (window->style & WS_DISABLED) != 0;
  if (enable)
    window->style &= ~WS_DISABLED;
  else
    window->style |= WS_DISABLED;
  // Equal values mean a change: the window was disabled and is being enabled, or the reverse. A
  // call that changes nothing repaints nothing and leaves the focus alone.
  if (wasDisabled == enable) {
    device::InvalidateRect(handle, nullptr, true);
    // A disabled control gives up the keyboard.
    PlatformWindow *top = device::TopLevelOf(window);
    if (!enable && device::IsDialog(top) && device::DialogFocus(top) == window)
      device::SetFocus(HandleOf(top));
  }
  // The answer is the earlier state, true for disabled, and not whether the call succeeded.
  return wasDisabled;
}

bool IsWindowEnabled(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  // Takes the parents into account, so a control can give false here although EnableWindow was
  // never called on it.
  return window && device::IsEnabled(window);
}


} // namespace device
