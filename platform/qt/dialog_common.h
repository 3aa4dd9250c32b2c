// The controls as the dialogs of the device use them (dialog_common.cpp).
#pragma once

#include "platform/dialog.h"

namespace backend {

// Gives the device the controls' classes and what a dialog's end and a tap
// beside an open list need of them.
void InstallControls();
// The dialog font's base units on this desktop.
DialogBaseUnits DialogFontUnits();

} // namespace backend
