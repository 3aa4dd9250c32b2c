// The control records, the dialog font, painting into the device screen,
// notifications, enabling, HostState().brushes and the registration of the classes.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBrowser>

#include <cstring>

#include "platform/device/dialogs.h"
#include "platform/qt/convert.h"
#include "platform/qt/dialog_common.h"
#include "platform/qt/dialog_internal.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen_image.h"

using namespace backend;

namespace dialogs {

namespace {


// The window records start afresh when the platform is started again: so do
// these. What belonged to the old application is left alone, not freed.
void Refresh()
{
  QCoreApplication *application = QCoreApplication::instance();
  if (application == HostState().controlsApplication)
    return;
  for (ControlState &s : HostState().controls)
    s = ControlState{};
  HostState().controlsApplication = application;
}


} // namespace

ControlState *StateOf(const PlatformWindow *window)
{
  Refresh();
  if (!window)
    return nullptr;
  for (ControlState &s : HostState().controls)
    if (s.used && s.window == window)
      return &s;
  return nullptr;
}

ControlState *NewState(PlatformWindow *window, Kind kind)
{
  Refresh();
  for (ControlState &s : HostState().controls)
    if (!s.used) {
      s = ControlState{};
      s.used = true;
      s.window = window;
      s.kind = kind;
      switch (kind) {
      case Kind::Static:
        s.of = StaticRecord{};
        break;
      case Kind::Button:
        s.of = ButtonRecord{};
        break;
      case Kind::ComboBox:
        s.of = ListRecord{};
        break;
      case Kind::ComboPopup:
        s.of = PopupRecord{};
        break;
      case Kind::Edit:
        s.of = EditRecord{};
        break;
      case Kind::UpDown:
        s.of = SpinnerRecord{};
        break;
      case Kind::Tab:
        s.of = TabRecord{};
        break;
      case Kind::Html:
        s.of = HtmlRecord{};
        break;
      case Kind::ColorGrid:
        s.of = GridRecord{};
        break;
      default:
        break;
      }
      return &s;
    }
  return nullptr;
}

void FreeState(PlatformWindow *window)
{
  ControlState *s = StateOf(window);
  if (!s)
    return;
  if (HtmlRecord *html = std::get_if<HtmlRecord>(&s->of)) {
    delete html->browser;
    html->browser = nullptr;
  }
  s->of = std::monostate{};
  s->used = false;
  s->window = nullptr;
}

intptr_t ControlProc(const ControlClass &control, PlatformWindow *w, uint32_t message, uintptr_t wParam,
                     intptr_t lParam)
{
  ControlState *s = StateOf(w);
  switch (message) {
  case WM_CREATE:
    s = NewState(w, control.kind);
    if (!s)
      return -1;
    if (control.create)
      control.create(w, *s, lParam);
    return 0;
  case WM_DESTROY:
    if (s && control.destroy)
      control.destroy(w, *s);
    FreeState(w);
    return 0;
  case WM_PAINT:
    if (s)
      control.paint(w, *s);
    else
      ValidateRect(HandleOf(w), nullptr);
    return 0;
  case WM_SETTEXT:
    if (control.redrawOnText) {
      const intptr_t done = DefWindowProc(HandleOf(w), message, wParam, lParam);
      InvalidateRect(HandleOf(w), nullptr, true);
      return done;
    }
    break;
  default:
    break;
  }
  return control.handle(w, s, message, wParam, lParam);
}

QFont DialogFont()
{
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QFont DialogBoldFont()
{
  QFont font = DialogFont();
  font.setBold(true);
  return font;
}

QRect ScreenRectOf(const PlatformWindow *w)
{
  const Rect r = WindowOnScreen(w);
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QRegion ControlClip(const PlatformWindow *w) { return ToQRegion(VisibleRegion(w, WindowOnScreen(w))); }

void BeginControlPaint(QPainter &painter, PlatformWindow *w)
{
  ValidateRect(HandleOf(w), nullptr);
  w->paintCount++;
  painter.begin(&DeviceScreen());
  painter.setClipRegion(ControlClip(w));
  painter.setFont(DialogFont());
}

void EndControlPaint(QPainter &painter)
{
  painter.end();
  ScreenChanged();
}

QColor ToColor(uint32_t c)
{
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void DrawFrame(QPainter &painter, const QRect &r, uint32_t colour)
{
  if (r.width() <= 0 || r.height() <= 0)
    return;
  const QColor c = ToColor(colour);
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void DrawSunkenFrame(QPainter &painter, const QRect &r)
{
  const QColor dark = ToColor(0x00808080), light = ToColor(0x00FFFFFF);
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), dark);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), dark);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), light);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), light);
  const QRect inner = r.adjusted(1, 1, -1, -1);
  painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), 1), Qt::black);
  painter.fillRect(QRect(inner.left(), inner.top(), 1, inner.height()), Qt::black);
}

