// The desktop's file chooser (file_dialog.cpp), and the folder of the
// installed examples (empty if there is none).
#pragma once

#include <QString>

#include "platform/file_chooser.h"

namespace backend {

bool ShowDesktopFileChooser(FileChooser &chooser, bool save);
QString ExamplesFolder();

} // namespace backend
