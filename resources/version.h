// The program's version as the About box, kovra --version, kovra-render
// --version and the pictures kovra-render writes name it.
#pragma once

#define KOVRA_VERSION "2003a"
