// The emulated device screen and the desktop window that shows it.
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>


#include "platform/device/desktop_keys.h"
#include "platform/device/desktop_zoom.h"
#include "platform/device/pointer.h"
#include "platform/device/shown_screen.h"
#include "platform/qt/desktop_keys.h"
#include "platform/device/host_view.h"
#include "platform/qt/file_drop.h"
#include "platform/qt/host_state.h"
#include "platform/qt/images.h"
#include "platform/qt/pointer_input.h"
#include "platform/qt/screen.h"
#include "platform/qt/zoom.h"

using namespace backend;

namespace {

class DesktopWindow : public QWidget {
public:
  explicit DesktopWindow(int zoom) : zoom_(zoom)
  {
    // The window manager may resize the window, in whole zoom steps.
    setMinimumSize(ScreenWidth, ScreenHeight);
    setSizeIncrement(ScreenWidth, ScreenHeight);
    setBaseSize(0, 0);
    resize(ScreenWidth * zoom, ScreenHeight * zoom);
    setWindowTitle(QStringLiteral("Kovra"));
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ProgramIcon(16)));
    icon.addPixmap(QPixmap::fromImage(ProgramIcon(32)));
    setWindowIcon(icon);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  bool closing = false;
  int Zoom() const { return zoom_; }

  void SetZoom(int zoom)
  {
    zoom = std::clamp(zoom, 1, device::MaxZoom);
    if (zoom != zoom_) {
      zoom_ = zoom;
      device::RememberZoom(zoom);
    }
    const QSize wanted(ScreenWidth * zoom_, ScreenHeight * zoom_);
    if (size() != wanted) {
      // Noted first: the window system may report the new size at once.
      request_ = device::ZoomRequest{true, wanted.width(), wanted.height()};
      requestTime_.start();
      resize(wanted);
    }
    update();
  }

protected:
  void paintEvent(QPaintEvent *event) override
  {
    // The desktop window is named after the window in front, as the navigation bar is.
    const PlatformWindow *front = FrontWindow();
    const QString title = front && front->text[0] ? QString::fromUtf8(front->text) : QStringLiteral("Kovra");
    if (windowTitle() != title)
      setWindowTitle(title);
    QImage composed;
    ComposeScreen(composed);
    // Only the part asked for: a finished row of the image is a thin strip.
    // Nearest neighbour only: on a high-density screen the painter's scale
    // (zoom times the pixel ratio) makes each device pixel a block.
    const QRect target = event->rect();
    const QRect source(target.left() / zoom_, target.top() / zoom_, (target.width() + zoom_ - 1) / zoom_ + 1,
                       (target.height() + zoom_ - 1) / zoom_ + 1);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(source.topLeft() * zoom_, source.size() * zoom_), composed, source);
  }

  QPoint Device(const QPointF &position) const
  {
    return QPoint(static_cast<int>(position.x()) / zoom_, static_cast<int>(position.y()) / zoom_);
  }

  // The mouse at its device point, handed to the device.
  void Mouse(const QMouseEvent &event, device::MouseEvent kind)
  {
    const QPoint p = Device(event.position());
    MouseEventInput(event, kind, p.x(), p.y());
  }

  void mousePressEvent(QMouseEvent *event) override { Mouse(*event, device::MouseEvent::Press); }
  void mouseDoubleClickEvent(QMouseEvent *event) override
  {
    Mouse(*event, device::MouseEvent::DoubleClick);
  }
  void mouseMoveEvent(QMouseEvent *event) override { Mouse(*event, device::MouseEvent::Move); }
  void mouseReleaseEvent(QMouseEvent *event) override
  {
    Mouse(*event, device::MouseEvent::Release);
  }

  void wheelEvent(QWheelEvent *event) override
  {
    const QPoint p = Device(event->position());
    device::WheelInput(p.x(), p.y(), event->angleDelta().y());
  }

  void keyPressEvent(QKeyEvent *event) override
  {
    switch (device::DesktopKeyPressed(event->key(), ModifiersOf(event->modifiers()))) {
    case device::WindowKeyAction::None:
      QWidget::keyPressEvent(event);
      break;
    case device::WindowKeyAction::Handled:
      break;
    case device::WindowKeyAction::ZoomIn:
      // Larger only as far as the desktop has room.
      if (zoom_ < FittingZoom())
        SetZoom(zoom_ + 1);
      break;
    case device::WindowKeyAction::ZoomOut:
      SetZoom(zoom_ - 1);
      break;
    case device::WindowKeyAction::ZoomToFit:
      SetZoom(FittingZoom());
      break;
    }
  }

  // A size the window manager gave (device/desktop_zoom.h).
  void resizeEvent(QResizeEvent *event) override
  {
    QWidget::resizeEvent(event);
    const QSize given = event->size();
    const int64_t since = request_.pending ? requestTime_.elapsed() : 0;
    const int zoom = device::ZoomForGivenSize(request_, given.width(), given.height(), since, zoom_);
    if (zoom)
      SetZoom(zoom);
  }

  void closeEvent(QCloseEvent *event) override
  {
    if (closing || !FirstTopLevel()) {
      event->accept();
      return;
    }
    event->ignore();
    DesktopCloseRequested();
  }

  void changeEvent(QEvent *event) override
  {
    if (event->type() == QEvent::ActivationChange)
      DesktopFocusChanged(isActiveWindow());
    QWidget::changeEvent(event);
  }

  bool event(QEvent *event) override
  {
    if (event->type() == QEvent::ToolTip) {
      const QHelpEvent *help = static_cast<QHelpEvent *>(event);
      const QPoint p = Device(help->pos());
      PlatformWindow *bar = ShownMenuBar();
      const char *tip = bar && p.y() >= MenuBarTop ? MenuBarTooltipAt(bar, p.x()) : nullptr;
      if (tip) {
        const QString text = QString::fromUtf8(tip);
        // The tip is part of the device screen: its text is sized for the zoom
        // as the bar's own is.
        QFont font = QToolTip::font();
        font.setPixelSize(12 * zoom_);
        QToolTip::setFont(font);
        QToolTip::showText(help->globalPos(), text, this);
      } else
        QToolTip::hideText();
      return true;
    }
    return QWidget::event(event);
  }

