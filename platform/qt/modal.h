// The modal services (modal.cpp): message boxes, file choosers, help and
// the beep, installed while the platform runs.
#pragma once

namespace backend {

void InstallModalHandlers();
void RemoveModalHandlers();

} // namespace backend
