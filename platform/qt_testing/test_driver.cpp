// The test driver: input, pumping and reading back, on the real backend.
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

#include "platform/gui_calls.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/qt/convert.h"
#include "platform/device/host_view.h"
#include "platform/qt/help_window.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen.h"
#include "platform/qt_testing/test_driver.h"
#include "platform/qt/text_fit.h"
#include "platform/qt/zoom.h"
#include "platform/startup.h"

using namespace backend;

namespace {

// What the test driver keeps: the command line the application is made
// with (Qt keeps referring to it while the application lives) and the
// composed screen with the screen's generation it was made at.
struct Driver {
  int argc = 1;
  // Writable arrays, not literals, because argv takes plain char pointers; the null after the name
  // ends the list as in main.
  char programName[16] = "kovra-test";
  char *argv[2] = {programName, nullptr};
  QImage composed;
  // Starts at the largest value, which a counter beginning low does not match; the null check in
  // Composed forces the first composing in any case.
  uint64_t generation = ~uint64_t{0};
};
Driver driver;

// Copies as much UTF-8 as fits and always ends it with a zero: size 4 keeps three bytes. It is
// false only when there is no room to write, so an empty text still counts as a success.
bool CopyOut(const QString &text, char *buffer, int size)
{
  if (!buffer || size <= 0)
    return false;
  const QByteArray bytes = text.toUtf8();
  const int length = std::min(static_cast<int>(bytes.size()), size - 1);
  std::memcpy(buffer, bytes.constData(), static_cast<size_t>(length));
  buffer[length] = '\0';
  return true;
}

// The composed screen, made again only when something on it has changed.
const QImage &Composed()
{
  if (driver.generation != ScreenGeneration() || driver.composed.isNull()) {
    ComposeScreen(driver.composed);
    // Taken after composing, so a change of generation that composing itself causes does not make
    // the next call compose again.
    driver.generation = ScreenGeneration();
  }
  return driver.composed;
}

// One round of the loop: everything that waits, then the desktop's events.
// With a condition, the round ends as soon as it holds (met is then true): a
// task may hand over many changes in one round, and a state that lasts only
// a few steps (a short pass's Cancel bar, one progress text) is still seen.
bool PumpRound(bool (*condition)(void *context) = nullptr, void *context = nullptr, bool *met = nullptr)
{
  // Bounded, so that a window that never becomes valid (a frame buffer that
  // keeps failing) does not hold the test here.
  bool worked = false;
  // The quit check comes before PumpStep, so that no further step runs once WM_QUIT has been seen.
  for (int steps = 0; steps < 200 && !QuitSeen(nullptr) && PumpStep(); steps++) {
    worked = true;
    if (condition && condition(context)) {
      *met = true;
      // Returns before Qt's events are processed, so that nothing more can change the state the
      // condition has just found. A caller that passes a condition must pass met as well.
      return true;
    }
  }
  // Runs once a round even when no step was waiting. The result tells only of the steps, so a
  // round that handled nothing but Qt events counts as idle.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return worked;
}

} // namespace

bool TestStartPlatform()
{
  // The last argument 0 keeps a value that is already set. All three variables must be in place
  // before PlatformStart, since Qt picks its platform plugin when the application is made.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("KOVRA_ZOOM", "1", 0);
  char instance[32];
  // The process id keeps tests running side by side apart: process 4711 becomes "test-4711".
  std::snprintf(instance, sizeof instance, "test-%ld", static_cast<long>(getpid()));
  setenv("KOVRA_INSTANCE", instance, 0);
  return PlatformStart(driver.argc, driver.argv);
}

void TestStopPlatform() { PlatformStop(); }

void TestStylusDown(int x, int y) { StylusInput(Stylus::Down, x, y); }
void TestStylusMove(int x, int y) { StylusInput(Stylus::Move, x, y); }
void TestStylusUp(int x, int y) { StylusInput(Stylus::Up, x, y); }

void TestTap(int x, int y)
{
  TestStylusDown(x, y);
  TestStylusUp(x, y);
}

void TestDoubleTap(int x, int y)
{
  TestTap(x, y);
  // The second press goes in as DoubleDown in place of Down, so the window gets Down, Up,
  // DoubleDown, Up.
  StylusInput(Stylus::DoubleDown, x, y);
  TestStylusUp(x, y);
}

void TestDrag(int x0, int y0, int x1, int y1, int steps)
{
  // At least one move is sent, so even a drag with 0 steps reaches the second point before the
  // stylus is lifted.
  if (steps < 1)
    steps = 1;
  TestStylusDown(x0, y0);
  // Multiplying before dividing spreads the rounding, and the last step lands exactly on the end:
  // from 10 to 20 in 4 steps gives 12, 15, 17 and 20.
  for (int i = 1; i <= steps; i++)
    TestStylusMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  TestStylusUp(x1, y1);
}

