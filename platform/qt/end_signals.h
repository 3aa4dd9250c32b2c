// SIGTERM, SIGINT and SIGHUP close the program as the desktop's close button
// does (end_signals.cpp).
#pragma once

namespace backend {

void CloseOnEndSignals();
void StopCloseOnEndSignals();

} // namespace backend
