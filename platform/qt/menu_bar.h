// The menu bar's drop-down as a desktop menu, and the bar's text widths
// (menu_bar.cpp).
#pragma once

#include "platform/device/state.h"

class QWidget;

namespace backend {

void OpenDropDown(QWidget *desktop, WindowHandle bar, const PlatformMenu &menu, int left);
// The width of a text in the bar's font, whole pixels up.
int BarTextWidth(const char *text);

} // namespace backend
