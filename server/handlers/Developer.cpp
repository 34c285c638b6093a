// The developer's test calls of the player's cell and of the empire service, and where the client's logs go. Each is
// refused unless the role holds the debug right; each changes only the caller's own role, but for the war's stage and
// the world boss, which every role shares.
#include "server/handlers/Developer.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "player/records/EquipForge.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Events.h"
#include "server/handlers/Wars.h"
#include "server/state/DebugRights.h"
#include "server/state/Empires.h"
#include "server/state/Mailboxes.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "server/state/StoryTasks.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::StringEx::ToInt;

constexpr int kRefused = 10011;
constexpr int kBadCount = 10012;
// What one test may give of an item at once.
constexpr int kMostItems = 99'999;
constexpr std::string_view kTestDropPrefix = "测试掉落_";
constexpr std::string_view kCommonDrop = "通用掉落";

// "item", "equip", "helper", "pet": the bag emptied. The worn pieces, the battle team and the fighting pets stay.
Message ClearBag(const Calls::OnTestClearBag& request, Player& player) {
    const std::string& kind = request.BKind;
    if (kind == "item") {
        player->ItemBag.Clear();
    } else if (kind == "equip") {
        player->EquipBag.Clear();
    } else if (kind == "helper") {
        player->HelperBag.Clear();
    } else if (kind == "pet") {
        player->PetBag.Clear();
    } else {
        return Fail(kRefused);
    }
    return Ok();
}

// Only the test drops that the console lists, and the common one.
Message TestDrop(const Calls::OnTestDrop& request, Call& call, Player& player) {
    const std::string key = TableDef::GetTableString(TableDef::DROP, request.DropID, TABDrop::SKey);
    Require(!key.empty() && (key.starts_with(kTestDropPrefix) || key == kCommonDrop), kRefused);
    const std::vector<DropResult> drops = RollDrop(key);
    Grant(call.Server, player, drops);
    return Ok();
}

// "SkipToTask" with "Task", "Reach" the accepted task's targets, "Restart" the story from its first task.
Message TestTask(const Calls::OnTestTask& request, Call& call, Player& player) {
    const std::string& kind = request.Kind;
    bool done = false;
    if (kind == "SkipToTask") {
        Require(static_cast<bool>(request.Task), kRefused);
        done = StoryTasks::SkipTo(call.Server, call.From.UID, *player, ToInt(*request.Task));
        Require(done, kBadCount);
    } else if (kind == "Reach") {
        done = StoryTasks::ReachTargets(*player);
    } else if (kind == "Restart") {
        done = StoryTasks::SkipTo(call.Server, call.From.UID, *player, ToInt(StoryTasks::kFirstTask));
    }
    Require(done, kRefused);
    StoryTasks::PushCurTask(call.From, *player);
    return Ok();
}

// A level of the experience table, with no experience towards the next; 0 locks the temple's skills again.
Message TestLevel(const Calls::OnTestLevel& request, Player& player) {
    if (request.Level == 0) {
        player->TempleSkills.clear();
        player->OpenTempleSkills.clear();
        return Ok();
    }
    Require(Tables().HasTab(TableDef::LEVELEXP, request.Level), kRefused);
    player->Level = request.Level;
    player->Exp = 0;
    return Ok();
}

// The same `Grant` as the console's `grant` and every award.
Message GiveItem(const Calls::OnTestGiveItem& request, Call& call, Player& player) {
    struct Kind {
        int Number;
        DropKind Drop;
        std::string_view Table;
    };
    static constexpr Kind kKinds[] = {{1, DropKind::Item, TableDef::ITEM},
                                      {2, DropKind::Equip, TableDef::EQUIP},
                                      {3, DropKind::Helper, TableDef::HELPER},
                                      {5, DropKind::Pet, TableDef::FIGHTPET}};
    const auto kind = std::ranges::find(kKinds, request.Kind.Value, &Kind::Number);
    Require(kind != std::end(kKinds), kRefused);
    const int id = ToInt(request.SKey.Value);
    Require(!request.SKey->empty() && Tables().HasTab(kind->Table, id), kRefused);
    const int count = request.Count;
    Require(count >= 1 && count <= (kind->Number == 1 ? kMostItems : 1), kBadCount);
    const DropResult gift{kind->Drop, id, count};
    Grant(call.Server, player, std::span(&gift, 1));
    return Ok();
}

// Every worn piece raised to the top of each forging line.
Message EnhanceAllEquip(Player& player) {
    int raised = 0;
    for (const auto& piece : player->EquipList.WornPieces()) {
        if (!piece || !piece->IsValid()) continue;
        for (const ForgeLine line : {ForgeLine::Refine, ForgeLine::Quality, ForgeLine::Grade}) {
            if (EquipForge::Level(*piece, line) >= EquipForge::MaxLevel(line)) continue;
            EquipForge::RaiseToTop(*piece, line);
            ++raised;
        }
    }
    Require(raised > 0, kRefused);
    return Ok();
}

