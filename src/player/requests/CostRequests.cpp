// The requests that pay or test a cost which only the server knows.
#include "player/MyUserData.h"
#include "player/requests/UserRequest.h"
#include "protocol/Costs.h"

namespace QZ::Game {
namespace {

template <class Call>
Routine SendCost(Call call, Handler<bool> action) {
    if (call.Sys->empty()) co_return action(false);
    co_await Send(call, {.OnSuccess = [&] { action(true); }, .OnFailure = [&] { action(false); }});
}

}  // namespace

Routine MyUserData::OnComCost(std::string sys, Handler<bool> action) {
    return SendCost(Calls::OnComCost{.Sys = sys}, action);
}

Routine MyUserData::OnJudgeCostItemEnough(std::string sys, Handler<bool> action) {
    return SendCost(Calls::OnJudgeCostItemEnough{.Sys = sys}, action);
}

}  // namespace QZ::Game
