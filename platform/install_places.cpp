/*
 * Builds ordered lists of candidate paths, the environment's choice first and the source tree
 * last, without checking that they exist.
 */
#include "platform/install_places.h"

#include <cstdlib>

#ifndef KOVRA_HELP_FROM_PROGRAM
// Joined to its neighbours as a string literal, so a value given by the build must be one too.
// With programDir /usr/bin the default gives /usr/bin/../share/kovra/kovra.htm.
#define KOVRA_HELP_FROM_PROGRAM "../share/kovra"
#endif

std::vector<std::string> HelpDocumentPlaces(const std::string &programDir)
{
  std::vector<std::string> candidates;
  if (const char *given = std::getenv("KOVRA_HELP"))
    candidates.push_back(given);
  candidates.push_back(programDir + "/kovra.htm");
  // Installed: the data folder as seen from the program's folder.
  candidates.push_back(programDir + "/" KOVRA_HELP_FROM_PROGRAM "/kovra.htm");
  if (const char *source = std::getenv("KOVRA_SOURCE_DIR"))
    candidates.push_back(std::string(source) + "/resources/kovra.htm");
#ifdef KOVRA_SOURCE_TREE
  candidates.push_back(KOVRA_SOURCE_TREE "/resources/kovra.htm");
#endif
  return candidates;
}

std::vector<std::string> ExamplesFolderPlaces(const std::string &programDir)
{
  std::vector<std::string> candidates;
  if (const char *given = std::getenv("KOVRA_EXAMPLES"))
    candidates.push_back(given);
  candidates.push_back(programDir + "/examples");
  // Spelled out here, so a build that sets KOVRA_HELP_FROM_PROGRAM moves the help document's place
  // but not this one.
  candidates.push_back(programDir + "/../share/kovra/examples");
  if (const char *source = std::getenv("KOVRA_SOURCE_DIR"))
    candidates.push_back(std::string(source) + "/examples");
#ifdef KOVRA_SOURCE_TREE
  candidates.push_back(KOVRA_SOURCE_TREE "/examples");
#endif
  return candidates;
}
