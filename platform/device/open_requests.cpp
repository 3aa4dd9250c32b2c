// The queue of open requests, and the files a second start hands over.
#include "platform/open_requests.h"

#include <deque>
#include <filesystem>
#include <system_error>

#include "platform/device/open_requests.h"
#include "platform/window.h"

namespace {

// The requests waiting for the main window, and the files a second start
// hands to the running copy. A record of its own, not the device's: the
// command line's files are handed over while the platform starts.
struct OpenRequests {
  std::deque<OpenRequest> waiting;
  WindowHandle receiver = nullptr;
  std::vector<std::string> forRunningCopy;
};
OpenRequests requests;

std::string Absolute(const std::string &path)
{
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

std::vector<std::string> AbsolutePaths(const std::vector<std::string> &paths)
{
  std::vector<std::string> result;
  result.reserve(paths.size());
  for (const std::string &path : paths)
    if (!path.empty())
      result.push_back(Absolute(path));
  return result;
}

} // namespace

void RequestOpenFiles(const std::vector<std::string> &paths)
{
  OpenRequest request{AbsolutePaths(paths)};
  if (request.paths.empty())
    return;
  requests.waiting.push_back(std::move(request));
  if (requests.receiver)
    PostMessage(requests.receiver, WM_OPEN_FILES, 0, 0);
}

void ReceiveOpenRequests(WindowHandle window)
{
  requests.receiver = window;
  if (requests.receiver && !requests.waiting.empty())
    PostMessage(requests.receiver, WM_OPEN_FILES, 0, 0);
}

bool OpenRequestWaiting() { return !requests.waiting.empty(); }

bool TakeOpenRequest(OpenRequest &request)
{
  if (requests.waiting.empty())
    return false;
  request = std::move(requests.waiting.front());
  requests.waiting.pop_front();
  return true;
}

void HandFilesToRunningCopy(const std::vector<std::string> &paths) { requests.forRunningCopy = AbsolutePaths(paths); }

void ClearOpenRequests()
{
  requests.waiting.clear();
  requests.receiver = nullptr;
  requests.forRunningCopy.clear();
}

namespace device {

const std::vector<std::string> &FilesForRunningCopy() { return requests.forRunningCopy; }

} // namespace device
