// The world scene's side of the server: the duels that the players fight while they idle, and the empire war's world
// with its fights as they start and end. The duellists' looks are a player-data service.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "foundation/util/StringEx.h"
#include "player/records/CountryWarRecords.h"
#include "player/records/WorldRecords.h"
#include "protocol/Empires.h"
#include "protocol/Profile.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Population.h"
#include "server/handlers/Wars.h"
#include "server/state/Players.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using namespace Game;
using namespace std::chrono_literals;

// The duellists of the world are the first of the generated population.
constexpr int kFigures = 12;

// A war fight lasts this long; a new one starts every so often while anyone watches.
constexpr auto kWarFight = 40s;
constexpr auto kWarPulse = 10s;
constexpr int kMostWarFights = 5;

std::vector<int> Monsters() {
    std::vector<int> monsters;
    for (const auto& key :
         Tables().GetParameter<std::vector<std::string>>("默认场景随机怪组").value_or(std::vector<std::string>()))
        monsters.push_back(QZBase::StringEx::ToInt(key));
    return monsters;
}

const OtherPlayer& Figure(LocalServer& server, int index) {
    return *server.State<Population>().Find(Population::kFirstUID + index % kFigures);
}

// Every third duellist fights a player of the population beyond them, the others a monster: each stands in one duel
// only, or the world would show one name twice.
MMOUserFightLog FightOf(LocalServer& server, int index, const std::vector<int>& monsters) {
    const OtherPlayer& player = Figure(server, index);
    MMOUserFightLog log{.UID = player.UID, .nick = player.Nick, .work = player.Work};
    if (index % 3 == 2 || monsters.empty()) {
        log.TargetUID = Population::kFirstUID + kFigures + index % kFigures;
    } else {
        log.TargetNPCID = monsters[index % monsters.size()];
    }
    return log;
}

Message OnLoadBaseMMOInfo(const Calls::OnLoadBaseMMOInfo&, Player& player) {
    const std::vector<int> monsters = Monsters();
    MMOUserBaseInfo info;
    if (!monsters.empty()) info.TargetNPCID = monsters[player.UID() % monsters.size()];
    return Ok(Calls::OnLoadBaseMMOInfo::Reply{.MMODB = info});
}

Message OnGetMMOList(const Calls::OnGetMMOList&, Call& call, Player&) {
    const std::vector<int> monsters = Monsters();
    std::vector<MMOUserFightLog> fights;
    for (int index = 0; index < kFigures; ++index) fights.push_back(FightOf(call.Server, index, monsters));
    return Ok(Calls::OnGetMMOList::Reply{.DList = QZBase::MemoryStreamIntDic::FromIMSList(fights)});
}

int PowerOf(LocalServer& server, int uid) {
    if (const OtherPlayer* player = server.State<Population>().Find(uid)) return player->Power;
    const std::optional<RoleAttributes> attributes = server.State<Players>().Attributes(uid);
    return attributes ? attributes->Power : 0;
}

// The empire war's world: who watches it, and the fights in progress. A challenge's battle shows there while it is
// fought; the server plays out the others between the fighters of the two empires, and their ends score as a
// challenge's do.
struct WarWorld {
    struct Fight {
        CountryWarFightGroup Group;
        // Fights that the server plays end at this time; a challenge's ends with its battle's report.
        std::optional<QZBase::DateTime> Ends;
    };
    std::set<int> Watchers;
    std::map<int, Fight> Fights;
    int NextKey = 1;
    int NextFighter = 0;

    template <class Pushed>
    void PushToWatchers(LocalServer& server, const Pushed& push) const {
        for (const int uid : Watchers) {
            if (Session* session = server.SessionOf(uid)) Push(*session, push);
        }
    }

    int Start(LocalServer& server, int attacker, int defender, std::optional<QZBase::DateTime> ends) {
        const CountryWarFightGroup group{
            .FightKey = NextKey++, .Attacker = WarFighter(server, attacker), .Defender = WarFighter(server, defender)};
        Fights[group.FightKey] = {group, ends};
        PushToWatchers(server, Calls::OnNewCountryWarFight{.Fight = group});
        return group.FightKey;
    }

    void End(LocalServer& server, int key, int winner) {
        if (Fights.erase(key) == 0) return;
        PushToWatchers(server, Calls::OnCountryWarFightOver{.FightKey = key, .WinUID = winner});
    }

