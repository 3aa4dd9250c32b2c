// Labels (with and without a tool tip), icons, colour swatches, the tool tip
// itself and the input panel preference control.
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#include "platform/paint.h"
#include "platform/qt/dialog_internal.h"
#include "platform/qt/host_state.h"
#include "platform/qt/images.h"
#include "platform/qt/text_fit.h"

using namespace backend;

namespace dialogs {

namespace {

// Implements labels, icons and colour swatches as one control class, together with the tool tip
// window. ControlProc gets staticClass, whose functions create, paint and handle these controls.
// Holding a tool tip label starts a shared timer, which shows the tip; releasing it stops the
// timer and hides the tip. A double click selects a label for copying. The timer, the tip and the
// selected label are kept in HostState, one of each, so destroying a control has to clear what
// points to it.
constexpr int HoldMs = 500;

// The background a dialog gives a static control; white when it gives none.
uint32_t StaticBackground(PlatformWindow *w)
{
  // This colour stays if the parent is gone, gives no brush, or gives one whose colour cannot be
  // read.
  uint32_t colour = DialogBackground;
  if (!Alive(w->parent))
    return colour;
  DCHandle dc = GetDC(HandleOf(w));
  const intptr_t answer = SendMessage(HandleOf(w->parent), WM_CTLCOLORSTATIC, reinterpret_cast<uintptr_t>(dc),
                                      HandleParam(HandleOf(w)));
  if (dc)
    ReleaseDC(HandleOf(w), dc);
  uint32_t brushColour;
  if (answer && BrushColour(reinterpret_cast<BrushHandle>(answer), brushColour))
    colour = brushColour;
  return colour;
}

void PaintStatic(PlatformWindow *w, const ControlState &s)
{
  const uint32_t background = StaticBackground(w);
  // Asking for the background ran the dialog's procedure, which may have destroyed this control.
  if (!Alive(w))
    return;
  QPainter p;
  BeginControlPaint(p, w);
  const QRect r = ScreenRectOf(w);
  p.fillRect(r, ToColor(background));
  if ((w->style & 0xF) == SS_ICON) {
    const QImage icon = ProgramIcon(32);
    // The icon shrinks to fit but does not grow past 32: in a 40 by 20 control the side is 20,
    // placed 10 from the left and 0 from the top.
    const int side = std::min(std::min(r.width(), r.height()), 32);
    p.drawImage(QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side), icon);
  } else {
    QRect text = r;
    // A tool tip label holds its caption and its tip in one text, so only the caption part is
    // drawn.
    const QString caption = s.toolTip ? CaptionOf(w->text) : Utf8(w->text);
    if (w->style & SS_SUNKEN) {
      DrawSunkenFrame(p, r);
      // A text-less one is a colour swatch: its light edges would vanish
      // against a white swatch on the white page, so they are drawn grey.
      if (caption.isEmpty()) {
        const QColor edge = ToColor(0x00A0A0A0);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), edge);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), edge);
      }
      text = r.adjusted(2, 2, -2, -2);
    }
    if (!caption.isEmpty()) {
      p.setPen(ToColor(IsEnabled(w) ? 0x00000000 : GreyText));
      const int align = (w->style & 0xF) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
      if (Static(s).labelSelected) {
        // Selected on the desktop: the text on the highlight, as a desktop shows it.
        const QRect used = QFontMetrics(p.font()).boundingRect(text, align | Qt::AlignTop | Qt::TextWordWrap, caption);
        p.fillRect(used, QColor(0x30, 0x60, 0xC0));
        p.setPen(Qt::white);
      }
      DrawPlacedText(p, text, align | Qt::AlignTop | Qt::TextWordWrap, caption);
    }
  }
  EndControlPaint(p);
}

} // namespace

