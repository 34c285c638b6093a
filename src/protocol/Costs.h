// The calls that pay or test a cost which only the server knows, by its system key. Neither has errors of its own.
#pragma once

#include <string>

#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

struct OnComCost : PlayerCall<"OnComCost"> {
    Key<std::string, "Sys"> Sys;
};

// Pays nothing: whether the cost could be paid.
struct OnJudgeCostItemEnough : PlayerCall<"OnJudgeCostItemEnough"> {
    Key<std::string, "Sys"> Sys;
};

}  // namespace QZ::Game::Calls
