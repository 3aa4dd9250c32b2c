// Modal dialogs from templates: the dialog window, its controls, the modal
// loop, the keyboard inside a dialog, and the shell's dialog set-up.
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <utility>

#include "platform/paint.h"
#include "platform/qt/dialog_internal.h"

using namespace backend;
using namespace dialogs;

namespace {

// Runs modal dialogs built from templates. DialogBox claims a slot, makes the window and its
// controls, calls the program's procedure with WM_INITDIALOG, then pumps messages until EndDialog
// marks the slot or the dialog is cancelled; after that it destroys the window and clears the
// slot. Meanwhile DialogWindowProc offers messages to the program's procedure and hands what it
// leaves unanswered to DefaultDialogHandling. Desktop keys come in through an application event
// filter, which posts them to the dialog in front. Focus, result and end mark live in the slot,
// found by window through DialogOf.
constexpr const char *DialogClassName = "KovraDialog";
constexpr int MaxDialogs = 4;

// One running dialog. The template is borrowed from the caller of DialogBox, which must keep it
// until that call returns. The window pointers can outlive their windows, so they are checked with
// Alive before use.
struct DialogState {
  bool used;
  PlatformWindow *window;
  PlatformWindow *owner;
  DialogProc proc;
  const DialogTemplate *dialogTemplate;
  // Set by EndDialog and polled by the loop in DialogBox; the window still exists while this is
  // true and the loop has not yet come round.
  bool ended;
  intptr_t result;
  PlatformWindow *focus;
};

// Dialogs may be nested, one slot each; with all four in use a further DialogBox returns -1.
DialogState dialogStates[MaxDialogs];

// Null both for a null window and for one that is no running dialog, so callers can pass the
// result of a failed lookup straight in.
DialogState *DialogOf(const PlatformWindow *window)
{
  if (!window)
    return nullptr;
  for (DialogState &d : dialogStates)
    if (d.used && d.window == window)
      return &d;
  return nullptr;
}

// The walk up the parents stops before the topmost window, whose own visibility is not asked. That
// lets DialogBox choose a first focus while the dialog is still hidden.
bool Focusable(const PlatformWindow *w)
{
  if (!Alive(w) || !IsEnabled(w))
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
  // Slot order need not be creation order, so the controls found are sorted by their order field
  // afterwards. Controls beyond the room given are left out without notice.
  int count = 0;
  for (int i = 0; i < WindowSlotCount(); i++) {
    PlatformWindow *w = WindowSlot(i);
    if (w->alive && w->parent == dialog && count < room)
      out[count++] = w;
  }
  for (int i = 1; i < count; i++)
    for (int j = i; j > 0 && out[j]->order < out[j - 1]->order; j--)
      std::swap(out[j], out[j - 1]);
  return count;
}

// Looks at each control once, wrapping at both ends, and tries the starting one last, so a lone
// tab stop finds itself. Without a starting control the forward search begins at index 0.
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
  for (int step = 1; step <= count; step++) {
    int index = backwards ? start - step : start + step;
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // controls, going back from index 0 gives -1, then 4; going forward from 4 gives 5, then 0.
    index = ((index % count) + count) % count;
    if (Focusable(controls[index]))
      return controls[index];
  }
  return nullptr;
}

// A disabled default button is still returned; the Enter handling then does nothing, instead of
// falling back to IDOK as it does when there is no default button.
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

