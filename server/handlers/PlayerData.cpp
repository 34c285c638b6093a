// The player-data services: other players' fight profiles, which the battles build their fighters from.
#include "battle/others/PlayerDataKey.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Population.h"

namespace QZ::Server {
namespace {

enum PlayerDataError {
    kWrongAccess = 1,
    kNoSuchPlayer = 2,
};

// The access number is a setting: without it nobody is served.
void RequireAccess(const Call& call) {
    const auto key = Game::PlayerDataKey::FromSetting();
    Require(key.has_value() && call.Request.HasKey("ILKey") && call.Get<int>("ILKey") == *key, kWrongAccess);
}

Message OnLFData(Call& call) {
    RequireAccess(call);
    const OtherPlayer* player = call.Server.State<Population>().Find(call.Get<int>("OUID"));
    Require(player != nullptr, kNoSuchPlayer);
    return Ok(Population::FightProfile(*player));
}

Message OnPowerPlayerData(Call& call) {
    RequireAccess(call);
    const auto range = call.Get<std::vector<int>>("PowerRange");
    Require(range.size() == 2, kNoSuchPlayer);
    std::vector<int> excludes = call.Get<std::vector<int>>("Exclude");
    excludes.push_back(call.From.UID);
    const auto draw = static_cast<unsigned>(call.Server.Now().Ticks() / 10'000);
    const OtherPlayer* player = call.Server.State<Population>().ByPower(range[0], range[1], excludes, draw);
    Require(player != nullptr, kNoSuchPlayer);
    KeyValues profile = Population::FightProfile(*player);
    profile.push_back({"OUID", player->UID});
    return Ok(profile);
}

const Feature kPlayerData([](LocalServer& server) {
    server.OnRole(MSGCFG::GAMESERVER_LADDER, "OnLFData", OnLFData);
    server.OnRole(MSGCFG::GAMESERVER_LADDER, "OnPowerPlayerData", OnPowerPlayerData);
});

}  // namespace
}  // namespace QZ::Server
