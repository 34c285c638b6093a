// What the gallery is opened with: the companion to show first, the pages, and the group that the collection map folds
// out when the gallery returns to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace QZ::Game {

struct HelperAppreciateViewParams {
    std::string Skey;
    std::shared_ptr<const std::vector<std::string>> SKeyList;
    int showIndex = 1;
};

}  // namespace QZ::Game