// The class is checked as well as the style, because the low style bits mean something else for
// other classes. A null window is accepted and is no button.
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
    // The focused control has first refusal: a non-zero answer means it used the key, and Enter,
    // Escape or Tab then has no dialog-wide effect.
    if (focus && CallProcOf(focus, WM_KEYDOWN, wParam, lParam))
      return 0;
    // Modifier flags travel in the same word as the key, so they are masked off for the
    // comparisons and read from wParam itself.
    const uintptr_t key = wParam & 0xFFFF;
    if (key == VK_RETURN) {
      // Enter presses the focused button, or else the default one.
      PlatformWindow *button = IsPushButton(focus) ? focus : DefaultButton(dialog);
      const uint32_t id = button ? static_cast<uint32_t>(button->childId) : static_cast<uint32_t>(IDOK);
      if (!button || IsEnabled(button))
        SendMessage(HandleOf(dialog), WM_COMMAND, MakeCommandWParam(id, BN_CLICKED), HandleParam(HandleOf(button)));
    } else if (key == VK_ESCAPE) {
      SendMessage(HandleOf(dialog), WM_COMMAND, MakeCommandWParam(IDCANCEL, BN_CLICKED), 0);
      // Escape from the desktop's keyboard also closes a dialog that has
      // nothing to cancel (it only shows something), as its title-bar OK
      // closes it.
      if ((wParam & DesktopKeyFlag) && !d.ended && Alive(dialog) && dialog->doneButton)
        SendMessage(HandleOf(dialog), WM_COMMAND, MakeCommandWParam(IDOK, 0), 0);
    } else if (key == 'C' && (wParam & ControlFlag)) {
      // Reached when the focused control did not take Ctrl+C, so a field's own copying goes before
      // a selected label's.
      CopySelectedLabel(dialog);
    } else if (key == VK_TAB) {
      if (PlatformWindow *next = NextTabStop(dialog, focus, (wParam & ShiftFlag) != 0))
        SetFocus(HandleOf(next));
    }
    return 0;
  }
  case WM_CHAR:
    if (Alive(d.focus))
      CallProcOf(d.focus, WM_CHAR, wParam, lParam);
    return 0;
  case WM_CLOSE:
    SendMessage(HandleOf(dialog), WM_COMMAND, MakeCommandWParam(IDCANCEL, BN_CLICKED), 0);
    return 0;
  case WM_LBUTTONDOWN:
    // A press on the bare dialog closes open drop-down lists.
    CloseComboPopups(nullptr);
    return 0;
  default:
    return DefWindowProc(HandleOf(dialog), message, wParam, lParam);
  }
}

intptr_t DialogWindowProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  // The slot is filled in after CreateWindow returns, so messages sent during creation find no
  // dialog here and get the default handling.
  DialogState *d = DialogOf(window);
  if (!d)
    return DefWindowProc(HandleOf(window), message, wParam, lParam);
  if (message == WM_PAINT) {
    PaintInfo info;
    if (DCHandle dc = BeginPaint(HandleOf(window), info)) {
      Rect client;
      GetClientRect(HandleOf(window), client);
      FillRect(dc, client, Brush{false, DialogBackground});
      EndPaint(HandleOf(window), info);
    }
    return 0;
  }
  // Title text is kept by the default window handling; the program's procedure does not see these
  // messages.
  if (message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH)
    return DefWindowProc(HandleOf(window), message, wParam, lParam);
  const intptr_t answer = d->proc ? d->proc(HandleOf(window), message, wParam, lParam) : 0;
  // Zero normally means "not handled" and leads to the default handling. For these three messages
  // zero is an answer in its own right: for WM_CTLCOLORSTATIC it says that the dialog has no brush
  // to give.
  if (answer != 0 || message == WM_INITDIALOG || message == WM_DESTROY || message == WM_CTLCOLORSTATIC)
    return answer;
  return DefaultDialogHandling(*d, message, wParam, lParam);
}

