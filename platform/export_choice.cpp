/*
 * Maps the dialog's list rows to an ExportChoice, leaving choice untouched when the path is
 * refused.
 */
#include "platform/export_choice.h"

#include <cstring>

bool ExportChoiceOf(int side, int antialiasEntry, int colouringEntry, int coloursEntry, const std::string &path,
                    ExportChoice &choice)
{
  if (path.size() + 1 > static_cast<size_t>(MaxPath))
    return false;
  choice = ExportChoice{};
  choice.side = side;
  // Row 0 gives 1 sample, row 3 gives 4.
  choice.antialias = antialiasEntry + 1;
  choice.smooth = colouringEntry == 1;
  choice.trueColor = choice.smooth || coloursEntry == 0;
  std::memcpy(choice.path, path.c_str(), path.size() + 1);
  return true;
}