QString Utf8(const char *text) { return QString::fromUtf8(text ? text : ""); }

QString CaptionOf(const char *text)
{
  const char *mark = text ? std::strstr(text, "~~") : nullptr;
  if (!mark)
    return Utf8(text);
  return QString::fromUtf8(text, mark - text);
}

QString TipOf(const char *text)
{
  const char *mark = text ? std::strstr(text, "~~") : nullptr;
  return mark ? Utf8(mark + 2) : QString();
}

void NotifyCommand(PlatformWindow *control, uint32_t code)
{
  if (!Alive(control) || !Alive(control->parent))
    return;
  SendMessage(HandleOf(control->parent), WM_COMMAND, MakeCommandWParam(static_cast<uint32_t>(control->childId), code),
              HandleParam(HandleOf(control)));
}

intptr_t NotifyParent(PlatformWindow *control, NotifyHeader &header)
{
  if (!Alive(control) || !Alive(control->parent))
    return 0;
  header.from = HandleOf(control);
  header.id = static_cast<uintptr_t>(control->childId);
  return SendMessage(HandleOf(control->parent), WM_NOTIFY, header.id, reinterpret_cast<intptr_t>(&header));
}

} // namespace dialogs

using namespace dialogs;


BrushHandle CreateSolidBrush(uint32_t colour)
{
  for (PlatformBrush &b : HostState().brushes)
    if (!b.used) {
      b.used = true;
      b.colour = colour & 0x00FFFFFF;
      return &b;
    }
  return nullptr;
}

static bool ValidBrush(const PlatformBrush *b)
{
  return b >= HostState().brushes && b < HostState().brushes + MaxBrushes && b->used;
}

bool DeleteObject(BrushHandle brush)
{
  if (!ValidBrush(brush))
    return false;
  brush->used = false;
  return true;
}

bool BrushColour(BrushHandle brush, uint32_t &colour)
{
  if (!ValidBrush(brush))
    return false;
  colour = brush->colour;
  return true;
}

namespace {

bool RegisterControlClasses()
{
  struct ClassEntry {
    const char *name;
    WindowProc proc;
  };
  static const ClassEntry entries[] = {
    {WC_STATIC, OverRecord<StaticProc>},       {WC_TTSTATIC, OverRecord<StaticProc>},
    {WC_BUTTON, OverRecord<ButtonProc>},       {WC_TTBUTTON, OverRecord<ButtonProc>},
    {WC_COMBOBOX, OverRecord<ComboBoxProc>},   {"ComboLBox", OverRecord<ComboPopupProc>},
    {WC_EDIT, OverRecord<EditProc>},           {UPDOWN_CLASS, OverRecord<UpDownProc>},
    {WC_TABCONTROL, OverRecord<TabProc>},      {WC_HTML, OverRecord<HtmlProc>},
    {"tooltips_class32", OverRecord<ToolTipPopupProc>},
    {WC_COLORGRID, OverRecord<ColorGridProc>}, {WC_SIPPREF, OverRecord<SipPrefProc>},
  };
  // An edit field, the HTML viewer and a plain label take double taps (a
  // word, or the label, is selected).
  for (const ClassEntry &e : entries) {
    const bool doubleTaps =
      e.proc == OverRecord<EditProc> || e.proc == OverRecord<HtmlProc> || std::strcmp(e.name, WC_STATIC) == 0;
    RegisterWindowClass(WindowClass{e.name, doubleTaps ? CS_DBLCLKS : 0u, e.proc, 0, NoBackground});
  }
  return true;
}

// A dialog that ends leaves no hold running and no tool tip up.
void DialogEnding()
{
  StopHold();
  HideToolTip();
}

void CloseAllLists() { CloseComboPopups(nullptr); }

} // namespace

namespace backend {

void InstallControls()
{
  device::SetControlSet(device::ControlSet{RegisterControlClasses, DialogEnding, CloseAllLists, CopySelectedLabel});
}

DialogBaseUnits DialogFontUnits()
{
  const QFontMetrics metrics(DialogFont());
  const int letters =
    metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  DialogBaseUnits base{(letters / 26 + 1) / 2, metrics.height()};
  if (base.x < 1)
    base.x = 1;
  if (base.y < 1)
    base.y = 1;
  return base;
}

} // namespace backend
