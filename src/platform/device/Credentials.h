// Secrets, kept in the desktop's key ring. Without one they last only for the run; they never reach a file of ours.
// Main thread only.
#pragma once

#include <string>

namespace platform::Credentials {

// Empty when there is none.
std::string Get(const std::string& key);
// An empty secret removes the entry.
void Set(const std::string& key, const std::string& secret);

}  // namespace platform::Credentials
