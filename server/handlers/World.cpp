// The world scene's side of the server: the duels that the players fight while they idle, the looks of the players
// who fight them, and the empire war's world with its fights as they start and end.
#include <map>
#include <set>

#include "foundation/util/StringEx.h"
#include "network/calls/MSGCFG.h"
#include "player/records/CountryWarRecords.h"
#include "player/records/WorldRecords.h"
#include "server/core/LocalServer.h"
#include "server/core/Session.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Server {
namespace {

using namespace Game;
using namespace std::chrono_literals;

constexpr char kCountryService[] = "GAMESERVER_COUNTRY";
constexpr int kNoSuchPlayer = 10010;

// The world's other players are made up: each has its number, and its number gives it all the rest.
constexpr int kFirstFigure = 1'000'001;
constexpr int kFigures = 12;
constexpr std::string_view kNicks[kFigures] = {"晨星", "落雁", "孤舟", "青岚", "赤焰", "白露",
                                               "疾风", "霜月", "流萤", "暮雪", "长歌", "烛影"};
// Each class's skills that a figure shows, besides the normal attack.
constexpr std::string_view kSkills[][2] = {
    {"角色技能_战士_重斩", "角色技能_战士_旋风斩"},   {"角色技能_法师_火球术", "角色技能_法师_连锁闪电"},
    {"角色技能_牧师_圣锤", "角色技能_牧师_制裁"},     {"角色技能_刺客_双刺", "角色技能_刺客_毒刃扇"},
    {"角色技能_学士_穿云箭", "角色技能_学士_冰霜箭"},
};
constexpr int kClasses = std::ssize(kSkills);

// A war fight lasts this long; a new one starts every so often while anyone watches.
constexpr auto kWarFight = 40s;
constexpr auto kWarPulse = 10s;
constexpr int kMostWarFights = 5;

bool IsFigure(int uid) { return uid >= kFirstFigure && uid < kFirstFigure + kFigures; }
int FigureWork(int uid) { return 1 + (uid - kFirstFigure) % kClasses; }

std::vector<int> Monsters() {
    std::vector<int> monsters;
    for (const auto& key :
         Tables().GetParameter<std::vector<std::string>>("默认场景随机怪组").value_or(std::vector<std::string>()))
        monsters.push_back(QZBase::StringEx::ToInt(key));
    return monsters;
}

// Every third figure duels the next figure, the others a monster.
MMOUserFightLog FightOf(int uid, const std::vector<int>& monsters) {
    const int index = uid - kFirstFigure;
    MMOUserFightLog log{.UID = uid, .nick = std::string(kNicks[index]), .work = FigureWork(uid)};
    if (index % 3 == 2 || monsters.empty()) {
        log.TargetUID = kFirstFigure + (index + 1) % kFigures;
    } else {
        log.TargetNPCID = monsters[index % monsters.size()];
    }
    return log;
}

Message OnLoadBaseMMOInfo(Call&, Player& player) {
    const std::vector<int> monsters = Monsters();
    MMOUserBaseInfo info;
    if (!monsters.empty()) info.TargetNPCID = monsters[player.UID() % monsters.size()];
    return Ok({{"MMODB", info}});
}

Message OnGetMMOList(Call&, Player&) {
    const std::vector<int> monsters = Monsters();
    std::vector<MMOUserFightLog> fights;
    for (int uid = kFirstFigure; uid < kFirstFigure + kFigures; ++uid) fights.push_back(FightOf(uid, monsters));
    return Ok({{"DList", QZBase::MemoryStreamIntDic::FromIMSList(fights)}});
}

// The looks of a player of the world: a made-up figure, or a role of the server as it is saved.
Message OnMMOUser(Call& call) {
    const int uid = call.Get<int>("OUID");
    if (IsFigure(uid)) {
        const int work = FigureWork(uid);
        std::vector<int> skills;
        for (const std::string_view skill : kSkills[work - 1]) skills.push_back(QZBase::StringEx::ToInt(skill));
        return Ok({{"Level", 20 + uid % 40},
                   {"Nick", std::string(kNicks[uid - kFirstFigure])},
                   {"Head", std::string()},
                   {"Work", work},
                   {"Skills", skills},
                   {"EquipShow", std::string()}});
    }
    const std::optional<Role> role = call.Server.State<Roles>().Find(uid);
    Require(role.has_value(), kNoSuchPlayer);
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(uid);
    return Ok({{"Level", record ? record->Level : 1},
               {"Nick", role->Nick},
               {"Head", std::string()},
               {"Work", role->Kind},
               {"Skills", record ? record->Skills : std::vector<int>()},
               {"EquipShow", std::string()}});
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

    void PushToWatchers(LocalServer& server, std::string_view name, const KeyValues& values) const {
        for (const int uid : Watchers) {
            if (Session* session = server.SessionOf(uid)) session->Push(name, values);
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
            PushToWatchers(server, "OnCountryWarFightOver", {{"FightKey", group.FightKey}, {"WinUID", winner}});
            fight = Fights.erase(fight);
        }
        if (Watchers.empty() || std::ssize(Fights) >= kMostWarFights) return;
        const auto side = [&](int index) {
            const int uid = kFirstFigure + index % kFigures;
            return CountryWarFightGroupUser{.UID = uid, .Nick = std::string(kNicks[uid - kFirstFigure])};
        };
        CountryWarFightGroup group{
            .FightKey = NextKey++, .Attacker = side(NextFigure), .Defender = side(NextFigure + 5)};
        NextFigure = (NextFigure + 1) % kFigures;
        Fights[group.FightKey] = {group, now + kWarFight};
        PushToWatchers(server, "OnNewCountryWarFight", {{"Fight", group}});
    }
};

Message OnEnterWorld(Call& call) {
    WarWorld& war = call.Server.State<WarWorld>();
    war.Watchers.insert(call.From.UID);
    std::vector<CountryWarFightGroup> fights;
    for (const auto& [key, fight] : war.Fights) fights.push_back(fight.Group);
    return Ok({{"List", QZBase::MemoryStreamIntDic::FromIMSList(fights)}});
}

Message OnQuitWorld(Call& call) {
    call.Server.State<WarWorld>().Watchers.erase(call.From.UID);
    return Ok();
}

const Feature kWorld([](LocalServer& server) {
    OnPlayerCell(server, "OnLoadBaseMMOInfo", OnLoadBaseMMOInfo);
    OnPlayerCell(server, "OnGetMMOList", OnGetMMOList);
    server.OnRole(MSGCFG::GAMESERVER_LADDER, "OnMMOUser", OnMMOUser);
    server.OnRole(kCountryService, "OnEnterWorld", OnEnterWorld);
    server.OnRole(kCountryService, "OnQuitWorld", OnQuitWorld);
    server.Every(kWarPulse, [&server] { server.State<WarWorld>().Pulse(server); });
});

}  // namespace
}  // namespace QZ::Server