private:
  int zoom_;
  device::ZoomRequest request_{};
  QElapsedTimer requestTime_;
};

DesktopWindow *Desktop() { return static_cast<DesktopWindow *>(HostState().desktop); }

// Rows of the image arrive far faster than a screen refreshes: their updates
// of the desktop window are gathered and shown at most once a refresh.
constexpr int RefreshMs = 16;

void UpdateDesktop(const QRect &rect)
{
  if (!Desktop())
    return;
  const int zoom = Desktop()->Zoom();
  Desktop()->update(QRect(rect.topLeft() * zoom, rect.size() * zoom));
  HostState().sinceUpdate.start();
}

void FlushPendingUpdate()
{
  if (!HostState().pendingUpdate.isEmpty())
    UpdateDesktop(HostState().pendingUpdate);
  HostState().pendingUpdate = QRect();
}

} // namespace

namespace backend {

void ShowScreenRows(int first, int end)
{
  if (!Desktop())
    return;
  HostState().pendingUpdate |= QRect(0, first, ScreenWidth, end - first);
  if (HostState().updateTimer && HostState().updateTimer->isActive())
    return;
  if (!HostState().sinceUpdate.isValid() || HostState().sinceUpdate.elapsed() >= RefreshMs) {
    FlushPendingUpdate();
    return;
  }
  if (!HostState().updateTimer) {
    HostState().updateTimer = new QTimer();
    HostState().updateTimer->setSingleShot(true);
    HostState().updateTimer->callOnTimeout(FlushPendingUpdate);
  }
  HostState().updateTimer->start(static_cast<int>(RefreshMs - HostState().sinceUpdate.elapsed()));
}

void ComposeScreen(QImage &out)
{
  out = QImage(reinterpret_cast<const uchar *>(device::ComposeShownScreen()), ScreenWidth, ScreenHeight,
               ScreenWidth * static_cast<int>(sizeof(uint32_t)), QImage::Format_RGB32)
            .copy();
}

QWidget *DesktopWidget() { return Desktop(); }

int DesktopZoom() { return Desktop() ? Desktop()->Zoom() : 1; }

void SetDesktopZoom(int zoom)
{
  if (Desktop())
    Desktop()->SetZoom(zoom);
}

void CreateDesktopWindow()
{
  if (!Desktop()) {
    HostState().desktop = new DesktopWindow(StartZoom());
    AcceptFileDrops(Desktop());
  }
}

void DestroyDesktopWindow()
{
  delete HostState().updateTimer;
  HostState().updateTimer = nullptr;
  HostState().pendingUpdate = QRect();
  if (Desktop()) {
    Desktop()->closing = true;
    delete Desktop();
    HostState().desktop = nullptr;
  }
}

void ShowDesktopWindow()
{
  if (Desktop() && !Desktop()->isVisible())
    Desktop()->show();
}

void MinimizeDesktopWindow()
{
  if (Desktop())
    Desktop()->showMinimized();
}

void RaiseDesktopWindow()
{
  if (!Desktop())
    return;
  Desktop()->showNormal();
  Desktop()->raise();
  Desktop()->activateWindow();
}

} // namespace backend