// Hands out the one timer with its old connections removed; otherwise an earlier hold's callback
// would fire for its control as well. With a new application the remembered tip is forgotten too.
QTimer *HoldTimer()
{
  if (!HostState().holdTimer || HostState().timerApplication != QCoreApplication::instance()) {
    // A platform started again: the old timer belonged to the old application.
    HostState().holdTimer = new QTimer();
    HostState().timerApplication = QCoreApplication::instance();
    HostState().tipWindow = nullptr;
    HostState().tipOwner = nullptr;
  }
  HostState().holdTimer->disconnect();
  return HostState().holdTimer;
}

void StopHold()
{
  // A timer left from an earlier application is not touched.
  if (HostState().holdTimer && HostState().timerApplication == QCoreApplication::instance()) {
    HostState().holdTimer->stop();
    HostState().holdTimer->disconnect();
  }
}

void ShowToolTip(PlatformWindow *control)
{
  HideToolTip();
  PlatformWindow *dialog = Alive(control) ? control->parent : nullptr;
  const QString tip = Alive(control) ? TipOf(control->text) : QString();
  if (!Alive(dialog) || tip.isEmpty())
    return;
  const Rect client = ClientOnScreen(dialog);
  // Leaves 8 pixels on either side of the tip. The text is measured 8 narrower still, for the
  // insets of 4 used in painting: a client width of 240 gives a tip of 224 and text of 216.
  const int width = (client.right - client.left) - 16;
  const QFontMetrics metrics(DialogFont());
  const QRect needed = metrics.boundingRect(QRect(0, 0, width - 8, 1000), Qt::TextWordWrap, tip);
  const int height = needed.height() + 6;
  const Rect c = WindowOnScreen(control);
  int top = c.bottom + 2;
  // Goes above the control when there is no room below. With the client ending at 320, a control
  // from 290 to 310 and a height of 30, 312 + 30 is too far, so top becomes 258.
  if (top + height > client.bottom)
    top = c.top - 2 - height;
  const QByteArray text = tip.toUtf8();
  // The tip is a child of the dialog, so its screen position is made relative to the client area.
  HostState().tipWindow = Lookup(CreateWindow("tooltips_class32", text.constData(), WS_CHILD | WS_VISIBLE, 8,
                                              top - client.top, width, height, HandleOf(dialog), -1));
  HostState().tipOwner = control;
}

void HideToolTip()
{
  if (Alive(HostState().tipWindow))
    DestroyWindow(HandleOf(HostState().tipWindow));
  HostState().tipWindow = nullptr;
  HostState().tipOwner = nullptr;
}

bool ToolTipShownFor(const PlatformWindow *control)
{
  return Alive(HostState().tipWindow) && HostState().tipOwner == control;
}

bool ShownToolTipText(char *buffer, int size)
{
  if (!Alive(HostState().tipWindow) || !buffer || size <= 0)
    return false;
  // Copies at most size - 1 bytes; strncpy adds no terminator to a text that is cut, so the next
  // line does.
  std::strncpy(buffer, HostState().tipWindow->text, static_cast<size_t>(size) - 1);
  buffer[size - 1] = '\0';
  return true;
}

// Starts the hold that shows the control's tool tip.
void StartToolTipHold(PlatformWindow *control)
{
  QTimer *timer = HoldTimer();
  timer->setSingleShot(true);
  // The control may be destroyed or released before the timer fires, so its state is looked up
  // again and the hold checked.
  QObject::connect(timer, &QTimer::timeout, [control] {
    ControlState *s = StateOf(control);
    if (s && s->holding && Alive(control)) {
      s->tipShown = true;
      ShowToolTip(control);
    }
  });
  timer->start(HoldMs);
}

namespace {

// A label that shows text of its own: not an icon, a swatch or a tool tip's.
bool SelectableLabel(const PlatformWindow *w, const ControlState &s)
{
  return !s.toolTip && (w->style & 0xF) != SS_ICON && w->text[0] != '\0';
}

// Clears the other selections first, in labels and in the dialog's HTML viewers, so that one is
// shown at a time.
void SelectLabel(PlatformWindow *w, ControlState &s)
{
  ClearLabelSelection();
  if (Alive(w->parent))
    ClearHtmlSelections(w->parent);
  Static(s).labelSelected = true;
  HostState().selectedLabel = w;
  InvalidateRect(HandleOf(w), nullptr, false);
}

} // namespace