// Keys the desktop has and the device's cursor keys do not: the backend's
// screen passes the cursor keys on; these reach the dialog in front here.
class DialogKeys : public QObject {
protected:
  // Returning true swallows the key press; false lets it go on to the screen widget, which is how
  // plain cursor keys take their usual way.
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    // Only what is typed on the emulated screen; the help window and the
    // desktop's own dialogs keep their keys.
    if (event->type() != QEvent::KeyPress || watched != DesktopWidget())
      return false;
    PlatformWindow *front = FrontWindow();
    if (!DialogOf(front) || modalDepth > 0)
      return false;
    const QKeyEvent *key = static_cast<const QKeyEvent *>(event);
    uintptr_t vk = 0;
    switch (key->key()) {
    case Qt::Key_Tab:
      vk = VK_TAB;
      break;
    // Qt reports Shift+Tab as a key of its own, so the shift flag is put back here for the
    // backward tab search.
    case Qt::Key_Backtab:
      vk = VK_TAB | ShiftFlag;
      break;
    case Qt::Key_Backspace:
      vk = VK_BACK;
      break;
    case Qt::Key_Delete:
      vk = VK_DELETE;
      break;
    case Qt::Key_Home:
      vk = VK_HOME;
      break;
    case Qt::Key_End:
      vk = VK_END;
      break;
    case Qt::Key_PageUp:
      vk = VK_PRIOR;
      break;
    case Qt::Key_PageDown:
      vk = VK_NEXT;
      break;
    default:
      break;
    }
    // Selecting with Shift and the arrows, Home and End; Ctrl+A, Ctrl+C,
    // Ctrl+X and Ctrl+V for the focused field and the desktop's clipboard.
    const Qt::KeyboardModifiers held = key->modifiers();
    const bool shift = held & Qt::ShiftModifier, control = held & Qt::ControlModifier;
    if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && shift && !control)
      vk = key->key() == Qt::Key_Left ? VK_LEFT : VK_RIGHT;
    // Shift+Home becomes VK_HOME | ShiftFlag, while Home alone stays VK_HOME. Shift+Left gets here
    // through the line above; Left without Shift leaves vk at 0.
    if ((vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT) && shift)
      vk |= ShiftFlag;
    // Alt is excluded because AltGr can arrive as Ctrl+Alt, and characters typed with it must
    // still come through as text. Qt's codes for these letters equal their capital ASCII letters,
    // so Ctrl+C arrives as 'C' with ControlFlag.
    if (control && !(held & Qt::AltModifier) &&
        (key->key() == Qt::Key_A || key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_V))
      vk = static_cast<uintptr_t>(key->key()) | ControlFlag;
    if (vk) {
      PostMessage(HandleOf(front), WM_KEYDOWN, vk, 1);
      return true;
    }
    const QString text = key->text();
    bool posted = false;
    // Going through UCS-4 joins surrogate pairs, giving one WM_CHAR for each code point. Control
    // characters are dropped: Return, with the text 0x0D, posts nothing here and the event goes
    // on.
    for (const uint code : text.toUcs4())
      if (code >= 0x20 && code != 0x7F) {
        PostMessage(HandleOf(front), WM_CHAR, code, 1);
        posted = true;
      }
    return posted;
  }
};

DialogKeys *dialogKeys = nullptr;
// The application that already has the filter. Comparing with it keeps a second DialogBox from
// installing another filter, which would post each key twice.
QCoreApplication *filteredApplication = nullptr;

void InstallKeyFilter()
{
  QCoreApplication *application = QCoreApplication::instance();
  if (!application || application == filteredApplication)
    return;
  // A platform started again has a new application: the old filter went
  // with the old one.
  dialogKeys = new DialogKeys();
  application->installEventFilter(dialogKeys);
  filteredApplication = application;
}

} // namespace

namespace dialogs {

// Calls the control's procedure directly. A dead window answers 0, which key handling reads as
// "not used".
intptr_t CallProcOf(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (!Alive(w) || !w->proc)
    return 0;
  return w->proc(HandleOf(w), message, wParam, lParam);
}

bool RegisterDialogClass()
{
  RegisterWindowClass(WindowClass{DialogClassName, 0, OverRecord<DialogWindowProc>, 0, NoBackground});
  return true;
}

bool IsDialog(const PlatformWindow *window) { return DialogOf(window) != nullptr; }

// When set, DialogBox calls it once for each dialog, with the context passed through unchanged,
// and afterwards cancels the dialog if it is still open and idle.
DialogPresenterProc dialogPresenter = nullptr;
void *dialogPresenterContext = nullptr;

// A window without a slot counts as ended, so code that runs on after a dialog has gone gets the
// answer that stops it.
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

} // namespace dialogs

