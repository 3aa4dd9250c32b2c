// The files a second start hands to the running copy (open_requests.cpp).
#pragma once

#include <string>
#include <vector>

namespace device {

const std::vector<std::string> &FilesForRunningCopy();

} // namespace device
