// What the single instance's two copies say to each other over their local
// socket (second_start.cpp), and the socket's name. A request is "raise\n"
// followed by the absolute paths of the files, each ended by a NUL byte; it
// is read whole once the second start has closed its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A request larger than this is no second start of the program.
constexpr int64_t MaxRequestSize = 1 << 20;

std::string RaiseRequestOf(const std::vector<std::string> &files);
// The files of a request (empty ones left out); false if it is none.
bool ReadRaiseRequest(const std::string &request, std::vector<std::string> &files);

// The display the desktop connection of this copy goes to, from the
// platform's name and the values of DISPLAY and WAYLAND_DISPLAY (null when
// not set): the X display without its screen number, the Wayland socket, or
// the platform's name (an offscreen copy meets only other offscreen copies).
std::string DisplayNameOf(const std::string &platform, const char *x11Display, const char *waylandDisplay);
// The socket's name past its folder: the class, the title and the display,
// and the instance (KOVRA_INSTANCE, null when not set), in characters that
// every file system takes.
std::string SocketNameEnd(const char *className, const char *title, const std::string &display,
                          const char *instance);