// Moves the focus within the dialog that holds the window and returns the control that had it.
// Passing the dialog itself takes the focus from its control; a window outside a dialog changes
// nothing and gives null.
WindowHandle SetFocus(WindowHandle handle)
{
  return OnGui([&]() -> WindowHandle {
    PlatformWindow *window = Lookup(handle);
    PlatformWindow *top = TopLevelOf(window);
    DialogState *d = DialogOf(top);
    if (!d || !window)
      return nullptr;
    PlatformWindow *previous = Alive(d->focus) ? d->focus : nullptr;
    PlatformWindow *next = window == top ? nullptr : window;
    if (previous == next)
      return HandleOf(previous);
    // Stored before the two notifications, so a handler that asks for the focus already sees the
    // new control.
    d->focus = next;
    if (previous) {
      CallProcOf(previous, WM_KILLFOCUS, static_cast<uintptr_t>(HandleParam(HandleOf(next))), 0);
      InvalidateRect(HandleOf(previous), nullptr, false);
    }
    if (next) {
      CallProcOf(next, WM_SETFOCUS, static_cast<uintptr_t>(HandleParam(HandleOf(previous))), 0);
      InvalidateRect(HandleOf(next), nullptr, false);
    }
    return HandleOf(previous);
  });
}

// Blocks until the dialog is over and returns its result, or -1 if there is no free slot or the
// window cannot be made.
intptr_t DialogBox(const DialogTemplate &dialogTemplate, WindowHandle owner, DialogProc proc, intptr_t initParam)
{
  return OnGui([&]() -> intptr_t {
    InitDialogControls();
    InstallKeyFilter();
    DialogState *d = nullptr;
    for (DialogState &slot : dialogStates)
      if (!slot.used) {
        d = &slot;
        break;
      }
    if (!d)
      return -1;
    // Made without a title first, so that it is never taken for the
    // program's own window by the single-instance check.
    PlatformWindow *dialog = Lookup(CreateWindow(DialogClassName, "", 0, 0, NavigationBarHeight, ScreenWidth,
                                                 ScreenHeight - NavigationBarHeight, nullptr, 0));
    if (!dialog)
      return -1;
    *d = DialogState{true, dialog, Lookup(owner), proc, &dialogTemplate, false, 0, nullptr};

    const DialogBaseUnits base = DialogFontBaseUnits(dialogTemplate);
    for (int i = 0; i < dialogTemplate.itemCount; i++) {
      const DialogItemTemplate &item = dialogTemplate.items[i];
      const Rect r = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, base);
      // The template's hidden field alone decides visibility: WS_VISIBLE is cleared from the
      // item's style first and then added unless the item is hidden.
      const uint32_t style = (item.style & ~WS_VISIBLE) | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE);
      CreateWindow(item.className, item.text ? item.text : "", style, r.left, r.top, r.right - r.left,
                   r.bottom - r.top, HandleOf(dialog), item.id);
    }
    SetWindowText(HandleOf(dialog), dialogTemplate.caption ? dialogTemplate.caption : "");

    PlatformWindow *first = NextTabStop(dialog, nullptr, false);
    // The default focus goes to the first control that can take it once the
    // procedure has laid the dialog out (it may have hidden some).
    const uintptr_t firstParam = static_cast<uintptr_t>(HandleParam(HandleOf(first)));
    // A non-zero answer asks for the default focus; zero leaves it as the procedure set it. The
    // tab stop is searched for again because the first candidate may be hidden or disabled by now.
    if (proc(HandleOf(dialog), WM_INITDIALOG, firstParam, initParam) != 0 && Alive(dialog) && !DialogFocus(dialog))
      if (PlatformWindow *focus = NextTabStop(dialog, nullptr, false))
        SetFocus(HandleOf(focus));

    // A procedure may end the dialog during WM_INITDIALOG; it is then not shown, the loop is
    // skipped and the result is still returned.
    if (Alive(dialog) && !d->ended)
      ShowWindow(HandleOf(dialog), SW_SHOW);

    bool presented = false;
    while (Alive(dialog) && !d->ended) {
      if (dialogPresenter && !presented) {
        presented = true;
        dialogPresenter(HandleOf(dialog), dialogTemplate.id, dialogPresenterContext);
        continue;
      }
      // An owner that has gone or a quit request cancels the dialog, so nested loops unwind one
      // after the other. Without an owner only the quit counts.
      if ((d->owner && !Alive(d->owner)) || QuitSeen(nullptr)) {
        d->result = IDCANCEL;
        break;
      }
      if (PumpStep())
        continue;
      if (presented) {
        // The script has played its part and nothing is left to do: the
        // user walks away, which cancels.
        d->result = IDCANCEL;
        break;
      }
      // Sleeps until Qt has an event, which is why EndDialog wakes the GUI thread.
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Read before the window is destroyed and the slot cleared. The slot outlives DestroyWindow so
    // that WM_DESTROY still reaches the program's procedure.
    const intptr_t result = d->result;
    StopHold();
    HideToolTip();
    if (Alive(dialog))
      DestroyWindow(HandleOf(dialog));
    *d = DialogState{};
    return result;
  });
}

