// The menu bar service: bars with their own button, toolbar buttons,
// tooltips and drop-down menus, drawn at the bottom of the screen.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>
#include <cstring>

#include "platform/menu_bar.h"
#include "platform/qt/backend.h"

using namespace backend;

namespace {

constexpr int MaxBars = 4;
constexpr int MaxButtons = 17;       // the bar's own button and 16 toolbar buttons
constexpr int MaxImages = 32;
constexpr int MaxMenus = 8;
constexpr int MaxItems = 16;
constexpr int ButtonWidth = 21;
constexpr int SeparatorWidth = 4;
constexpr int InputPanelWidth = 24;

struct MenuItem {
  char text[64];
  uint32_t command;
  bool separator;
  bool enabled;
  PlatformMenu *popup;
};

} // namespace

struct PlatformMenu {
  bool used;
  int bar;
  MenuItem items[MaxItems];
  int count;
};

namespace {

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

struct MenuBar {
  bool used;
  PlatformWindow *window;
  int barId;
  uint32_t flags;
  BarButton buttons[MaxButtons];
  int count;
  QImage images[MaxImages];
  int imageCount;
  const char *const *tooltips;
  int tooltipCount;
  int pressed;              // button held by the stylus, -1 for none
};

MenuBar bars[MaxBars];
PlatformMenu menus[MaxMenus];

intptr_t BarProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message == TB_ENABLEBUTTON)
    return EnableToolbarButton(window, static_cast<uint32_t>(wParam), lParam != 0) ? 1 : 0;
  return DefWindowProc(window, message, wParam, lParam);
}

MenuBar *BarOf(WindowHandle handle)
{
  PlatformWindow *window = Lookup(handle);
  if (!window || window->bar < 0 || window->bar >= MaxBars || !bars[window->bar].used)
    return nullptr;
  return &bars[window->bar];
}

void CopyString(char *to, size_t size, const char *from)
{
  const size_t length = from ? strnlen(from, size - 1) : 0;
  if (length)
    std::memcpy(to, from, length);
  to[length] = '\0';
}

// Copies a menu given as data, with its submenus; null when out of room.
PlatformMenu *CopyMenu(const MenuDefinition *definition, int bar)
{
  if (!definition)
    return nullptr;
  PlatformMenu *menu = nullptr;
  for (PlatformMenu &m : menus)
    if (!m.used) {
      menu = &m;
      break;
    }
  if (!menu)
    return nullptr;
  *menu = PlatformMenu{};
  menu->used = true;
  menu->bar = bar;
  for (int i = 0; i < definition->count && menu->count < MaxItems; i++) {
    const MenuItemDefinition &d = definition->items[i];
    MenuItem &item = menu->items[menu->count++];
    item.separator = d.text == nullptr;
    CopyString(item.text, sizeof item.text, d.text);
    item.command = d.command;
    item.enabled = true;
    item.popup = d.popup ? CopyMenu(d.popup, bar) : nullptr;
  }
  return menu;
}

MenuItem *FindItem(PlatformMenu *menu, uint32_t command)
{
  if (!menu)
    return nullptr;
  for (int i = 0; i < menu->count; i++) {
    MenuItem &item = menu->items[i];
    if (item.popup) {
      if (MenuItem *found = FindItem(item.popup, command))
        return found;
    } else if (!item.separator && item.command == command) {
      return &item;
    }
  }
  return nullptr;
}

bool ValidMenu(const PlatformMenu *menu) { return menu >= menus && menu < menus + MaxMenus && menu->used; }

QFont BarFont() { return ScreenFont(12, true); }

void Layout(MenuBar &bar)
{
  // Whole pixels up: the text's fractional advance must fit the button too.
  const QFontMetricsF metrics(BarFont());
  int x = 0;
  for (int i = 0; i < bar.count; i++) {
    BarButton &b = bar.buttons[i];
    int width = ButtonWidth;
    if (b.own)
      width = static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromUtf8(b.text)))) +
              ((b.style & TBSTYLE_DROPDOWN) ? 20 : 12);
    else if (b.style & TBSTYLE_SEP)
      width = SeparatorWidth;
    b.left = x;
    b.right = x + width;
    x += width;
  }
}

