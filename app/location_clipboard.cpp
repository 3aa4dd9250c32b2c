#include "app/location_clipboard.h"

#include "app/desktop_moves.h"
#include "app/hosts.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "platform/clipboard.h"
#include "store/location_text.h"
#include "store/view_history.h"

void CopyLocation()
{
  if (!CanMoveView())
    return;
  char line[LocationTextSize];
  if (FormatLocationText(currentView, line, sizeof line) && SetClipboardText(line))
    SetStatusLineText("Location copied.");
}

void PasteLocation()
{
  if (TaskRunning())
    return;
  // Room for a line with generous blanks; a longer text is no location.
  char text[4 * LocationTextSize];
  if (!GetClipboardText(text, sizeof text)) {
    ShowErrorBox("The clipboard holds no text to open as a location.");
    return;
  }
  FractalView pasted = currentView;
  char why[200];
  if (!ParseLocationText(text, pasted, why, sizeof why)) {
    ShowErrorBox(why);
    return;
  }
  const FractalView before = currentView;
  currentView = pasted;
  StartNewView(before, nullptr);
}
