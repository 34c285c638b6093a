// The seven-day sign-in: the week as it stands, and the claim of today's reward, once.
#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "protocol/Rewards.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/SignInWeek.h"
#include "staticdata/items/ItemGroupStaticInfo.h"

namespace QZ::Server {
namespace {

using namespace Game;

// Both calls first pass the role's record and the server's time to SignInToday, and only then look
// at the week. The query returns that week as it stands. The claim goes on to check today's state,
// marks the day as taken, grants the reward and returns the changed week with what was given.
Message OnGet7DayInfo(Call& call, Player& player) {
    SignInToday(*player, player.UID(), call.Server.Now());
    return Ok(Calls::OnGet7DayInfo::Reply{.SevenDay = player->SevenDay});
}

// Today's reward is the first entry of the group "七日签到奖励_" and the day.
Message OnGiveToday7Day(Call& call, Player& player) {
    SignInToday(*player, player.UID(), call.Server.Now());
    UserSevenDays& week = player->SevenDay;
    const int day = week.GetCurDay(call.Server.Now());
    // Days count from 1 here but from 0 in Days: day 3 is Days[2]. Without the lower bound a day
    // of 0 would index before the start.
    Require(day >= 1 && week.GetDayState(day) == UserSevenDays::STATE_LOGIN, Calls::kInvalidData.ErrNo);
    const auto& entries =
        ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(fmt::format("七日签到奖励_{}", day))).ItemList;
    Require(!entries.empty(), Calls::kInvalidData.ErrNo);
    const DropResult drop{static_cast<DropKind>(entries.front().Kind), entries.front().ID, entries.front().Count};
    // week refers into the player's record, so this mark makes a second claim today fail the state
    // test above.
    week.Days[day - 1] = UserSevenDays::STATE_GET;
    AwardResultData given = Grant(call.Server, player, std::span(&drop, 1));
    return Ok(Calls::OnGiveToday7Day::Reply{.SevenDay = week, .ARD = given});
}

const Feature kSevenDays([](LocalServer& server) {
    OnPlayerCell<Calls::OnGet7DayInfo>(server, OnGet7DayInfo);
    OnPlayerCell<Calls::OnGiveToday7Day>(server, OnGiveToday7Day);
});

}  // namespace
}  // namespace QZ::Server
