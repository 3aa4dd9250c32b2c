// What the file choosers let the user do besides choosing: the open choosers
// nothing (no renaming, moving, deleting or dragging of files and folders);
// the save choosers one thing more, making a new folder.
#pragma once

class QFileDialog;

namespace backend {

// Call before the dialog is shown (its views exist once its mode is set).
void LimitToChoosing(QFileDialog &dialog, bool save);

} // namespace backend
