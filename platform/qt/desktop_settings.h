// Texts the desktop window keeps from run to run, in its registry key
// (desktop_settings.cpp, over platform/desktop_values.h).
#pragma once

#include <QString>

namespace backend {

bool ReadDesktopText(const char *name, QString &text);
void WriteDesktopText(const char *name, const QString &text);

} // namespace backend