int ButtonAt(const MenuBar &bar, int x)
{
  for (int i = 0; i < bar.count; i++)
    if (x >= bar.buttons[i].left && x < bar.buttons[i].right && !(bar.buttons[i].style & TBSTYLE_SEP))
      return i;
  return -1;
}

BarButton *FindButton(MenuBar &bar, uint32_t command)
{
  for (int i = 0; i < bar.count; i++)
    if (!(bar.buttons[i].style & TBSTYLE_SEP) && bar.buttons[i].command == command)
      return &bar.buttons[i];
  return nullptr;
}

// The tooltip of a button: entry i of the table for the i-th non-separator.
const char *TooltipOf(const MenuBar &bar, int index)
{
  int ordinal = 0;
  for (int i = 0; i < bar.count; i++) {
    if (bar.buttons[i].style & TBSTYLE_SEP)
      continue;
    if (i == index)
      return bar.tooltips && ordinal < bar.tooltipCount ? bar.tooltips[ordinal] : nullptr;
    ordinal++;
  }
  return nullptr;
}

void PostCommand(MenuBar &bar, uint32_t command)
{
  if (Alive(bar.window->owner))
    PostMessage(HandleOf(bar.window->owner), WM_COMMAND, MakeCommandWParam(command, 0),
                HandleParam(HandleOf(bar.window)));
}

// The desktop style draws a menu item's check column about as wide as the
// item is high, but sizes the item as if that column kept its narrow fixed
// width. With the text of a zoomed screen the widest items then lose their
// middle ("Ou...rd"); room for a column of the item's height keeps them whole.
class PopupStyle : public QProxyStyle {
public:
  explicit PopupStyle(QStyle *base) : QProxyStyle(base) {}
  QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                         const QWidget *widget) const override
  {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem && result.height() > 0)
      result.rwidth() += result.height();
    return result;
  }
};