// "BKind" 1 the item bag, 2 the equipment bag: the thing at "Pos" goes, when it is "ID".
Message DestroyItem(const Calls::OnTestDestroyItem& request, Player& player) {
    if (request.BKind == 1) {
        const auto item = player->ItemBag.GetByPos(request.Pos);
        Require(item && item->IsValid() && item->ItemID == request.ID, kRefused);
        player->ItemBag.SetByPos(request.Pos, nullptr);
    } else if (request.BKind == 2) {
        const auto piece = player->EquipBag.GetByPos(request.Pos);
        Require(piece && piece->IsValid() && piece->EquipID == request.ID, kRefused);
        player->EquipBag.SetByPos(request.Pos, nullptr);
    } else {
        return Fail(kRefused);
    }
    return Ok();
}

// The role keeps no growth line or class change of its own here, so only kind 0 of each is taken.
Message SetUserInfo(const Calls::OnTestSetUserInfo& request, Player& player) {
    Require(request.GrowthKind == 0 && request.TransKind == 0, kRefused);
    Require(Tables().HasTab(TableDef::LEVELEXP, request.Level), kRefused);
    player->Level = request.Level;
    player->Exp = 0;
    return Ok();
}

Message UploadLogRoot(Call& call) {
    return Ok(Calls::GetUploadLogRoot::Reply{.Http = call.Server.State<FileSite>().LogSinkUrl(call.From.UID)});
}

// The war: readied, then fighting, in which the caller is sent into a war's battle as the console's `war` sends a
// role; readied again; over.
Message StartWar(Call& call) {
    Require(ReadyWar(call.Server, call.From.UID), kRefused);
    return Ok();
}

Message FightWar(Call& call) {
    Require(Server::FightWar(call.Server), kRefused);
    StartBattleFor(call.Server, call.From.UID, BattleMode::EmpireWar);
    return Ok();
}

Message ResetWar(Call& call) {
    Require(Server::ResetWar(call.Server), kRefused);
    return Ok();
}

Message CloseWar(Call& call) {
    Require(Server::CloseWar(call.Server), kRefused);
    return Ok();
}

// "debug-right UID [on|off]": shows or sets a role's own right, which counts only while the switch is on.
std::string DebugRightCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    DebugRights& rights = server.State<DebugRights>();
    if (!arguments.AtEnd()) {
        const std::string word = arguments.Word();
        if (word != "on" && word != "off") arguments.Reject();
        rights.Grant(uid, word == "on");
    }
    return fmt::format("role {} {} the debug right{}", uid, rights.Granted(uid) ? "holds" : "lacks",
                       rights.SwitchOn() ? "" : ", and the debug switch is off");
}

// ---- The empires

// Every member's contributions and rank back to their start, and no war.
Message FormatCountry(Call& call) {
    EmpireMembers& members = call.Server.State<EmpireMembers>();
    for (const EmpireMember& member : members.AllMembers()) {
        members.SetStanding(member.UID, 0, 0, 1);
        TellMember(call.Server, member.UID);
    }
    Server::CloseWar(call.Server);
    return Ok();
}

// The ranks of every empire, elected by contribution: the most contributed first, each takes the highest rank whose
// contribution it has and which still has room ("帝国_职位_升级贡献需求" and "帝国_职位_同级数量限制", rank 1 first).
Message StatUserCost(Call& call) {
    const std::vector<int> needs =
        Tables().GetParameter<std::vector<int>>("帝国_职位_升级贡献需求").value_or(std::vector<int>());
    const std::vector<int> limits =
        Tables().GetParameter<std::vector<int>>("帝国_职位_同级数量限制").value_or(std::vector<int>());
    const int ranks = static_cast<int>(std::min(needs.size(), limits.size()));
    Require(ranks > 0, kRefused);
    EmpireMembers& members = call.Server.State<EmpireMembers>();
    std::vector<EmpireMember> all = members.AllMembers();
    std::ranges::stable_sort(all, [](const EmpireMember& a, const EmpireMember& b) {
        return std::tie(a.CountryID, b.TotalCost) < std::tie(b.CountryID, a.TotalCost);
    });
    std::map<std::pair<int, int>, int> taken;
    for (const EmpireMember& member : all) {
        int rank = ranks;
        while (rank > 1 && (member.TotalCost < needs[rank - 1] || taken[{member.CountryID, rank}] >= limits[rank - 1]))
            --rank;
        ++taken[{member.CountryID, rank}];
        members.SetStanding(member.UID, member.TotalCost, member.CurCost, rank);
        TellMember(call.Server, member.UID);
    }
    return Ok();
}

