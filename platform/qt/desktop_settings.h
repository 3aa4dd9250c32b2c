// Values the desktop window keeps from run to run, in a registry key of its
// own (desktop_settings.cpp; REG_* types; size in: room, out: stored size).
#pragma once

#include <cstdint>

#include <QString>

namespace backend {

bool ReadDesktopValue(const char *name, uint32_t type, void *data, uint32_t &size);
void WriteDesktopValue(const char *name, uint32_t type, const void *data, uint32_t size);
bool ReadDesktopText(const char *name, QString &text);
void WriteDesktopText(const char *name, const QString &text);

} // namespace backend
