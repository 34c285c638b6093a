// The world scene's side of the server: the duels that the players fight while they idle, and the empire war's world
// with its fights as they start and end. The duellists' looks are a player-data service.
#include <map>
#include <set>

#include "foundation/util/StringEx.h"
#include "player/records/CountryWarRecords.h"
#include "player/records/WorldRecords.h"
#include "protocol/Empires.h"
#include "protocol/Profile.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"
#include "server/handlers/Population.h"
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

// The empire war's world: who watches it, and the fights in progress.
struct WarWorld {
    struct Fight {
        CountryWarFightGroup Group;
        QZBase::DateTime Ends;
    };
    std::set<int> Watchers;
    std::map<int, Fight> Fights;
    int NextKey = 1;
    int NextFigure = 0;

    template <class Pushed>
    void PushToWatchers(LocalServer& server, const Pushed& push) const {
        for (const int uid : Watchers) {
            if (Session* session = server.SessionOf(uid)) Push(*session, push);
        }
    }

    // Ends the fights whose time is up, the defender winning every other one, and starts one more.
    void Pulse(LocalServer& server) {
        const QZBase::DateTime now = server.Now();
        for (auto fight = Fights.begin(); fight != Fights.end();) {
            if (fight->second.Ends > now) {
                ++fight;
                continue;
            }
            const CountryWarFightGroup& group = fight->second.Group;
            const int winner = group.FightKey % 2 == 0 ? group.Defender.UID : group.Attacker.UID;
            PushToWatchers(server, Calls::OnCountryWarFightOver{.FightKey = group.FightKey, .WinUID = winner});
            fight = Fights.erase(fight);
        }
        if (Watchers.empty() || std::ssize(Fights) >= kMostWarFights) return;
        const auto side = [&](int index) {
            const OtherPlayer& player = Figure(server, index);
            return CountryWarFightGroupUser{.UID = player.UID, .Nick = player.Nick};
        };
        CountryWarFightGroup group{
            .FightKey = NextKey++, .Attacker = side(NextFigure), .Defender = side(NextFigure + 5)};
        NextFigure = (NextFigure + 1) % kFigures;
        Fights[group.FightKey] = {group, now + kWarFight};
        PushToWatchers(server, Calls::OnNewCountryWarFight{.Fight = group});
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
}  // namespace QZ::Server
