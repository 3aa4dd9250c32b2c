// The toolbar pictures and the program's icon.
#include <QPainter>
#include <QPolygon>

#include "platform/menu_bar.h"
#include "platform/qt/host_state.h"
#include "platform/qt/images.h"

#include "resources/bitmap107.xpm"
#include "resources/icon101_16.xpm"
#include "resources/icon101_32.xpm"

namespace {

constexpr int ImageSize = 16;

QImage Blank()
{
  QImage image(ImageSize, ImageSize, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so without this fill whatever a drawing leaves uncovered
  // would show as noise.
  image.fill(Qt::transparent);
  return image;
}

// A sheet of paper with its corner folded.
void DrawPage(QPainter &p)
{
  const QPolygon page({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)});
  p.setPen(QColor(64, 64, 64));
  p.setBrush(Qt::white);
  p.drawPolygon(page);
  p.drawLine(10, 1, 10, 4);
  p.drawLine(10, 4, 13, 4);
}

// An open yellow folder.
void DrawFolder(QPainter &p)
{
  p.setPen(QColor(120, 90, 0));
  p.setBrush(QColor(240, 200, 64));
  p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 13), QPoint(1, 13)}));
  p.setBrush(QColor(255, 228, 120));
  p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 13), QPoint(1, 13)}));
}

// A diskette.
void DrawDisk(QPainter &p)
{
  p.setPen(QColor(16, 16, 48));
  p.setBrush(QColor(40, 60, 140));
  // With the one-pixel pen drawRect covers one pixel more than its width and height: the body
  // spans pixels 1 to 14, leaving a margin of one all round.
  p.drawRect(1, 1, 13, 13);
  p.setBrush(Qt::white);
  p.drawRect(4, 1, 7, 5);
  p.setBrush(QColor(192, 192, 192));
  p.drawRect(4, 9, 7, 5);
  p.fillRect(8, 2, 2, 3, QColor(40, 60, 140));
}

} // namespace

namespace backend {

// An index other than the three tested gives a fully transparent picture.
QImage StandardToolbarImage(int index)
{
  QImage image = Blank();
  QPainter p(&image);
  if (index == STD_FILENEW)
    DrawPage(p);
  else if (index == STD_FILEOPEN)
    DrawFolder(p);
  else if (index == STD_FILESAVE)
    DrawDisk(p);
  return image;
}

QImage ProgramToolbarImage(int index)
{
  QImage &strip = HostState().programStrip;
  // Parsed on first use and kept in the host state, so later calls only cut from it.
  if (strip.isNull())
    strip = QImage(bitmap107_xpm).convertToFormat(QImage::Format_ARGB32);
  // Whole pictures only: a strip 40 pixels wide holds two, so index 2 gives a blank one.
  if (index < 0 || index >= strip.width() / ImageSize)
    return Blank();
  return strip.copy(index * ImageSize, 0, ImageSize, ImageSize);
}

QImage ProgramIcon(int size)
{
  // Nothing is scaled: a size of 24 gets the 16-pixel icon, 48 the 32-pixel one.
  return QImage(size >= 32 ? icon101_32_xpm : icon101_16_xpm);
}

} // namespace backend
