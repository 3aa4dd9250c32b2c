// The colour chooser (ChooseColor of platform/dialog.h): a dialog with the
// grid of basic colours (control 720); OK in the navigation bar confirms,
// Escape (or any other ending) keeps the colour.
#pragma once

#include <cstdint>

#include "platform/dialog.h"
#include "platform/messages.h"

namespace device {

// The grid's id in the templates, and its messages.
constexpr int GridId = 720;
constexpr uint32_t CGM_SETCOLOR = WM_USER + 200; // wParam the colour; selects it if it is in the grid
constexpr uint32_t CGM_GETCOLOR = WM_USER + 201; // the selected colour, or -1
constexpr uint32_t CGN_SELECT = 0x0400;           // WM_COMMAND code: a colour was tapped

// The chooser that runs now (one at a time: it is modal).
struct ChooserRun {
  CHOOSECOLOR *choose;
  uint32_t colour;
};

bool ChooseColor(CHOOSECOLOR &choose);

} // namespace device
