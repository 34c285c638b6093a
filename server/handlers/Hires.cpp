// The hire events of the empire service: the players that a boss event may hire beside the role.
#include "player/records/PlayerCards.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Population.h"
#include "server/state/Players.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr char kCountryService[] = "GAMESERVER_COUNTRY";
// Three rows of the hire screen.
constexpr int kHireable = 9;

// The players of the population nearest to the role's level.
Message GetEventBossPlayerList(Call& call) {
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(call.From.UID);
    Require(record.has_value());
    std::vector<FightUser> users;
    for (const OtherPlayer* player : call.Server.State<Population>().Near(record->Level, kHireable))
        users.push_back({.UID = player->UID, .Nick = player->Nick, .Work = player->Work, .Power = player->Power});
    QZBase::MemoryStreamIntDic list;
    for (int i = 0; i < std::ssize(users); ++i) list.Set(i, users[i]);
    return Ok({{"Count", static_cast<int>(users.size())}, {"List", list}});
}

const Feature kHires([](LocalServer& server) {
    server.State<Population>();
    server.OnRole(kCountryService, "GetEventBossPlayerList", GetEventBossPlayerList);
});

}  // namespace
}  // namespace QZ::Server
