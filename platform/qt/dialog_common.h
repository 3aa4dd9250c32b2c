// The dialog font on this desktop, and the controls given to the device
// (dialog_common.cpp).
#pragma once

#include <QFont>

#include "platform/dialog.h"

namespace backend {

// The dialog font ("System" 8 of the handheld), bold or not.
QFont DialogFont();
QFont DialogBoldFont();
// Gives the device its controls.
void InstallControls();
// The dialog font's base units on this desktop.
DialogBaseUnits DialogFontUnits();

} // namespace backend
