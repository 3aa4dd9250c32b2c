// The test side of the dialogs: reading controls back and holding the
// stylus on them.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <cstring>

#include "platform/qt/dialog_internal.h"
#include "platform/qt/dialog_test_driver.h"

using namespace backend;
using namespace dialogs;

// Lets a test read combo box lists and provoke a tooltip without a user. The hold presses the
// stylus at the control's centre, pumps events until the tip appears or three seconds pass, copies
// the text while the stylus is still down, then lifts it and drains what is pending. The list
// readers go from handle to state and answer only for a combo box.
bool TestHoldForToolTip(WindowHandle dialog, int id, char *buffer, int size)
{
  WindowHandle control = GetDlgItem(dialog, id);
  if (!control || !buffer || size <= 0)
    return false;
  buffer[0] = '\0';
  const Rect r = WindowOnScreen(Lookup(control));
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  StylusInput(Stylus::Down, x, y);
  QElapsedTimer clock;
  clock.start();
  bool shown = false;
  while (!(shown = ToolTipShownFor(Lookup(control))) && clock.elapsed() < 3000)
    if (!PumpStep())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (shown)
    ShownToolTipText(buffer, size);
  StylusInput(Stylus::Up, x, y);
  while (PumpStep()) {
  }
  return shown;
}

int TestListItemCount(WindowHandle list)
{
  const ControlState *s = StateOf(Lookup(list));
  // -1 tells a handle that is no combo box from an empty list, which gives 0.
  return s && s->kind == Kind::ComboBox ? s->itemCount : -1;
}

bool TestListItemText(WindowHandle list, int index, char *buffer, int size)
{
  const ControlState *s = StateOf(Lookup(list));
  if (!s || s->kind != Kind::ComboBox || index < 0 || index >= s->itemCount || !buffer || size <= 0)
    return false;
  std::strncpy(buffer, s->items[index], static_cast<size_t>(size) - 1);
  // strncpy leaves a text that fills the buffer without a terminator.
  buffer[size - 1] = '\0';
  return true;
}

bool TestListIsOpen(WindowHandle list)
{
  const ControlState *s = StateOf(Lookup(list));
  return s && s->kind == Kind::ComboBox && Alive(s->popup);
}