// One for the application's life, over a style of the application's kind;
// it goes with the application.
QStyle *PopupStyleOfApplication()
{
  static QPointer<QStyle> style;
  if (!style) {
    style = new PopupStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

void AddActions(QMenu *qmenu, MenuBar &bar, PlatformMenu *menu)
{
  PlatformWindow *window = bar.window;
  qmenu->setStyle(PopupStyleOfApplication());
  for (int i = 0; i < menu->count; i++) {
    const MenuItem &item = menu->items[i];
    if (item.separator) {
      qmenu->addSeparator();
    } else if (item.popup) {
      AddActions(qmenu->addMenu(QString::fromUtf8(item.text)), bar, item.popup);
    } else {
      QAction *action = qmenu->addAction(QString::fromUtf8(item.text));
      action->setEnabled(item.enabled);
      const uint32_t command = item.command;
      QObject::connect(action, &QAction::triggered, [window, command] {
        MenuBar *b = BarOf(HandleOf(window));
        if (b)
          PostCommand(*b, command);
      });
    }
  }
}

void OpenDropDown(MenuBar &bar, const BarButton &button)
{
  QWidget *desktop = DesktopWidget();
  if (!desktop || !button.menu)
    return;
  const int zoom = desktop->width() / ScreenWidth > 0 ? desktop->width() / ScreenWidth : 1;
  // The popup and its submenus are desktop menus; their text is sized for
  // the device screen's zoom.
  QFont font = QApplication::font("QMenu");
  font.setPixelSize(12 * zoom);
  QApplication::setFont(font, "QMenu");
  QMenu *menu = new QMenu(desktop);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  AddActions(menu, bar, button.menu);
  const QPoint corner = desktop->mapToGlobal(QPoint(button.left * zoom, MenuBarTop * zoom));
  menu->popup(corner - QPoint(0, menu->sizeHint().height()));
}

// The program's desktop shortcuts.
const MenuBarShortcut *shortcuts = nullptr;
int shortcutCount = 0;

} // namespace

namespace backend {

bool failMenuBarCreation = false;

PlatformWindow *ShownMenuBar()
{
  PlatformWindow *front = FrontWindow();
  if (!front)
    return nullptr;
  PlatformWindow *shown = nullptr;
  for (MenuBar &bar : bars)
    if (bar.used && Alive(bar.window) && bar.window->owner == front && (!shown || bar.window->order > shown->order))
      shown = bar.window;
  return shown;
}

void DrawMenuBar(QPainter &p, PlatformWindow *window)
{
  MenuBar *bar = BarOf(HandleOf(window));
  if (!bar)
    return;
  const QRect area(0, MenuBarTop, ScreenWidth, MenuBarHeight);
  p.fillRect(area, QColor(214, 214, 214));
  p.setPen(QColor(128, 128, 128));
  p.drawLine(0, MenuBarTop, ScreenWidth - 1, MenuBarTop);
  p.setFont(BarFont());
  for (int i = 0; i < bar->count; i++) {
    const BarButton &b = bar->buttons[i];
    const bool enabled = (b.state & TBSTATE_ENABLED) != 0;
    const QRect cell(b.left, MenuBarTop + 1, b.right - b.left, MenuBarHeight - 1);
    if (b.style & TBSTYLE_SEP) {
      p.setPen(QColor(160, 160, 160));
      p.drawLine(cell.center().x(), cell.top() + 4, cell.center().x(), cell.bottom() - 3);
      continue;
    }
    if (bar->pressed == i && enabled)
      p.fillRect(cell.adjusted(1, 2, -1, -2), QColor(160, 176, 208));
    if (b.own) {
      p.setPen(enabled ? Qt::black : QColor(140, 140, 140));
      const QRect textArea = cell.adjusted(6, 0, (b.style & TBSTYLE_DROPDOWN) ? -14 : -6, 0);
      DrawPlacedText(p, textArea, Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(b.text));
      if (b.style & TBSTYLE_DROPDOWN) {
        const int x = cell.right() - 10, y = cell.center().y() + 2;
        p.setBrush(enabled ? Qt::black : QColor(140, 140, 140));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + 6, y), QPoint(x + 3, y - 4)}));
        p.setBrush(Qt::NoBrush);
      }
      continue;
    }
    if (b.image < 0 || b.image >= bar->imageCount)
      continue;
    QImage image = bar->images[b.image];
    if (!enabled) {
      // Greyed out: the picture's shape in a light grey.
      QImage grey = image.convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < grey.height(); y++)
        for (int x = 0; x < grey.width(); x++) {
          const QRgb c = grey.pixel(x, y);
          const int v = 150 + qGray(c) / 3;
          grey.setPixel(x, y, qRgba(v, v, v, qAlpha(c)));
        }
      image = grey;
    }
    p.drawImage(cell.left() + (cell.width() - image.width()) / 2, cell.top() + (cell.height() - image.height()) / 2, image);
  }
  if (!(bar->flags & SHCMBF_HIDESIPBUTTON)) {
    // The input panel button: a small keyboard at the right.
    const QRect key(ScreenWidth - InputPanelWidth + 3, MenuBarTop + 8, InputPanelWidth - 7, 11);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(key);
    for (int x = key.left() + 3; x < key.right(); x += 3)
      p.drawPoint(x, key.top() + 4);
    p.drawLine(key.left() + 4, key.top() + 8, key.right() - 4, key.top() + 8);
    p.setBrush(Qt::NoBrush);
  }
}

void MenuBarStylus(PlatformWindow *window, Stylus kind, int x)
{
  MenuBar *bar = BarOf(HandleOf(window));
  if (!bar)
    return;
  const int index = ButtonAt(*bar, x);
  if (kind == Stylus::Down || kind == Stylus::DoubleDown) {
    bar->pressed = index >= 0 && (bar->buttons[index].state & TBSTATE_ENABLED) ? index : -1;
    ScreenChanged();
    return;
  }
  if (kind != Stylus::Up)
    return;
  const int pressed = bar->pressed;
  bar->pressed = -1;
  ScreenChanged();
  if (pressed < 0 || pressed != index)
    return;
  const BarButton &b = bar->buttons[pressed];
  if (b.own && b.menu)
    OpenDropDown(*bar, b);
  else
    PostCommand(*bar, b.command);
}

bool MenuBarTooltipAt(PlatformWindow *window, int x, QString &text)
{
  MenuBar *bar = BarOf(HandleOf(window));
  if (!bar)
    return false;
  const char *tip = TooltipOf(*bar, ButtonAt(*bar, x));
  if (!tip || !*tip)
    return false;
  text = QString::fromUtf8(tip);
  return true;
}

