/*
 * Carries a view to and from the clipboard as one line of text. Copying only reads the current
 * view; pasting parses and checks the text first and then takes the same path as any other new
 * view.
 */
#include "app/location_clipboard.h"

#include "app/desktop_moves.h"
#include "app/hosts.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "platform/clipboard.h"
#include "store/location_text.h"
#include "store/view_history.h"

void CopyLocation(ProgramContext &program)
{
  if (!CanMoveView(program))
    return;
  char line[LocationTextSize];
  // The message appears only if both the formatting and the clipboard call succeed.
  if (FormatLocationText(program.currentView, line, sizeof line) && SetClipboardText(line))
    SetStatusLineText(program, "Location copied.");
}

void PasteLocation(ProgramContext &program)
{
  if (TaskRunning(program))
    return;
  // Room for a line with generous blanks; a longer text is no location.
  char text[4 * LocationTextSize];
  if (!GetClipboardText(text, sizeof text)) {
    ShowErrorBox(program, "The clipboard holds no text to open as a location.");
    return;
  }
  // Parsed into a copy, so a bad line leaves the current view untouched.
  FractalView pasted = program.currentView;
  char why[200];
  if (!ParseLocationText(text, pasted, why, sizeof why)) {
    ShowErrorBox(program, why);
    return;
  }
  const FractalView before = program.currentView;
  program.currentView = pasted;
  // No preview is passed, so the old picture is not remapped before the calculation starts.
  StartNewView(program, before, nullptr);
}