void TestPressKey(uint32_t key) { KeyInput(key); }

void TestPressDesktopKeys(int qtKey, int qtModifiers)
{
  if (QWidget *target = DesktopWidget()) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(qtModifiers));
    QCoreApplication::sendEvent(target, &press);
  }
}

int TestDesktopZoom() { return DesktopZoom(); }
void TestDesktopApplicationActive(bool active) { DesktopApplicationActive(active); }
int TestFittingZoom() { return FittingZoom(); }

void TestResizeDesktopWindow(int width, int height)
{
  if (QWidget *window = DesktopWidget())
    window->resize(width, height);
}

void TestDesktopWindowSize(int &width, int &height)
{
  QWidget *window = DesktopWidget();
  // Without a desktop window both sizes are 0, so the caller never reads unset values.
  width = window ? window->width() : 0;
  height = window ? window->height() : 0;
}

bool TestPressCommand(uint32_t command)
{
  PlatformWindow *bar = ShownMenuBar();
  return bar && MenuBarPressCommand(bar, command);
}

bool TestPressOkButton()
{
  PlatformWindow *front = FrontWindow();
  if (!front || !front->doneButton)
    return false;
  // Half the bar's height in from the right edge and down from the top, the middle of a square in
  // the corner: a bar 26 high on a screen 240 wide gives (227, 13).
  TestTap(ScreenWidth - NavigationBarHeight / 2, NavigationBarHeight / 2);
  return true;
}

// Taps the same spot as TestPressOkButton but without looking at the front window first, so
// whatever the corner holds at that moment gets the tap.
void TestPressCloseBox() { TestTap(ScreenWidth - NavigationBarHeight / 2, NavigationBarHeight / 2); }

void TestCloseDesktopWindow()
{
  if (QWidget *desktop = DesktopWidget()) {
    QCloseEvent event;
    QApplication::sendEvent(desktop, &event);
  }
}

bool TestDropFiles(const char *const *urls, int count)
{
  QWidget *desktop = DesktopWidget();
  if (!desktop)
    return false;
  // Both events only point to this data. It may live on the stack because sendEvent returns after
  // the window has handled them.
  QMimeData data;
  QList<QUrl> list;
  for (int i = 0; i < count; i++)
    list.append(QUrl(QString::fromUtf8(urls[i])));
  data.setUrls(list);
  const QPointF centre(desktop->width() / 2.0, desktop->height() / 2.0);
  QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(desktop, &enter);
  // A refused enter ends the drag here, as Qt sends no drop to a widget that did not accept the
  // drag.
  if (!enter.isAccepted())
    return false;
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(desktop, &drop);
  // Accepting the drag is not enough; the drop itself must be accepted too.
  return drop.isAccepted();
}

int TestShownMenuBarId()
{
  PlatformWindow *bar = ShownMenuBar();
  return bar ? MenuBarId(HandleOf(bar)) : -1;
}

WindowHandle TestShownMenuBar() { return HandleOf(ShownMenuBar()); }

bool TestToolbarButtonEnabled(uint32_t command, bool &enabled)
{
  PlatformWindow *bar = ShownMenuBar();
  return bar && MenuBarButtonEnabled(bar, command, enabled);
}

bool TestToolbarTooltip(uint32_t command, char *buffer, int size)
{
  PlatformWindow *bar = ShownMenuBar();
  const char *tip = bar ? MenuBarTooltip(bar, command) : nullptr;
  return tip && CopyOut(QString::fromUtf8(tip), buffer, size);
}

bool TestMenuItemEnabled(uint32_t command, bool &enabled)
{
  PlatformWindow *bar = ShownMenuBar();
  return bar && MenuBarItemEnabled(bar, command, enabled);
}

uint32_t TestScreenPixel(int x, int y)
{
  // A point off the screen reads as 0, the same value as a black pixel, so a test should keep its
  // points in range.
  if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight)
    return 0;
  return FromRgb(Composed().pixel(x, y));
}

void TestReadScreen(uint32_t *pixels)
{
  // Fetched once for the whole loop, so all pixels come from one composed picture and the
  // generation is not compared for each of them.
  const QImage &composed = Composed();
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++)
      pixels[y * ScreenWidth + x] = FromRgb(composed.pixel(x, y));
}

bool TestNavigationTitle(char *buffer, int size)
{
  PlatformWindow *front = FrontWindow();
  return front && CopyOut(QString::fromUtf8(front->text), buffer, size);
}

uint16_t TestFrameBufferWord(int x, int y) { return FrameBufferWord(x, y); }
void TestFailBeginDraw(int count) { TheDevice().display.failBeginDraw = count; }
void TestFailMenuBarCreation(bool fail) { FailMenuBarCreation(fail); }
int TestScanOutCount() { return TheDevice().display.scanOutCount; }
int TestBeepCount() { return TheDevice().modal.beepCount; }