    bool Busy(int uid) const {
        return std::ranges::any_of(Fights, [uid](const auto& fight) {
            return fight.second.Group.Attacker.UID == uid || fight.second.Group.Defender.UID == uid;
        });
    }

    // Ends the played fights whose time is up, the stronger side winning two in three, and starts one more while
    // anyone watches. Nothing is played while no war is fought.
    void Pulse(LocalServer& server) {
        const QZBase::DateTime now = server.Now();
        const std::optional<std::pair<int, int>> war = FoughtWar(server);
        for (auto fight = Fights.begin(); fight != Fights.end();) {
            const Fight& played = fight->second;
            if (!played.Ends || (*played.Ends > now && war)) {
                ++fight;
                continue;
            }
            const CountryWarFightGroup& group = played.Group;
            const bool stronger = PowerOf(server, group.Attacker.UID) >= PowerOf(server, group.Defender.UID);
            const bool attackerWon = (group.FightKey % 3 != 0) == stronger;
            if (war) SettleWarFight(server, group.Attacker.UID, group.Defender.UID, attackerWon);
            const int winner = attackerWon ? group.Attacker.UID : group.Defender.UID;
            PushToWatchers(server, Calls::OnCountryWarFightOver{.FightKey = group.FightKey, .WinUID = winner});
            fight = Fights.erase(fight);
        }
        if (!war || Watchers.empty() || std::ssize(Fights) >= kMostWarFights) return;
        const auto bots = [&server](int empire) {
            std::vector<int> fighters = WarFightersOf(server, empire);
            std::erase_if(fighters, [&server](int uid) { return !server.State<Population>().Find(uid); });
            return fighters;
        };
        const std::vector<int> first = bots(war->first);
        const std::vector<int> second = bots(war->second);
        if (first.empty() || second.empty()) return;
        const int turn = NextFighter++;
        const bool firstAttacks = turn % 2 == 0;
        const int attacker = firstAttacks ? first[turn / 2 % first.size()] : second[turn / 2 % second.size()];
        int defender = firstAttacks ? second[(turn / 2 + 1) % second.size()] : first[(turn / 2 + 1) % first.size()];
        // Every third fight besieges a signed-up role of the other side who is not in a battle, whose defence
        // history it writes.
        std::vector<int> roles = WarFightersOf(server, firstAttacks ? war->second : war->first);
        std::erase_if(roles, [&server](int uid) {
            return server.State<Population>().Find(uid) || server.State<Battles>().Of(uid);
        });
        if (turn % 3 == 2 && !roles.empty()) defender = roles[turn / 3 % roles.size()];
        if (Busy(attacker) || Busy(defender)) return;
        Start(server, attacker, defender, now + kWarFight);
    }
};

Message OnEnterWorld(const Calls::OnEnterWorld&, Call& call) {
    WarWorld& war = call.Server.State<WarWorld>();
    war.Watchers.insert(call.From.UID);
    std::vector<CountryWarFightGroup> fights;
    for (const auto& [key, fight] : war.Fights) fights.push_back(fight.Group);
    return Ok(Calls::WarFightsReply{.List = QZBase::MemoryStreamIntDic::FromIMSList(fights)});
}

Message OnQuitWorld(const Calls::OnQuitWorld&, Call& call) {
    call.Server.State<WarWorld>().Watchers.erase(call.From.UID);
    return Ok();
}

const Feature kWorld([](LocalServer& server) {
    OnPlayerCell<Calls::OnLoadBaseMMOInfo>(server, OnLoadBaseMMOInfo);
    OnPlayerCell<Calls::OnGetMMOList>(server, OnGetMMOList);
    OnRole<Calls::OnEnterWorld>(server, OnEnterWorld);
    OnRole<Calls::OnQuitWorld>(server, OnQuitWorld);
    server.Every(kWarPulse, [&server] { server.State<WarWorld>().Pulse(server); });
});

}  // namespace

int ShowWorldFight(LocalServer& server, int attacker, int defender) {
    return server.State<WarWorld>().Start(server, attacker, defender, std::nullopt);
}

void EndWorldFight(LocalServer& server, int key, int winner) { server.State<WarWorld>().End(server, key, winner); }

}  // namespace QZ::Server
