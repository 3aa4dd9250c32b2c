/*
 * Runs a modal colour dialog around a ChooserRun that lives on ChooseColor's stack and is reached
 * by the dialog procedure through the device's colorChooser pointer. A tap in the grid copies its
 * colour into the run, and only an IDOK ending writes it back to the caller's structure. The same
 * pointer bars a second chooser while one runs.
 */
#include "platform/device/color_chooser.h"

#include "platform/device/dialogs.h"
#include "platform/device/windows.h"
#include "platform/typed_messages.h"

const uint32_t basicColors[BasicColorCount] = {
  0x008C8CFF, 0x008CC6FF, 0x008CFFFF, 0x008CFF8C, 0x00FFFF8C, 0x00FFC68C, 0x00FF8CC6, 0x00FF8CFF,
  0x000000FF, 0x000080FF, 0x0000FFFF, 0x0000FF00, 0x00FFFF00, 0x00FF8000, 0x00FF0080, 0x00FF00FF,
  0x000000BF, 0x000060BF, 0x0000BFBF, 0x0000BF00, 0x00BFBF00, 0x00BF6000, 0x00BF0060, 0x00BF00BF,
  0x00000080, 0x00004080, 0x00008080, 0x00008000, 0x00808000, 0x00804000, 0x00800040, 0x00800080,
  0x0000004C, 0x0000264C, 0x00004C4C, 0x00004C00, 0x004C4C00, 0x004C2600, 0x004C0026, 0x004C004C,
  0x00000000, 0x00242424, 0x00494949, 0x006D6D6D, 0x00929292, 0x00B6B6B6, 0x00DBDBDB, 0x00FFFFFF,
};

namespace device {

namespace {

intptr_t ChooserProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  ChooserRun *run = TheDevice().colorChooser;
  if (!run)
    return 0;
  CHOOSECOLOR &choose = *run->choose;
  const bool hooked = (choose.Flags & CC_ENABLEHOOK) && choose.lpfnHook;
  if (message == WM_INITDIALOG) {
    device::ShowDoneButton(dialog, true);
    // The grid gets its colour before the hook is called, so the hook finds the dialog set up and
    // can still change it; its answer then replaces the 1.
    device::SendDlgItemMessage(dialog, GridId, CGM_SETCOLOR, run->colour, 0);
    if (hooked)
      return choose.lpfnHook(dialog, message, wParam, reinterpret_cast<intptr_t>(&choose));
    return 1;
  }
  if (hooked) {
    const intptr_t answer = choose.lpfnHook(dialog, message, wParam, lParam);
    if (answer)
      return answer;
  }
  if (message != WM_COMMAND)
    return 0;
  switch (CommandOf(wParam).id) {
  case IDOK:
    device::EndDialog(dialog, IDOK);
    return 1;
  case IDCANCEL:
    device::EndDialog(dialog, IDCANCEL);
    return 1;
  case GridId:
    if (CommandOf(wParam).notification == CGN_SELECT) {
      const intptr_t colour = device::SendDlgItemMessage(dialog, GridId, CGM_GETCOLOR, 0, 0);
      // An answer of -1 means no selection and must not be cast to a colour, so the run keeps the
      // one it had.
      if (colour >= 0)
        run->colour = static_cast<uint32_t>(colour);
    }
    return 1;
  default:
    return 0;
  }
}

const DialogItemTemplate plainChooserItems[] = {
  {-1, WC_STATIC, "Basic colors:", 9, 28, 71, 8, SS_LEFT, false},
  {GridId, WC_COLORGRID, nullptr, 9, 45, 124, 93, WS_TABSTOP, false},
};
const DialogTemplate plainChooser = {0, "Color", 140, 154, "System", 8, plainChooserItems, 2};

} // namespace

bool ChooseColor(CHOOSECOLOR &choose)
{
  if (TheDevice().colorChooser)
    return false;
  // The mask drops the top byte: 0x12345678 starts as 0x00345678. Without CC_RGBINIT the start is
  // 0.
  ChooserRun run{&choose, (choose.Flags & CC_RGBINIT) ? choose.rgbResult & 0x00FFFFFF : 0};
  TheDevice().colorChooser = &run;
  const DialogTemplate &chooser =
    (choose.Flags & CC_ENABLETEMPLATE) && choose.lpTemplate ? *choose.lpTemplate : plainChooser;
  const intptr_t result =
      device::DialogBox(chooser, choose.hwndOwner, ChooserProc, reinterpret_cast<intptr_t>(&choose));
  // The run ends with this function, so the pointer is cleared before any return, whatever the
  // result.
  TheDevice().colorChooser = nullptr;
  if (result != IDOK)
    return false;
  choose.rgbResult = run.colour;
  return true;
}

} // namespace device
