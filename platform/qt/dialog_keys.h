// The desktop keys a dialog takes (dialog_keys.cpp).
#pragma once

namespace backend {

// Watches the application's key presses on the desktop window once for
// each application; the dialog in front gets the keys it takes.
void InstallDialogKeys();

} // namespace backend
