/*
 * Turns device screen coordinates into Qt mouse and wheel events and sends them straight to the
 * desktop window's widget, while keys for the help window go to its text browser. The mouse
 * gestures share one helper that scales the point and builds the event, and without a desktop
 * window they do nothing. sendEvent delivers each event before it returns, so a gesture's events
 * arrive strictly in the order they are written.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QWheelEvent>
#include <QWidget>

#include "platform/qt_testing/desktop_test_driver.h"
#include "platform/qt/help_window.h"
#include "platform/qt/screen.h"

using namespace backend;

namespace {

// The middle of the device pixel, in the desktop window's pixels.
QPointF DesktopPoint(int x, int y)
{
  const int zoom = DesktopZoom();
  // At zoom 2, device pixel 10 covers desktop pixels 20 and 21, and 10 * 2 + 1.0 gives 21.0, the
  // edge between them. Dividing by 2.0 keeps the half at odd zooms: zoom 1 gives 10.5.
  return QPointF(x * zoom + zoom / 2.0, y * zoom + zoom / 2.0);
}

// button is the one that changed, held the ones down after the event: a press names its button in
// both, a move passes NoButton with the button held, and a release leaves held empty.
void SendMouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers)
{
  QWidget *target = DesktopWidget();
  if (!target)
    return;
  const QPointF at = DesktopPoint(x, y);
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
  QCoreApplication::sendEvent(target, &event);
}

} // namespace

void TestWheel(int x, int y, int angleDelta)
{
  QWidget *target = DesktopWidget();
  if (!target)
    return;
  const QPointF at = DesktopPoint(x, y);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target, &event);
}

void TestOtherButtonDrag(bool right, int x0, int y0, int x1, int y1, int steps)
{
  const Qt::MouseButton button = right ? Qt::RightButton : Qt::MiddleButton;
  // Below 1 the loop would send no move at all; with 1 there is a single move, onto the second
  // point.
  if (steps < 1)
    steps = 1;
  SendMouse(QEvent::MouseButtonPress, x0, y0, button, button, Qt::NoModifier);
  for (int i = 1; i <= steps; i++)
    SendMouse(QEvent::MouseMove, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, Qt::NoButton, button,
              Qt::NoModifier);
  SendMouse(QEvent::MouseButtonRelease, x1, y1, button, Qt::NoButton, Qt::NoModifier);
}

void TestControlClick(int x, int y)
{
  SendMouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  SendMouse(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
  SendMouse(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
}

bool TestPressHelpWindowKeys(int qtKey, int qtModifiers)
{
  QTextBrowser *browser = HelpWindowBrowser();
  if (!browser)
    return false;
  // Carries the key code and modifiers but no text, and no release follows it.
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(qtModifiers));
  QCoreApplication::sendEvent(browser, &press);
  return true;
}
