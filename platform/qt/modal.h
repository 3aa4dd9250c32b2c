// The desktop's side of the modal services (modal.cpp).
#pragma once

#include <cstdint>

#include "platform/window_handle.h"

namespace backend {

int ShowDesktopMessageBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags);
// The help document's URL at the anchor; false if it does not fit.
bool HelpDocumentUrl(const char *anchor, char *url, int size);
void Beep();

} // namespace backend
