// The requests that pay or test a cost which only the server knows.
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"

namespace QZ::Game {
namespace {

Routine SendCost(std::string function, std::string sys, Handler<bool> action) {
    if (sys.empty()) co_return action(false);
    co_await Send({.Function = function,
                   .Args = {{"Sys", sys}},
                   .OnSuccess = [&] { action(true); },
                   .OnFailure = [&] { action(false); }});
}

}  // namespace

Routine MyUserData::OnComCost(std::string sys, Handler<bool> action) { return SendCost("OnComCost", sys, action); }

Routine MyUserData::OnJudgeCostItemEnough(std::string sys, Handler<bool> action) {
    return SendCost("OnJudgeCostItemEnough", sys, action);
}

}  // namespace QZ::Game