bool MenuBarPressCommand(PlatformWindow *window, uint32_t command)
{
  MenuBar *bar = BarOf(HandleOf(window));
  if (!bar)
    return false;
  if (BarButton *b = FindButton(*bar, command)) {
    if (!(b->state & TBSTATE_ENABLED) || (b->own && b->menu))
      return false;
    PostCommand(*bar, command);
    return true;
  }
  for (int i = 0; i < bar->count; i++)
    if (MenuItem *item = FindItem(bar->buttons[i].menu, command)) {
      if (!item->enabled)
        return false;
      PostCommand(*bar, command);
      return true;
    }
  return false;
}

bool MenuBarButtonEnabled(PlatformWindow *window, uint32_t command, bool &enabled)
{
  MenuBar *bar = BarOf(HandleOf(window));
  BarButton *b = bar ? FindButton(*bar, command) : nullptr;
  if (!b)
    return false;
  enabled = (b->state & TBSTATE_ENABLED) != 0;
  return true;
}

bool MenuBarTooltip(PlatformWindow *window, uint32_t command, QString &text)
{
  MenuBar *bar = BarOf(HandleOf(window));
  BarButton *b = bar ? FindButton(*bar, command) : nullptr;
  if (!b)
    return false;
  const char *tip = TooltipOf(*bar, static_cast<int>(b - bar->buttons));
  if (!tip)
    return false;
  text = QString::fromUtf8(tip);
  return true;
}

bool MenuBarItemEnabled(PlatformWindow *window, uint32_t command, bool &enabled)
{
  MenuBar *bar = BarOf(HandleOf(window));
  if (!bar)
    return false;
  for (int i = 0; i < bar->count; i++)
    if (MenuItem *item = FindItem(bar->buttons[i].menu, command)) {
      enabled = item->enabled;
      return true;
    }
  return false;
}

bool PressMenuBarShortcut(uint32_t modifiers, uint32_t key, bool &isShortcut)
{
  isShortcut = false;
  for (int i = 0; i < shortcutCount; i++) {
    const MenuBarShortcut &s = shortcuts[i];
    if (s.modifiers != modifiers || s.key != key)
      continue;
    isShortcut = true;
    // A modal box or chooser in front takes no taps, and so no shortcuts.
    PlatformWindow *bar = modalDepth > 0 ? nullptr : ShownMenuBar();
    if (bar && s.ownerCommand) {
      MenuBar *shown = BarOf(HandleOf(bar));
      if (shown)
        PostCommand(*shown, s.command);
      return shown != nullptr;
    }
    return bar && MenuBarPressCommand(bar, s.command);
  }
  return false;
}

void FreeMenuBar(PlatformWindow *window)
{
  MenuBar *bar = BarOf(HandleOf(window));
  if (!bar)
    return;
  const int index = static_cast<int>(bar - bars);
  for (PlatformMenu &m : menus)
    if (m.used && m.bar == index)
      m = PlatformMenu{};
  for (QImage &image : bar->images)
    image = QImage();
  bar->used = false;
  ScreenChanged();
}

} // namespace backend

WindowHandle CreateShellMenuBar(const MenuBarInfo &info)
{
  return OnGui([&]() -> WindowHandle {
    if (failMenuBarCreation || !Lookup(info.owner) || (!info.button && !(info.flags & SHCMBF_EMPTYBAR)))
      return nullptr;
    int index = -1;
    for (int i = 0; i < MaxBars; i++)
      if (!bars[i].used) {
        index = i;
        break;
      }
    if (index < 0)
      return nullptr;
    PlatformWindow *window = AllocateWindow();
    if (!window)
      return nullptr;
    window->proc = BarProc;
    window->owner = Lookup(info.owner);
    window->bar = index;
    window->rect = Rect{0, MenuBarTop, ScreenWidth, ScreenHeight};
    window->visible = true;
    MenuBar &bar = bars[index];
    bar.used = true;
    bar.window = window;
    bar.barId = info.barId;
    bar.flags = info.flags;
    bar.count = 0;
    bar.imageCount = 0;
    bar.tooltips = nullptr;
    bar.tooltipCount = 0;
    bar.pressed = -1;
    if (info.button && !(info.flags & SHCMBF_EMPTYBAR)) {
      BarButton &b = bar.buttons[bar.count++];
      b = BarButton{};
      b.own = true;
      b.image = info.button->image;
      b.command = info.button->command;
      b.state = info.button->state;
      b.style = info.button->style;
      CopyString(b.text, sizeof b.text, info.button->text);
      b.menu = CopyMenu(info.button->dropDown, index);
    }
    Layout(bar);
    ScreenChanged();
    return HandleOf(window);
  });
}

