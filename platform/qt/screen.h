// The desktop window that shows the device screen (screen.cpp).
#pragma once

#include <QImage>

class QWidget;

namespace backend {

// Shows the rows of the device screen again: the desktop window's updates
// are gathered, the first at once, the others at most one a refresh (rows
// come far faster than a screen refreshes during a calculation).
void ShowScreenRows(int first, int end);
// The screen as the user sees it: device screen, navigation bar, menu bar, blanking.
void ComposeScreen(QImage &out);
QWidget *DesktopWidget();
void CreateDesktopWindow();
void DestroyDesktopWindow();
void ShowDesktopWindow();
void MinimizeDesktopWindow();
void RaiseDesktopWindow();
// The desktop window's zoom: device pixels to desktop pixels.
int DesktopZoom();
// Shows the screen at another zoom (1..MaxZoom) and remembers it.
void SetDesktopZoom(int zoom);

} // namespace backend
