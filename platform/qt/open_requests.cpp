// The queue of open requests, and the files a second start hands over.
#include "platform/open_requests.h"

#include <deque>
#include <filesystem>
#include <system_error>

#include "platform/qt/backend.h"
#include "platform/window.h"

namespace {

std::deque<OpenRequest> waiting;
WindowHandle receiver = nullptr;
std::vector<std::string> forRunningCopy;

// Resolved against this process's current folder and tidied as text, without following links:
// ../a.txt in /home/x/y becomes /home/x/a.txt. If resolving fails, the path stays as given.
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
  waiting.push_back(std::move(request));
  // The message carries no paths; they are fetched with TakeOpenRequest. Without a receiver the
  // request stays queued until ReceiveOpenRequests names one.
  if (receiver)
    PostMessage(receiver, WM_OPEN_FILES, 0, 0);
}

void ReceiveOpenRequests(WindowHandle window)
{
  receiver = window;
  // One message covers everything queued before, so the receiver has to take requests until none
  // is left.
  if (receiver && !waiting.empty())
    PostMessage(receiver, WM_OPEN_FILES, 0, 0);
}

bool OpenRequestWaiting() { return !waiting.empty(); }

bool TakeOpenRequest(OpenRequest &request)
{
  if (waiting.empty())
    return false;
  request = std::move(waiting.front());
  waiting.pop_front();
  return true;
}

// Replaces any earlier list. The paths are made absolute here because the running copy may have
// another current folder.
void HandFilesToRunningCopy(const std::vector<std::string> &paths) { forRunningCopy = AbsolutePaths(paths); }

void ClearOpenRequests()
{
  waiting.clear();
  receiver = nullptr;
  forRunningCopy.clear();
}

namespace backend {

const std::vector<std::string> &FilesForRunningCopy() { return forRunningCopy; }

} // namespace backend
