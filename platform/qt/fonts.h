// The screen's font (fonts.cpp): the handheld's narrow sans-serif face, or
// the nearest the desktop has. The default face of CreateFont, the status
// line's, the menu bar's and the navigation bar's.
#pragma once

#include <QFont>

namespace backend {

QFont ScreenFont(int pixelSize, bool bold);

} // namespace backend
