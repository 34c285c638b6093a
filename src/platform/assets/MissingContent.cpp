/*
 * Gathers missing names in the order they were first noted; taking them empties the list, so a
 * name can be noted again.
 */
#include "platform/assets/MissingContent.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

std::vector<std::string> gMissing;

}  // namespace

void NoteMissingContent(std::string name) {
    if (std::ranges::find(gMissing, name) == gMissing.end()) gMissing.push_back(std::move(name));
}

std::vector<std::string> TakeMissingContent() { return std::exchange(gMissing, {}); }

}  // namespace platform
