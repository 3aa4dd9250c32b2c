// The anchors of the help document, one per screen.
#pragma once

constexpr const char *HelpMain = "main";
constexpr const char *HelpNewFractal = "new";
constexpr const char *HelpZoomColor = "zs_color";
constexpr const char *HelpInformation = "info";
constexpr const char *HelpAbout = "about";
// The Options pages have one each: OptionsHelpAnchor (options_values.h).
