// The test side of the dialogs: playing the user (the presenter, taps,
// typing, holds), and reading controls back. Only tests and the screenshot
// tools link this file (kovra_platform_qt_testing); the program reaches the
// controls through their messages alone.
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <cstring>

#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/host_view.h"
#include "platform/qt/html_view.h"
#include "platform/qt_testing/dialog_test_driver.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen.h"

using namespace backend;
using device::Html;
using device::Kind;
using device::ControlState;
using device::StateOf;
using device::Tabs;
using device::Edit;
using device::List;
using device::Popup;
using device::DialogFocus;
using device::DialogEnded;
using device::SetDialogPresenter;

namespace {

// The record of a control of the given kind, or null.
ControlState *StateOfKind(WindowHandle control, Kind kind)
{
  // The kind is checked here so that callers can use that kind's accessor (Html, Tabs, Edit, List)
  // on the result. A control of another kind gives null, just as one without a record does.
  ControlState *s = StateOf(Lookup(control));
  return s && s->kind == kind ? s : nullptr;
}

// Down and up at one point with no move between. Nothing is pumped here, so the caller has to pump
// before it looks for the effect.
void Tap(int x, int y)
{
  StylusInput(Stylus::Down, x, y);
  StylusInput(Stylus::Up, x, y);
}

bool CopyText(const QByteArray &text, char *buffer, int size)
{
  if (!buffer || size <= 0)
    return false;
  // One byte is kept for the terminator: "kovra" into a buffer of 4 gives "kov". The length counts
  // UTF-8 bytes, not characters, and a shortened copy still returns true.
  const int length = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.constData(), static_cast<size_t>(length));
  buffer[length] = '\0';
  return true;
}

// The middle of a spinner's upper or lower arrow on the screen.
bool SpinnerPoint(WindowHandle spinner, bool up, int &x, int &y)
{
  if (!StateOfKind(spinner, Kind::UpDown))
    return false;
  const Rect r = WindowOnScreen(Lookup(spinner));
  x = (r.left + r.right) / 2;
  // A quarter of the height in from either edge lands inside that half; bottom is exclusive, hence
  // the 1. With top 100 and bottom 120, up gives 105 and down 114.
  y = up ? r.top + (r.bottom - r.top) / 4 : r.bottom - 1 - (r.bottom - r.top) / 4;
  return true;
}

} // namespace

// The dialogs and the desktop keyboard.

DialogPresenter TestSetDialogPresenter(DialogPresenter next, void *context)
{
  return device::SetDialogPresenter(next, context);
}

bool TestTypeText(const char *text)
{
  return OnGui([&]() -> bool {
    QWidget *target = DesktopWidget();
    if (!target || !text)
      return false;
    // Splitting by code point, not by UTF-16 unit, sends a character outside the basic plane as
    // one key press holding both its surrogates.
    for (const uint code : QString::fromUtf8(text).toUcs4()) {
      const QString one = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
      // The key code is 0, so the character travels in the event's text alone; TestPressDesktopKey
      // does the reverse and sends a code without text.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
      QCoreApplication::sendEvent(target, &press);
    }
    return true;
  });
}

bool TestPressDesktopKey(int qtKey)
{
  return OnGui([&]() -> bool {
    QWidget *target = DesktopWidget();
    if (!target)
      return false;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    return true;
  });
}

bool TestSetClipboardText(const char *text)
{
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (!clipboard || !text)
    return false;
  clipboard->setText(QString::fromUtf8(text));
  return true;
}

bool TestClipboardText(char *buffer, int size)
{
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (!clipboard)
    return false;
  return CopyText(clipboard->text().toUtf8(), buffer, size);
}

bool TestTapControl(WindowHandle dialog, int id)
{
  WindowHandle control = GetDlgItem(dialog, id);
  Rect r;
  if (!control || !GetWindowRect(control, r))
    return false;
  // The rectangle is read once, before the tap; left 40 and right 100 give x = 70.
  OnGui([&] { Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2); });
  return true;
}

