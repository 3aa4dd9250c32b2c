// Whether the program can reach a desktop session (desktop_session.cpp).
#pragma once

// Without a desktop session the toolkit would end the process with its own
// abort message; say what is missing instead. A platform given by name
// (QT_QPA_PLATFORM or -platform, such as offscreen) is the user's choice.
bool DesktopSessionReachable(int argc, char **argv);