// Mails every member the week's award of its empire's row for its rank, in the mail's "kind:key:count" items.
Message PutWeekAward(Call& call) {
    static constexpr TABCountry kWeekItems[] = {TABCountry::WeekItems1, TABCountry::WeekItems2, TABCountry::WeekItems3,
                                                TABCountry::WeekItems4, TABCountry::WeekItems5};
    for (const EmpireMember& member : call.Server.State<EmpireMembers>().AllMembers()) {
        if (member.JoinLv < 1 || member.JoinLv > std::ssize(kWeekItems)) continue;
        std::string items;
        for (const CommonDropVo& entry : GSDBCommonDropList::ConvertFromString(CellText(
                 TableDef::GetTableString(TableDef::Country, member.CountryID, kWeekItems[member.JoinLv - 1])))) {
            const char* kind = entry.Kind == DropKind::Item ? "1" : entry.Kind == DropKind::Equip ? "2" : nullptr;
            if (!kind || entry.Min < 1 ||
                !Tables().HasTab(entry.Kind == DropKind::Item ? TableDef::ITEM : TableDef::EQUIP, entry.SKey))
                continue;
            items += fmt::format("{}{}:{}:{}", items.empty() ? "" : "|", kind, entry.SKey, entry.Min);
        }
        if (items.empty()) continue;
        call.Server.State<Mailboxes>().Deliver(member.UID, {.Title = "帝国周奖励",
                                                            .Info = "本周的帝国爵位奖励",
                                                            .ItemStr = items,
                                                            .PubDate = call.Server.Now(),
                                                            .CloseDate = call.Server.Now() + kMailLifetime});
    }
    return Ok();
}

const Feature kDeveloper([](LocalServer& server) {
    server.State<Players>();
    server.State<FileSite>();
    server.State<DebugRights>();
    server.Command("debug-right UID [on|off]", "shows, grants or takes a role's right to the developer's test calls",
                   [&server](Arguments& arguments) { return DebugRightCommand(server, arguments); });
    OnTestPlayerCell<Calls::OnTestClearBag>(server, ClearBag);
    OnTestPlayerCell<Calls::OnTestDrop>(server, TestDrop);
    OnTestPlayerCell<Calls::OnTestTask>(server, TestTask);
    OnTestPlayerCell<Calls::OnTestLevel>(server, TestLevel);
    OnTestPlayerCell<Calls::OnTestGiveItem>(server, GiveItem);
    OnTestPlayerCell<Calls::OnSkipPuzzy>(server, [](const Calls::OnSkipPuzzy& request, Call& call, Player& player) {
        Require(SkipToPuzzle(call.Server, call.From.UID, *player, request.ID), kRefused);
        return Ok();
    });
    OnTestPlayerCell<Calls::OnSkipTower>(server, [](const Calls::OnSkipTower& request, Call& call, Player& player) {
        Require(SkipToFloor(call.Server, call.From.UID, *player, request.ID), kRefused);
        return Ok();
    });
    OnTestPlayerCell<Calls::OnTestEnhanceAllEquip>(server,
                                                   [](Call&, Player& player) { return EnhanceAllEquip(player); });
    OnTestPlayerCell<Calls::OnTestDestroyItem>(server, DestroyItem);
    OnTestPlayerCell<Calls::OnTestSetUserInfo>(server, SetUserInfo);
    OnTestCell<Calls::GetUploadLogRoot>(server, UploadLogRoot);

    server.State<EmpireMembers>();
    server.State<Mailboxes>();
    OnCountryTestCall<Calls::FormatCountry>(server, [](const auto&, Call& call) { return FormatCountry(call); });
    OnCountryTestCall<Calls::StatUserCost>(server, [](const auto&, Call& call) { return StatUserCost(call); });
    OnCountryTestCall<Calls::PutWeekAward>(server, [](const auto&, Call& call) { return PutWeekAward(call); });
    OnCountryTestCall<Calls::OnStartWar>(server, [](const auto&, Call& call) { return StartWar(call); });
    OnCountryTestCall<Calls::OnFightWar>(server, [](const auto&, Call& call) { return FightWar(call); });
    OnCountryTestCall<Calls::OnResetWar>(server, [](const auto&, Call& call) { return ResetWar(call); });
    OnCountryTestCall<Calls::OnCloseWar>(server, [](const auto&, Call& call) { return CloseWar(call); });
    OnCountryTestCall<Calls::OnTestOpenWorldBoss>(server, [](const auto&, Call& call) {
        OpenWorldBoss(call.Server);
        return Ok();
    });
    OnCountryTestCall<Calls::OnTestCloseWorldBoss>(server, [](const auto&, Call& call) {
        Require(WorldBossStands(call.Server), kRefused);
        CloseWorldBoss(call.Server);
        return Ok();
    });
});

}  // namespace

bool HoldsDebugRight(LocalServer& server, int uid) { return server.State<DebugRights>().Holds(uid); }

void RequireDebugRight(const Call& call) {
    Require(HoldsDebugRight(call.Server, call.From.UID), Calls::kNoDebugRight.ErrNo);
}

}  // namespace QZ::Server
