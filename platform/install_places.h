// Where the program looks for its help document and for the installed
// examples (install_places.cpp): the places in the order they are tried,
// from the program's own folder.
#pragma once

#include <string>
#include <vector>

// $KOVRA_HELP, beside the program, the installed data folder, the source
// tree ($KOVRA_SOURCE_DIR, then the one it was built from).
std::vector<std::string> HelpDocumentPlaces(const std::string &programDir);
// $KOVRA_EXAMPLES, beside the program, the installed data folder, the source
// tree.
std::vector<std::string> ExamplesFolderPlaces(const std::string &programDir);
