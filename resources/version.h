// The program's versions. KOVRA_VERSION is the project's release, set once in
// the build (the top-level CMakeLists.txt): kovra --version, kovra-render
// --version and the pictures kovra-render writes name it, as do the package,
// the manual pages and the AppStream file. The About box keeps the version
// text of the handheld program it shows, KOVRA_ABOUT_VERSION.
#pragma once

#ifndef KOVRA_PROJECT_VERSION
#error "KOVRA_PROJECT_VERSION is set by the build"
#endif
#define KOVRA_VERSION KOVRA_PROJECT_VERSION
#define KOVRA_ABOUT_VERSION "2003a"
