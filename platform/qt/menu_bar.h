// The menu bar as the desktop shows it (menu_bar.cpp): the bar in front
// drawn over the device screen, its drop-down as a desktop menu.
#pragma once

#include "platform/device/state.h"

class QPainter;
class QWidget;

namespace backend {

void DrawMenuBar(QPainter &painter, const device::MenuBar &bar);
void OpenDropDown(QWidget *desktop, WindowHandle bar, const PlatformMenu &menu, int left);
// The width of a text in the bar's font, whole pixels up.
int BarTextWidth(const char *text);

} // namespace backend