// Only marks the dialog; DialogBox destroys it later, so the procedure may go on using its
// controls after this call. A second call before the loop leaves replaces the result.
bool EndDialog(WindowHandle dialog, intptr_t result)
{
  return OnGui([&]() -> bool {
    DialogState *d = DialogOf(Lookup(dialog));
    if (!d)
      return false;
    d->ended = true;
    d->result = result;
    WakeGuiThread();
    return true;
  });
}

WindowHandle GetDlgItem(WindowHandle dialog, int id) { return GetChildWindow(dialog, id); }

// A missing control gives 0, which cannot be told from a control that answers 0.
intptr_t SendDlgItemMessage(WindowHandle dialog, int id, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  WindowHandle control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

bool SetDlgItemText(WindowHandle dialog, int id, const char *text)
{
  WindowHandle control = GetDlgItem(dialog, id);
  return control && SetWindowText(control, text);
}

int GetDlgItemText(WindowHandle dialog, int id, char *buffer, int size)
{
  // Emptied first, so a missing control leaves a terminated string behind.
  if (buffer && size > 0)
    buffer[0] = '\0';
  WindowHandle control = GetDlgItem(dialog, id);
  return control ? GetWindowText(control, buffer, size) : 0;
}

bool SHInitDialog(WindowHandle dialog, uint32_t flags)
{
  return OnGui([&]() -> bool {
    const PlatformWindow *window = Lookup(dialog);
    if (!window || window->parent)
      return false;
    // Full screen wins if both size flags are given: it reaches the bottom of the screen, while
    // the other stops at the menu bar.
    if (flags & SHIDIF_FULLSCREENNOMENUBAR)
      MoveWindow(dialog, 0, NavigationBarHeight, ScreenWidth, ScreenHeight - NavigationBarHeight, true);
    else if (flags & SHIDIF_SIZEDLG)
      MoveWindow(dialog, 0, NavigationBarHeight, ScreenWidth, MenuBarTop - NavigationBarHeight, true);
    if (flags & SHIDIF_DONEBUTTON)
      ShowDoneButton(dialog, true);
    return true;
  });
}

bool SHDoneButton(WindowHandle dialog, uint32_t state)
{
  if (state == SHDB_SHOW)
    return ShowDoneButton(dialog, true);
  if (state == SHDB_HIDE)
    return ShowDoneButton(dialog, false);
  return false;
}

// Nothing to do on a desktop: no taskbar, no input panel button, no input
// panel (kept for the dialogs' order of calls; see dialog.h).
bool SHFullScreen(WindowHandle window, uint32_t) { return IsWindow(window); }

bool SHHandleWMActivate(WindowHandle window, uintptr_t, intptr_t, SHACTIVATEINFO *, uint32_t)
{
  return IsWindow(window);
}

bool SHHandleWMSettingChange(WindowHandle window, uintptr_t, intptr_t, SHACTIVATEINFO *)
{
  return IsWindow(window);
}