bool TestHoldForToolTip(WindowHandle dialog, int id, char *buffer, int size)
{
  WindowHandle control = GetDlgItem(dialog, id);
  if (!control || !buffer || size <= 0)
    return false;
  // Emptied first, so that a hold that shows no tip leaves an empty string instead of the buffer's
  // old content.
  buffer[0] = '\0';
  const Rect r = WindowOnScreen(Lookup(control));
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  StylusInput(Stylus::Down, x, y);
  QElapsedTimer clock;
  clock.start();
  bool shown = false;
  // Waits at most 3 seconds for the tip. When no step is waiting, Qt's events get up to 10 ms, so
  // that timers can run while the stylus rests.
  while (!(shown = device::ToolTipShownFor(Lookup(control))) && clock.elapsed() < 3000)
    if (!PumpStep())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Read while the stylus is still down, the state in which the tip was seen.
  if (shown)
    device::ShownToolTipText(buffer, size);
  // Lifted after a timeout too, so that no later input starts with the stylus down; the loop below
  // then works off what the lift queued.
  StylusInput(Stylus::Up, x, y);
  while (PumpStep()) {
  }
  return shown;
}

WindowHandle TestDialogFocus(WindowHandle dialog) { return HandleOf(DialogFocus(Lookup(dialog))); }

bool TestDialogEnded(WindowHandle dialog)
{
  return OnGui([&]() -> bool { return DialogEnded(Lookup(dialog)); });
}

// The HTML viewer.

bool TestHtmlPlainText(WindowHandle viewer, char *buffer, int size)
{
  const ControlState *s = StateOfKind(viewer, Kind::Html);
  if (!s || !HtmlBrowser(Html(*s).view))
    return false;
  // An unfinished document reads as an empty string and still returns true, so a test can poll for
  // text without taking a half loaded page for the whole one.
  return CopyText(Html(*s).finished ? HtmlBrowser(Html(*s).view)->toPlainText().toUtf8() : QByteArray(), buffer, size);
}

bool TestHtmlScroll(WindowHandle viewer, int &position, int &maximum)
{
  const ControlState *s = StateOfKind(viewer, Kind::Html);
  // Without a browser there is no bar, and position and maximum are then left as they were.
  QScrollBar *bar = s && HtmlBrowser(Html(*s).view) ? HtmlBrowser(Html(*s).view)->verticalScrollBar() : nullptr;
  if (!bar)
    return false;
  position = bar->value();
  maximum = bar->maximum();
  return true;
}

bool TestTapHtmlLink(WindowHandle viewer)
{
  ControlState *s = StateOfKind(viewer, Kind::Html);
  if (!s || !HtmlBrowser(Html(*s).view) || !Html(*s).finished)
    return false;
  QTextDocument *document = HtmlBrowser(Html(*s).view)->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || !fragment.charFormat().isAnchor())
        continue;
      QTextCursor cursor(document);
      // The middle of the link's text, away from its edges: a fragment at position 20 with length
      // 9 gives 24.
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      HtmlBrowser(Html(*s).view)->setTextCursor(cursor);
      HtmlBrowser(Html(*s).view)->ensureCursorVisible();
      // The scrolling took place inside the browser, so the viewer's own window is marked invalid
      // to be painted at the new position.
      InvalidateRect(viewer, nullptr, false);
      // cursorRect is relative to the browser's view and so depends on the scroll position: it is
      // read only after ensureCursorVisible. Adding the client origin turns it into a screen point
      // for the tap.
      const QRect at = HtmlBrowser(Html(*s).view)->cursorRect(cursor);
      const Point origin = ClientOrigin(Lookup(viewer));
      Tap(origin.x + at.center().x(), origin.y + at.center().y());
      return true;
    }
  return false;
}

