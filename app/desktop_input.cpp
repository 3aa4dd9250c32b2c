/*
 * Translates window messages into the desktop's moves, Julia and clipboard commands, and tells the
 * caller whether the message is used up. Keys take two steps: WM_CREATE registers the table of key
 * combinations, and a registered key then arrives as WM_COMMAND with its command number.
 */
#include "app/desktop_input.h"

#include "app/desktop_commands.h"
#include "app/desktop_moves.h"
#include "app/julia_at_point.h"
#include "app/location_clipboard.h"
#include "platform/desktop_messages.h"
#include "platform/key_commands.h"
#include "platform/menu_bar.h"

namespace {

const KeyCommand keyCommands[] = {
    {MOD_SHIFT, VK_LEFT, IDM_PAN_LEFT},   {MOD_SHIFT, VK_RIGHT, IDM_PAN_RIGHT},
    {MOD_SHIFT, VK_UP, IDM_PAN_UP},       {MOD_SHIFT, VK_DOWN, IDM_PAN_DOWN},
    {0, 'J', IDM_JULIA_AT_SQUARE},        {MOD_CONTROL, 'C', IDM_COPY_LOCATION},
    {MOD_CONTROL, 'V', IDM_PASTE_LOCATION},
};

// An unknown number returns false, so the commands of the bars reach the window's own handling.
bool HandleCommand(ProgramContext &program, uint16_t command)
{
  switch (command) {
  case IDM_PAN_LEFT: PanByQuarter(program, -1, 0); return true;
  case IDM_PAN_RIGHT: PanByQuarter(program, 1, 0); return true;
  case IDM_PAN_UP: PanByQuarter(program, 0, -1); return true;
  case IDM_PAN_DOWN: PanByQuarter(program, 0, 1); return true;
  case IDM_JULIA_AT_SQUARE: JuliaAtSquare(program); return true;
  case IDM_COPY_LOCATION: CopyLocation(program); return true;
  case IDM_PASTE_LOCATION: PasteLocation(program); return true;
  default: return false;
  }
}

} // namespace

bool HandleDesktopInput(ProgramContext &program, WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  const int x = LParamX(lParam), y = LParamY(lParam);
  switch (message) {
  case WM_CREATE:
    SetKeyCommands(window, keyCommands, static_cast<int>(sizeof keyCommands / sizeof keyCommands[0]));
    return false;
  case WM_COMMAND:
    return HandleCommand(program, LowWord(wParam));
  case WM_MOUSEWHEEL:
    WheelZoom(program, x, y, WheelNotches(wParam));
    return true;
  case WM_RBUTTONDOWN:
  // The middle and right buttons share one drag state, so either button's release ends the drag.
  case WM_MBUTTONDOWN:
    StartPanDrag(program, x, y);
    return true;
  case WM_RBUTTONUP:
  case WM_MBUTTONUP:
    EndPanDrag(program, x, y);
    return true;
  case WM_MOUSEMOVE:
    // Without one of the pan buttons the move belongs to the window. With one held it is taken
    // even if no pan is active, in which case MovePanDrag does nothing.
    if (!(wParam & (MK_RBUTTON | MK_MBUTTON)))
      return false;
    MovePanDrag(program, x, y);
    return true;
  case WM_LBUTTONDOWN:
    // A plain click is left to the window; only Ctrl makes it a Julia gesture.
    if (!(wParam & MK_CONTROL))
      return false;
    JuliaAtPoint(program, x, y);
    return true;
  case WM_LBUTTONUP:
    return (wParam & MK_CONTROL) != 0; // the end of a Ctrl+click
  default:
    return false;
  }
}