bool TestWindowText(WindowHandle handle, char *buffer, int size)
{
  PlatformWindow *window = Lookup(handle);
  return window && CopyOut(QString::fromUtf8(window->text), buffer, size);
}

int TestPaintCount(WindowHandle handle)
{
  const PlatformWindow *window = Lookup(handle);
  // 0 stands for an unknown window as well as for one not painted yet.
  return window ? window->paintCount : 0;
}

bool TestPumpUntil(bool (*condition)(void *context), void *context, int timeoutMs)
{
  using Clock = std::chrono::steady_clock;
  // The steady clock does not jump when the system time is changed, so the timeout keeps its
  // length.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Checked before any pumping: a condition that already holds returns at once and leaves the
    // queues untouched.
    if (condition && condition(context))
      return true;
    // One last check covers a change made since the check above. A null condition never holds, so
    // the call then pumps until quit or the deadline and returns false.
    if (QuitSeen(nullptr) || Clock::now() >= deadline)
      return condition && condition(context);
    bool met = false;
    // The round checks the condition after each step and reports it through met, so a state that
    // is gone again by the end of the round still counts.
    const bool worked = PumpRound(condition, context, &met);
    if (met)
      return true;
    // Sleeps only when the round found no work, which leaves the processor to the task threads; a
    // busy queue is worked off without pauses.
    if (!worked)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TestPumpFor(int ms)
{
  if (ms <= 0) {
    // Until nothing is left (a few quiet rounds in a row), at most 5 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Three idle rounds in a row are needed, since Qt's events at the end of one round can queue
    // steps for the next. Any work sets the count back to 0.
    for (int quiet = 0; quiet < 3 && !QuitSeen(nullptr) && std::chrono::steady_clock::now() < deadline;) {
      // GuiCallsWaiting is asked only after an idle round: a task thread's call that has arrived
      // since then also means that the queues are not empty yet.
      if (PumpRound() || GuiCallsWaiting())
        quiet = 0;
      else
        quiet++;
    }
    return;
  }
  // Without a condition this simply pumps until the time is up or WM_QUIT is seen, and the result
  // says nothing.
  TestPumpUntil(nullptr, nullptr, ms);
}

bool TestQuitPosted(int *exitCode) { return QuitSeen(exitCode); }

void TestSetMessageBoxPresenter(MessageBoxHandler presenter) { TheDevice().modal.presenter = presenter; }

int TestRaiseRequestCount() { return HostState().raiseRequests; }

int TestTakeClippedTexts(char *buffer, int size)
{
  // Taking the texts empties the list, so those that a small buffer cuts off cannot be read again.
  const QStringList texts = TakeClippedTexts();
  // The result is ignored on purpose of the count: with a null buffer nothing is copied, but the
  // number of texts is still returned.
  CopyOut(texts.join(QStringLiteral(" | ")), buffer, size);
  return static_cast<int>(texts.size());
}

bool TestHelpWindowShown() { return HelpWindowShown(); }

bool TestHelpWindowTopText(char *buffer, int size)
{
  QTextBrowser *browser = HelpWindowBrowser();
  if (!browser || !buffer || size <= 0)
    return false;
  // The first block whose top lies in view.
  const QTextCursor cursor = browser->cursorForPosition(QPoint(4, 4));
  QTextBlock block = cursor.block();
  // A block that begins above the view has a negative top, such as -12, and its first line is not
  // visible, so the next block is taken. The last block has no successor and is kept.
  if (browser->cursorRect(QTextCursor(block)).top() < 0 && block.next().isValid())
    block = block.next();
  return CopyOut(block.text(), buffer, size);
}

bool TestHelpWindowClickLink(const char *href)
{
  QTextBrowser *browser = HelpWindowBrowser();
  if (!browser || !href)
    return false;
  QTextDocument *document = browser->document();
  const QString wanted = QString::fromUtf8(href);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // The target must match in full: "#info" does not find a link to "page.htm#info". Text
      // outside links has an empty target.
      if (!fragment.isValid() || fragment.charFormat().anchorHref() != wanted)
        continue;
      QTextCursor cursor(document);
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      browser->setTextCursor(cursor);
      browser->ensureCursorVisible();
      // Read after ensureCursorVisible, because the rectangle is relative to the viewport and
      // moves with the scrolling.
      const QPoint at = browser->cursorRect(cursor).center();
      QWidget *viewport = browser->viewport();
      const QPointF global = viewport->mapToGlobal(QPointF(at));
      // Press and release go to the viewport, not to the browser: a Qt scroll area takes its mouse
      // input there, and the point is in the viewport's coordinates.
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &press);
      // QTextBrowser follows a link on the release, so the press alone would not open it.
      QCoreApplication::sendEvent(viewport, &release);
      return true;
    }
  return false;
}