// Tabs, spinners, edit fields and lists.

bool TestTapTab(WindowHandle tabControl, int index)
{
  const ControlState *s = StateOfKind(tabControl, Kind::Tab);
  if (!s || index < 0 || index >= Tabs(*s).tabCount)
    return false;
  const Rect tab = device::TabRect(Lookup(tabControl), *s, index);
  // right and bottom are exclusive, so the last pixel inside is one less: a tab from 0 to 61 is
  // tapped at x = 30.
  Tap((tab.left + tab.right - 1) / 2, (tab.top + tab.bottom - 1) / 2);
  return true;
}

bool TestTapSpinner(WindowHandle spinner, bool up)
{
  int x, y;
  if (!SpinnerPoint(spinner, up, x, y))
    return false;
  Tap(x, y);
  return true;
}

bool TestHoldSpinner(WindowHandle spinner, bool up, int ms)
{
  int x, y;
  if (!SpinnerPoint(spinner, up, x, y))
    return false;
  StylusInput(Stylus::Down, x, y);
  QElapsedTimer clock;
  clock.start();
  // With ms of 0 or less the loop is skipped and the hold becomes a plain tap. Otherwise it keeps
  // pumping, as the spinner can only repeat while messages and timers run.
  while (clock.elapsed() < ms)
    if (!PumpStep())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  StylusInput(Stylus::Up, x, y);
  // Works off everything the hold and the lift queued, so the caller sees the spinner's final
  // state without pumping.
  while (PumpStep()) {
  }
  return true;
}

bool TestEditScroll(WindowHandle edit, int &scroll, int &cursor)
{
  const ControlState *s = StateOfKind(edit, Kind::Edit);
  if (!s)
    return false;
  scroll = Edit(*s).scroll;
  cursor = Edit(*s).cursor;
  return true;
}

int TestListItemCount(WindowHandle list)
{
  const ControlState *s = StateOfKind(list, Kind::ComboBox);
  // -1 tells a handle that is no drop-down list from an empty list, which gives 0.
  return s ? List(*s).itemCount : -1;
}

bool TestListItemText(WindowHandle list, int index, char *buffer, int size)
{
  const ControlState *s = StateOfKind(list, Kind::ComboBox);
  if (!s || index < 0 || index >= List(*s).itemCount || !buffer || size <= 0)
    return false;
  // strncpy writes no terminator when the text fills the size - 1 bytes, so the next line sets it
  // in every case.
  std::strncpy(buffer, List(*s).items[index], static_cast<size_t>(size) - 1);
  buffer[size - 1] = '\0';
  return true;
}

bool TestListIsOpen(WindowHandle list)
{
  const ControlState *s = StateOfKind(list, Kind::ComboBox);
  // The list counts as open for as long as its popup window is alive; no separate flag is read.
  return s && Alive(List(*s).popup);
}

bool TestTapListItem(WindowHandle list, int index)
{
  const ControlState *s = StateOfKind(list, Kind::ComboBox);
  if (!s || !Alive(List(*s).popup) || index < 0 || index >= List(*s).itemCount)
    return false;
  const ControlState *popup = StateOf(List(*s).popup);
  // Rows count from the first item in view: with the popup scrolled by 3, item 5 is in row 2.
  const int row = index - (popup ? Popup(*popup).scroll : 0);
  const Rect r = WindowOnScreen(List(*s).popup);
  // The middle of the row, past the popup's topmost pixel line: with top 100, item height 16 and
  // row 2, y is 100 + 1 + 32 + 8 = 141.
  const int y = r.top + 1 + row * device::ListItemHeight() + device::ListItemHeight() / 2;
  // An item scrolled out above (negative row) or below the popup is not tapped, and the result is
  // false although the item exists; nothing is scrolled to reach it.
  if (row < 0 || y >= r.bottom)
    return false;
  Tap((r.left + r.right) / 2, y);
  return true;
}
