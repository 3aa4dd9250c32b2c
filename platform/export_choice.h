// The export dialog's fields as the export's choice (export_choice.cpp).
#pragma once

#include <string>

#include "platform/export_dialog.h"

// The entries are the lists' rows: anti-aliasing off, 2, 3, 4 samples; the
// palette's bands or smooth; true colour or the screen's 5-6-5 look. Smooth
// colours are true colours. False when the path (UTF-8) does not fit.
bool ExportChoiceOf(int side, int antialiasEntry, int colouringEntry, int coloursEntry, const std::string &path,
                    ExportChoice &choice);
