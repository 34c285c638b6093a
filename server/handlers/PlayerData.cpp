// The player-data services: other players' fight profiles, of the population and of the roles, which the battles
// build their fighters from.
#include "battle/others/PlayerDataKey.h"
#include "protocol/Ladder.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Population.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"

namespace QZ::Server {
namespace {

// Both numbers go out as the error of a refused call. The second also answers a malformed or
// unmatched power range.
enum PlayerDataError {
    kWrongAccess = 1,
    kNoSuchPlayer = 2,
};

// The access number is a setting: without it nobody is served.
template <class Declared>
void RequireAccess(const Declared& request) {
    const auto key = Game::PlayerDataKey::FromSetting();
    // The presence test comes first, so a missing setting refuses the request whatever number it
    // carries.
    Require(key.has_value() && request.ILKey.Value == key, kWrongAccess);
}

// A role's fight profile, as it is saved and as the server works out its attributes.
std::optional<KeyValues> RoleProfile(LocalServer& server, int uid) {
    const std::optional<Role> role = server.State<Roles>().Find(uid);
    const std::optional<PlayerRecord> record = server.State<Players>().Load(uid);
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    // A role missing any of the three has no profile, which OnLFData answers with kNoSuchPlayer.
    if (!role || !record || !attributes) return std::nullopt;
    // Unlike the population's profile, this one lists the worn equipment and suits, and carries no
    // pets, GrowthID or TransID.
    return KeyValues{{"Level", record->Level},
                     {"Work", role->Kind},
                     {"Nick", role->Nick},
                     {"AAttr", attributes->Role.ToBytesArr()},
                     {"Skills", record->Skills},
                     {"TSkills", record->TempleSkills},
                     {"EEquip", record->EquipList},
                     {"HEquip", record->HelperEquip},
                     {"DynSuits", record->DynamicSuits},
                     {"MCloth", record->ModelClothBag.CurUse},
                     {"MWeapon", record->ModelWeaponBag.CurUse}};
}

Message OnLFData(const Game::Calls::OnLFData& request, Call& call) {
    RequireAccess(request);
    const int uid = request.OUID;
    // The population is asked first: its UIDs are one unbroken range, so Find needs only a
    // subtraction. The first such hit works out the attributes of the whole population, later ones
    // reuse them.
    if (const OtherPlayer* player = call.Server.State<Population>().Find(uid))
        return Ok(Population::FightProfile(*player));
    const std::optional<KeyValues> role = RoleProfile(call.Server, uid);
    Require(role.has_value(), kNoSuchPlayer);
    return Ok(*role);
}

Message OnPowerPlayerData(const Game::Calls::OnPowerPlayerData& request, Call& call) {
    RequireAccess(request);
    const std::vector<int>& range = request.PowerRange;
    // The two entries are the lowest and the highest power, both included. The size must be
    // checked before they are read below.
    Require(range.size() == 2, kNoSuchPlayer);
    std::vector<int> excludes = request.Exclude;
    // Callers never draw themselves, even if their own list of exclusions leaves them out.
    excludes.push_back(call.From.UID);
    // The clock serves as the random number: ByPower takes the remainder by the number of fitting
    // players, so a draw of 17 among 5 picks index 2. Calls within the same 10'000 ticks that fit
    // the same players get the same one.
    const auto draw = static_cast<unsigned>(call.Server.Now().Ticks() / 10'000);
    const OtherPlayer* player = call.Server.State<Population>().ByPower(range[0], range[1], excludes, draw);
    Require(player != nullptr, kNoSuchPlayer);
    KeyValues profile = Population::FightProfile(*player);
    // The caller asked by power alone and FightProfile holds no UID, so the reply must say who was
    // drawn.
    profile.push_back({"OUID", player->UID});
    return Ok(profile);
}

// A player's looks, which the world scene dresses its duellists in.
Message OnMMOUser(const Game::Calls::OnMMOUser& request, Call& call) {
    RequireAccess(request);
    const int uid = request.OUID;
    if (const OtherPlayer* player = call.Server.State<Population>().Find(uid)) {
        return Ok({{"Level", player->Level},
                   {"Nick", player->Nick},
                   {"Head", player->HeadIcon},
                   {"Work", player->Work},
                   {"Skills", player->Skills},
                   {"EquipShow", std::string()}});
    }
    // Attributes are not loaded here, since looks do not need them; a role without them is still
    // answered, though OnLFData would refuse it.
    const std::optional<Role> role = call.Server.State<Roles>().Find(uid);
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(uid);
    Require(role && record, kNoSuchPlayer);
    // The head stays empty, as it does for those of the population who keep their class's own.
    return Ok({{"Level", record->Level},
               {"Nick", role->Nick},
               {"Head", std::string()},
               {"Work", role->Kind},
               {"Skills", record->Skills},
               {"EquipShow", std::string()}});
}

const Feature kPlayerData([](LocalServer& server) {
    OnRole<Game::Calls::OnLFData>(server, OnLFData);
    OnRole<Game::Calls::OnPowerPlayerData>(server, OnPowerPlayerData);
    OnRole<Game::Calls::OnMMOUser>(server, OnMMOUser);
});

}  // namespace
}  // namespace QZ::Server
