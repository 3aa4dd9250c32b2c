// The menu bar as the desktop shows it: the bar in front drawn over the
// device screen, its drop-down as a desktop menu.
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

#include "platform/menu_bar.h"
#include "platform/qt/device_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/host_state.h"
#include "platform/qt/images.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/text_fit.h"

using namespace backend;

namespace {

constexpr int InputPanelWidth = 24;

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

void DrawMenuBar(QPainter &p, const MenuBar &record)
{
  const MenuBar *bar = &record;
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
    const BarImage &picture = bar->images[b.image];
    QImage image = picture.bitmap == ToolbarBitmap::StandardSmallColor ? StandardToolbarImage(picture.index)
                                                                       : ProgramToolbarImage(picture.index);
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
    p.drawImage(cell.left() + (cell.width() - image.width()) / 2, cell.top() + (cell.height() - image.height()) / 2,
                image);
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

} // namespace backend
