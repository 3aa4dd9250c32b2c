// The menu bar as the desktop shows it: the bar in front drawn over the
// device screen, its drop-down as a desktop menu.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>

#include "platform/menu_bar.h"
#include "platform/device/host_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/host_state.h"
#include "platform/qt/menu_bar.h"

using namespace backend;

namespace {

QFont BarFont() { return ScreenFont(12, true); }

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
    // An item measured 100 by 24 becomes 124 wide.
    if (type == CT_MenuItem && result.height() > 0)
      result.rwidth() += result.height();
    return result;
  }
};

// One for the application's life, over a style of the application's kind;
// it goes with the application.
QStyle *PopupStyleOfApplication()
{
  QPointer<QStyle> &style = HostState().popupStyle;
  if (!style) {
    style = new PopupStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

void AddActions(QMenu *qmenu, WindowHandle bar, const PlatformMenu *menu)
{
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
      QObject::connect(action, &QAction::triggered, [bar, command] { MenuCommandChosen(bar, command); });
    }
  }
}

} // namespace

namespace backend {

// Whole pixels up: the text's fractional advance must fit the button too.
int BarTextWidth(const char *text)
{
  const QFontMetricsF metrics(BarFont());
  return static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromUtf8(text))));
}

void OpenDropDown(QWidget *desktop, WindowHandle bar, const PlatformMenu &dropDown, int left)
{
  if (!desktop)
    return;
  const int zoom = desktop->width() / ScreenWidth > 0 ? desktop->width() / ScreenWidth : 1;
  // The popup and its submenus are desktop menus; their text is sized for
  // the device screen's zoom.
  QFont font = QApplication::font("QMenu");
  font.setPixelSize(12 * zoom);
  QApplication::setFont(font, "QMenu");
  QMenu *menu = new QMenu(desktop);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  AddActions(menu, bar, &dropDown);
  const QPoint corner = desktop->mapToGlobal(QPoint(left * zoom, MenuBarTop * zoom));
  menu->popup(corner - QPoint(0, menu->sizeHint().height()));
}

} // namespace backend
