// The queue of open requests, and the files a second start hands over.
#include "platform/open_requests.h"

#include <deque>
#include <filesystem>
#include <system_error>

#include "platform/qt/host_state.h"
#include "platform/qt/open_requests.h"
#include "platform/window.h"

namespace {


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
  HostState().openRequests.push_back(std::move(request));
  if (HostState().openReceiver)
    PostMessage(HostState().openReceiver, WM_OPEN_FILES, 0, 0);
}

void ReceiveOpenRequests(WindowHandle window)
{
  HostState().openReceiver = window;
  if (HostState().openReceiver && !HostState().openRequests.empty())
    PostMessage(HostState().openReceiver, WM_OPEN_FILES, 0, 0);
}

bool OpenRequestWaiting() { return !HostState().openRequests.empty(); }

bool TakeOpenRequest(OpenRequest &request)
{
  if (HostState().openRequests.empty())
    return false;
  request = std::move(HostState().openRequests.front());
  HostState().openRequests.pop_front();
  return true;
}

void HandFilesToRunningCopy(const std::vector<std::string> &paths) { HostState().forRunningCopy = AbsolutePaths(paths); }

void ClearOpenRequests()
{
  HostState().openRequests.clear();
  HostState().openReceiver = nullptr;
  HostState().forRunningCopy.clear();
}

namespace backend {

const std::vector<std::string> &FilesForRunningCopy() { return HostState().forRunningCopy; }

} // namespace backend