int MenuBarId(WindowHandle window)
{
  return OnGui([&]() -> int {
    MenuBar *bar = BarOf(window);
    return bar ? bar->barId : -1;
  });
}

int AddToolbarBitmap(WindowHandle window, ToolbarBitmap bitmap, int imageCount)
{
  return OnGui([&]() -> int {
    MenuBar *bar = BarOf(window);
    if (!bar)
      return -1;
    const int available = bitmap == ToolbarBitmap::StandardSmallColor ? StandardImageCount : 5;
    const int count = imageCount <= 0 || imageCount > available ? available : imageCount;
    if (bar->imageCount + count > MaxImages)
      return -1;
    const int first = bar->imageCount;
    for (int i = 0; i < count; i++)
      bar->images[bar->imageCount++] =
          bitmap == ToolbarBitmap::StandardSmallColor ? StandardToolbarImage(i) : ProgramToolbarImage(i);
    return first;
  });
}

bool AddToolbarButtons(WindowHandle window, const ToolbarButton *buttons, int count)
{
  return OnGui([&]() -> bool {
    MenuBar *bar = BarOf(window);
    if (!bar || !buttons || count < 0 || bar->count + count > MaxButtons)
      return false;
    for (int i = 0; i < count; i++) {
      BarButton &b = bar->buttons[bar->count++];
      b = BarButton{};
      b.image = buttons[i].image;
      b.command = buttons[i].command;
      b.state = buttons[i].state;
      b.style = buttons[i].style;
    }
    Layout(*bar);
    ScreenChanged();
    return true;
  });
}

bool SetToolbarTooltips(WindowHandle window, const char *const *tooltips, int count)
{
  return OnGui([&]() -> bool {
    MenuBar *bar = BarOf(window);
    if (!bar || count < 0)
      return false;
    bar->tooltips = tooltips;
    bar->tooltipCount = tooltips ? count : 0;
    return true;
  });
}

bool EnableToolbarButton(WindowHandle window, uint32_t command, bool enable)
{
  return OnGui([&]() -> bool {
    MenuBar *bar = BarOf(window);
    BarButton *b = bar ? FindButton(*bar, command) : nullptr;
    if (!b)
      return false;
    if (enable)
      b->state |= TBSTATE_ENABLED;
    else
      b->state &= static_cast<uint8_t>(~TBSTATE_ENABLED);
    ScreenChanged();
    return true;
  });
}

bool IsToolbarButtonEnabled(WindowHandle handle, uint32_t command)
{
  return OnGui([&]() -> bool {
    PlatformWindow *window = Lookup(handle);
    bool enabled = false;
    return MenuBarButtonEnabled(window, command, enabled) && enabled;
  });
}

MenuHandle GetToolbarButtonMenu(WindowHandle window, uint32_t command)
{
  return OnGui([&]() -> MenuHandle {
    MenuBar *bar = BarOf(window);
    BarButton *b = bar ? FindButton(*bar, command) : nullptr;
    return b ? b->menu : nullptr;
  });
}

bool EnableMenuItem(MenuHandle menu, uint32_t command, bool enable)
{
  return OnGui([&]() -> bool {
    MenuItem *item = ValidMenu(menu) ? FindItem(menu, command) : nullptr;
    if (!item)
      return false;
    item->enabled = enable;
    return true;
  });
}

bool IsMenuItemEnabled(MenuHandle menu, uint32_t command)
{
  return OnGui([&]() -> bool {
    MenuItem *item = ValidMenu(menu) ? FindItem(menu, command) : nullptr;
    return item && item->enabled;
  });
}

void SetMenuBarShortcuts(const MenuBarShortcut *table, int count)
{
  OnGui([&] {
    shortcuts = table;
    shortcutCount = table ? count : 0;
  });
}