void ClearLabelSelection()
{
  if (Alive(HostState().selectedLabel))
    if (ControlState *s = StateOf(HostState().selectedLabel)) {
      Static(*s).labelSelected = false;
      InvalidateRect(HandleOf(HostState().selectedLabel), nullptr, false);
    }
  HostState().selectedLabel = nullptr;
}

// False, with the clipboard untouched, unless the selected label belongs directly to this dialog.
bool CopySelectedLabel(const PlatformWindow *dialog)
{
  if (!Alive(HostState().selectedLabel) || HostState().selectedLabel->parent != dialog)
    return false;
  QGuiApplication::clipboard()->setText(Utf8(HostState().selectedLabel->text));
  return true;
}

namespace {

// The window class name decides whether the text is split into caption and tip.
void CreateStatic(PlatformWindow *w, ControlState &s, intptr_t)
{
  s.toolTip = std::strcmp(w->windowClass->name, WC_TTSTATIC) == 0;
}

// Drops the shared pointers to this control, so that a later paint or copy does not follow them.
void DestroyStatic(PlatformWindow *w, ControlState &)
{
  if (HostState().tipOwner == w)
    HideToolTip();
  if (HostState().selectedLabel == w)
    HostState().selectedLabel = nullptr;
}

intptr_t HandleStatic(PlatformWindow *w, ControlState *s, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  switch (message) {
  // The first press of a double click has already cleared any selection, so this sets a new one.
  case WM_LBUTTONDBLCLK:
    if (s && SelectableLabel(w, *s))
      SelectLabel(w, *s);
    return 0;
  case WM_LBUTTONDOWN:
    CloseComboPopups(nullptr);
    ClearLabelSelection();
    // Without a tip no hold begins, and the release then has nothing to undo.
    if (s && s->toolTip && !TipOf(w->text).isEmpty()) {
      s->holding = true;
      s->tipShown = false;
      StartToolTipHold(w);
    }
    return 0;
  case WM_LBUTTONUP:
    // Covers both cases: released before 500 ms the timer is stopped and no tip appears; released
    // later the tip is taken away.
    if (s && s->holding) {
      s->holding = false;
      StopHold();
      HideToolTip();
    }
    return 0;
  default:
    return DefWindowProc(HandleOf(w), message, wParam, lParam);
  }
}

const ControlClass staticClass{Kind::Static, CreateStatic, DestroyStatic, PaintStatic, true, HandleStatic};

} // namespace

intptr_t StaticProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return ControlProc(staticClass, w, message, wParam, lParam);
}

intptr_t ToolTipPopupProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message != WM_PAINT)
    return DefWindowProc(HandleOf(w), message, wParam, lParam);
  QPainter p;
  BeginControlPaint(p, w);
  const QRect r = ScreenRectOf(w);
  p.fillRect(r, ToColor(0x00E1FFFF));
  DrawFrame(p, r, 0x00000000);
  p.setPen(Qt::black);
  // These insets match the 8 in width and 6 in height that ShowToolTip allows for; change them
  // together or the text may wrap differently and be cut off.
  p.drawText(r.adjusted(4, 3, -4, -3), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Utf8(w->text));
  EndControlPaint(p);
  return 0;
}

// The handheld opens its input panel when an edit field takes the keyboard;
// the desktop types on its keyboard, so this control only keeps its place.
intptr_t SipPrefProc(PlatformWindow *w, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message == WM_PAINT) {
    // Marks the area as painted without drawing, since an area left invalid would keep asking for
    // WM_PAINT.
    ValidateRect(HandleOf(w), nullptr);
    return 0;
  }
  return DefWindowProc(HandleOf(w), message, wParam, lParam);
}

} // namespace dialogs
