// The pictures, templates and sounds that were asked for in vain. The game goes on without them, but a journey fails.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Main thread only.
void NoteMissingContent(std::string name);
// What has been noted since the last call, each name once.
std::vector<std::string> TakeMissingContent();

}  // namespace platform
