/*
 * Packs file paths into one request string and unpacks it again, and turns display and window
 * details into a name made of plain characters. RaiseRequestOf and ReadRaiseRequest share the
 * prefix and the NUL after each path, so they must change together. No function here keeps state.
 */
#include "platform/second_start.h"

#include <cstdio>

namespace {

constexpr char RaiseRequestText[] = "raise\n";

void AppendSafe(std::string &name, const std::string &raw)
{
  // Only characters that every file system takes; the rest become their codes.
  for (char c : raw) {
    // '_' is escaped too, as "_5f", so it only ever starts a code.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      name += c;
    } else {
      char code[4];
      // The cast stops a negative char from widening: byte 0xC3 gives "_c3", which with its
      // terminator fills code exactly.
      std::snprintf(code, sizeof code, "_%02x", static_cast<unsigned char>(c));
      name += code;
    }
  }
}

} // namespace

std::string RaiseRequestOf(const std::vector<std::string> &files)
{
  std::string request = RaiseRequestText;
  for (const std::string &path : files)
    request.append(path).push_back('\0');
  return request;
}

bool ReadRaiseRequest(const std::string &request, std::vector<std::string> &files)
{
  const std::string raise = RaiseRequestText;
  if (request.compare(0, raise.size(), raise) != 0)
    return false;
  // A request without the prefix leaves files untouched.
  files.clear();
  size_t start = raise.size();
  // Empty paths are skipped, and text after the last NUL is dropped.
  for (size_t end; (end = request.find('\0', start)) != std::string::npos; start = end + 1)
    if (end > start)
      files.emplace_back(request, start, end - start);
  return true;
}

std::string DisplayNameOf(const std::string &platform, const char *x11Display, const char *waylandDisplay)
{
  if (platform == "xcb") {
    std::string display = x11Display ? x11Display : "";
    const size_t colon = display.rfind(':');
    const size_t dot = display.rfind('.');
    // Cuts the screen number, ":0.1" to ":0", but spares dots in a host name before the colon.
    if (colon != std::string::npos && dot != std::string::npos && dot > colon)
      display.resize(dot);
    return "x11" + display;
  }
  if (platform.compare(0, 7, "wayland") == 0) {
    const std::string socket = waylandDisplay ? waylandDisplay : "";
    return "wayland-" + (socket.empty() ? std::string("wayland-0") : socket);
  }
  return platform;
}

std::string SocketNameEnd(const char *className, const char *title, const std::string &display,
                          const char *instance)
{
  std::string name;
  AppendSafe(name, std::string(className ? className : "") + '-' + std::string(title ? title : "") + '-' + display);
  // A null instance adds nothing; an empty one still adds the dash.
  if (instance)
    AppendSafe(name += '-', std::string(instance));
  return name;
}
