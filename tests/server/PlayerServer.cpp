/*
 * Sets up what tests of the player features share: tables, roles, logged-in clients and the battle
 * reports those clients send. A constructor chooses between a few rows of its own and the shipped
 * tables. MakeRole writes a role straight into the server's state, and LogIn then opens a real
 * link for its UID, keeping the client, the entry pushes and the empire key that CountryCall needs
 * later. Report turns a battle's start push into the matching end report, while Settle collects
 * the pushes that a call has caused.
 */
#include "tests/server/PlayerServer.h"

#include <filesystem>

#include "battle/BattleCheck.h"
#include "platform/assets/Resources.h"
#include "player/records/LadderFightRecords.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Battles.h"
#include "protocol/Login.h"
#include "tables/declarations/Enums.h"
#include "tables/values/CellEnums.h"

namespace QZ::Server {

PlayerServer::PlayerServer() {
    Parameter("魔能_自然恢复上限", "INT", "200");
    // Every class grows alike, so that the generated players of each have a power.
    for (const char* work : {"角色_战士", "角色_法师", "角色_牧师", "角色_刺客", "角色_学士"}) {
        // Two strength a level, at the 1.5 attack each that the next row gives, make 3 attack a
        // level.
        Growth(work, "1,1,1,2|1,0,6,600");
        Row(Game::TableDef::AttrTrans, work, {{Game::TABAttrTrans::Trans, "1,1,8,1.5"}});
    }
    // A warrior's normal attack strikes one enemy for its attack, so that a battle's report has room for a win.
    Row(Game::TableDef::SKILLEFF, "效果_普攻",
        {{Game::TABSkillEff::Kind, static_cast<int>(Game::DamageKind::物理伤害)}, {Game::TABSkillEff::DmgCalc, "8*1"}});
    // The skill finds its effect by name, so the name here must match the key of the row above.
    Row(Game::TableDef::SKILL, "通用_普通攻击_战士",
        {{Game::TABSkill::Target, static_cast<int>(Game::SKILLTarget::单个敌人)},
         {Game::TABSkill::Effect, "效果_普攻"}});
}

// The folder is the base class's own, so the copy is passed to it as a function; none of the rows
// above are added.
PlayerServer::PlayerServer(ShippedTables)
    : RecordsTest([](const platform::Path& folder) {
          std::filesystem::copy(platform::Resources::ContentFolders().front() / "tab", folder / "tab");
      }) {}

// The account is named after the nick, so roles made in one test need different nicks. The role
// isn't logged in yet.
int PlayerServer::MakeRole(const std::string& nick, int work) {
    return mServer.With([&](LocalServer& server) {
        const Account account = server.State<Accounts>().Create("account of " + nick, "password");
        return server.State<Roles>().Create(account.Id, "1", nick, work).UID;
    });
}

TestClient& PlayerServer::LogIn(int uid) {
    // A second login of the same UID replaces the client, and a reference returned by the first
    // one then dangles.
    auto& client = mClients[uid] = std::make_unique<TestClient>(mServer.Port());
    EXPECT_EQ(Result(client->Call("TEST", "Login", {{"UID", uid}})), 1);
    client->UID = uid;
    // This must be spelled as the login handler in the header spells it, "key of 7" for UID 7, or
    // the role's later calls won't match their session.
    client->GCUKey = "key of " + std::to_string(uid);
    // Replaced at each login, so it holds the entry of the latest role only.
    mEntry = client->TakePushes();
    const std::vector<Message> signOn = Named(mEntry, "OnCountry");
    // The last sign-on counts if several came; without one the key is 0.
    mCountryKeys[uid] = signOn.empty() ? 0 : signOn.back().Get<int>("NKey");
    return *client;
}

std::vector<std::string> PlayerServer::Names(const std::vector<Message>& pushes) {
    std::vector<std::string> names;
    for (const Message& push : pushes) names.push_back(push.InnerKV.ServerCall());
    return names;
}

std::vector<Message> PlayerServer::Named(const std::vector<Message>& pushes, std::string_view name) {
    std::vector<Message> named;
    for (const Message& push : pushes) {
        if (push.InnerKV.ServerCall() == name) named.push_back(push);
    }
    return named;
}

// Keys that begin with two underscores, such as "__CellFunc", are left out.
std::vector<std::string> PlayerServer::Keys(const Message& push) {
    std::vector<std::string> keys;
    push.ForEach([&](const std::string& key, const QZBase::Value&) {
        if (!key.starts_with("__")) keys.push_back(key);
    });
    return keys;
}

// With `overKind` 3 and `checkedKind` 2, the report claims a win while its seal vouches for
// another end.
QZBase::KeyValues PlayerServer::Report(const Message& start, int overKind, int checkedKind,
                                       const std::vector<int>& kills, const std::vector<Game::DropResult>& drops) {
    namespace Calls = Game::Calls;
    const auto begun = Calls::Read<Calls::OnEventDungeon>(start);
    // The seal covers the totals of kills and drops, not the lists, so a test that alters a list
    // afterwards leaves the sealed totals as they were.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"WK", begun.WorldKey},
        {"DK", begun.DunKey},
        {"NK", std::to_string(begun.NetKey)},
        {"OK", std::to_string(checkedKind)},
        {"KN", std::to_string(Game::BattleCheck::KillTotal(kills))},
        {"DL", std::to_string(Game::BattleCheck::DropTotal(drops))}};
    const Game::UserGameEventCheckData check = Game::BattleCheck::Seal(pairs, {}, begun.DunKey.Value);
    QZBase::KeyValues report = Calls::Values(Calls::OnDunOver{
        .WorldKey = begun.WorldKey, .DunKey = begun.DunKey, .NetKey = begun.NetKey, .OverKind = overKind});
    // Keys that depend on the mode are added only if the start push brought their source; "EData"
    // goes back under the name "UED".
    for (const char* name : {"DunData", "WBDD"}) {
        if (start.HasKey(name)) report.push_back({name, start.At(name)});
    }
    if (start.HasKey("EData")) report.push_back({"UED", start.At("EData")});
    if (const auto ladder = start.Get<Game::LadderDungeonData>("LData"))
        report.push_back({"OUID", ladder->OpponentUID});
    // Both lists are written even when empty.
    report.push_back({"KillNPC", kills});
    report.push_back({"DropList", Game::DropResult::ListToBytes(drops)});
    report.push_back({"ECData", check});
    return report;
}

std::vector<Message> PlayerServer::Settle(TestClient& client) {
    // The reply travels the same link behind the pushes sent before it, so once it is here they
    // are too. Pushes left untaken from earlier calls are returned as well.
    client.CellCall(Game::Calls::IsAlive{});
    return client.TakePushes();
}

}  // namespace QZ::Server
