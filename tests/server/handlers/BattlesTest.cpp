#include "server/handlers/Battles.h"

#include <gtest/gtest.h>

#include "battle/BattleCheck.h"
#include "battle/dungeon/UserMyData.h"
#include "battle/records/DungeonSetupRecords.h"
#include "player/records/CountryFightRecords.h"
#include "player/records/LadderFightRecords.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Battles.h"
#include "protocol/Empires.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::UserGameEventCheckData;
namespace Calls = Game::Calls;

class BattlesTest : public PlayerServer {
protected:
    static inline const std::vector<int> kKills = {55, 3, 56, 4};
    static inline const std::vector<Game::DropResult> kDrops = {{Game::DropKind::Item, 9, 2}};

    BattlesTest() : kUID(MakeRole("Ada")), mClient(LogIn(kUID)) {
        // What a ladder battle gives.
        Row(Game::TableDef::ITEM, "通用物品_社交_挑战勋章");
        Row(Game::TableDef::ITEM, "通用物品_体力_玉米");
    }

    // The start push of the battle that the console starts.
    TestClient::Message Start(const std::string& line) {
        EXPECT_TRUE(mServer.Command(line).ends_with("ok")) << line;
        std::vector<TestClient::Message> pushes;
        EXPECT_TRUE(Eventually([&] { return !(pushes = mClient.TakePushes()).empty(); }));
        return pushes.at(0);
    }

    // Every mode's start push begins with the same keys.
    static Calls::OnEventDungeon Begun(const TestClient::Message& start) {
        return Calls::Read<Calls::OnEventDungeon>(start);
    }

    QZBase::KeyValues Report(const TestClient::Message& start, int overKind, int checkedKind) {
        return PlayerServer::Report(start, overKind, checkedKind, kKills, kDrops);
    }

    // The report's "Result".
    int Reported(const QZBase::KeyValues& report) {
        return mClient.CellCall(std::string(Calls::OnDunOver::kFunction), report).Get<int>("Result");
    }

    std::vector<std::string> PushNames() { return Names(Settle(mClient)); }
    // The battle goes on for that long on the server's clock.
    void Fought(const std::string& span) { EXPECT_TRUE(mServer.Command("clock +" + span).ends_with("ok")); }

    const int kUID;
    TestClient& mClient;
};

TEST_F(BattlesTest, EachModeStartsReportsOnceAndEnds) {
    PlayerRecord worn = Saved(kUID);
    worn.ModelClothBag.CurUse = 71;
    worn.ModelWeaponBag.CurUse = 72;
    worn.RideBag.CurUse = 73;
    worn.WindBag.CurUse = 74;
    Save(kUID, worn);
    const std::vector<std::tuple<std::string, std::string, std::string>> modes = {
        {"adventure", "OnEventDungeon", "OnDungeonOver"},
        {"team", "OnEventPVPDungeon", "OnPVPDungeonOver"},
        {"ladder", "OnLadderDungeon", "OnLadderDungeonOver"},
        {"trade", "OnCountryBUSIDungeon", "OnCountryBUSIDungeonOver"},
        {"war", "OnCountryWarDungeon", "OnCountryWarDungeonOver"},
        {"boss", "OnWorldBossDungeon", "OnWorldBossDungeonOver"},
    };
    for (const auto& [word, startPush, endPush] : modes) {
        SCOPED_TRACE(word);
        const auto start = Start(fmt::format("{} {}", word, kUID));
        EXPECT_EQ(start.InnerKV.ServerCall(), startPush);
        const auto begun = Begun(start);
        EXPECT_FALSE(begun.DunKey->empty());
        EXPECT_NE(begun.DunID.Value, 0);

        const auto fight = mClient.CellCall(Calls::OnGetMyFightData{.Pet = 1, .DunKey = begun.DunKey});
        const auto record = Calls::ReplyOf<Calls::OnGetMyFightData>(fight).DB.Value;
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->CreateAAttr(),
                  mServer.With([this](LocalServer& server) { return server.State<Players>().Attributes(kUID)->Role; }));
        EXPECT_EQ(std::pair(record->UID, record->CK),
                  std::pair(kUID, Game::BattleCheck::MakeCK(begun.DunKey.Value, kUID)));
        // The figure wears the looks that the role wears.
        EXPECT_EQ(
            std::tuple(record->ModelClothTreeID, record->ModelWeaponTreeID, record->RideTreeID, record->WindTreeID),
            std::tuple(71, 72, 73, 74));

        Fought("10m");
        EXPECT_EQ(Reported(Report(start, 3, 3)), 1);
        // A ladder battle's gains reach the bag before its end push.
        const std::vector<std::string> names = PushNames();
        const std::vector<std::string> expected =
            word == "ladder" ? std::vector<std::string>{"OnUserBag", endPush} : std::vector<std::string>{endPush};
        EXPECT_EQ(names, expected);
        EXPECT_EQ(Reported(Report(start, 3, 3)), 0) << "reported once";
    }
}

TEST_F(BattlesTest, AlteredReportsAreRefusedAndALeaveHasNoEndPush) {
    const auto start = Start(fmt::format("war {} {}", kUID, 900005));
    EXPECT_EQ(start.Get<Game::CountryFightWar>("DunData")->OpponentUID, 900005);
    EXPECT_EQ(mClient.CellCall(Calls::OnGetMyFightData{.DunKey = "other"}).Get<int>("Result"), 0);

    const auto altered = [&](const std::string& key, QZBase::Value value) {
        QZBase::KeyValues report = Report(start, 3, 3);
        for (auto& [name, old] : report) {
            if (name == key) old = value;
        }
        return Reported(report);
    };
    EXPECT_EQ(altered("DunData", Game::CountryFightWar{.OpponentUID = 900006}), 0);
    EXPECT_EQ(altered("NetKey", Begun(start).NetKey + 1), 0);
    EXPECT_EQ(altered("OverKind", 7), 0);
    UserGameEventCheckData forged;
    forged.StringKey = "WK=x|DK=y|NK=0|OK=3";
    EXPECT_EQ(altered("ECData", forged), 0);
    EXPECT_EQ(altered("KillNPC", std::vector<int>{55, 3}), 0);
    EXPECT_EQ(altered("DropList",
                      Game::DropResult::ListToBytes(std::vector<Game::DropResult>{{Game::DropKind::Item, 9, 20}})),
              0);
    auto resealed = Game::BattleCheck::Seal({{"WK", Begun(start).WorldKey}}, {}, "another battle");
    EXPECT_EQ(altered("ECData", resealed), 0);
    EXPECT_EQ(Reported(Report(start, 2, 3)), 0) << "another end than the battle's";
    EXPECT_TRUE(PushNames().empty());

    // Leaving keeps the battle's own end inside the check data.
    EXPECT_EQ(Reported(Report(start, 4, 2)), 1);
    EXPECT_TRUE(PushNames().empty());
}

TEST_F(BattlesTest, TheWorldBossKeepsItsDamageAcrossFightsAndMayHoldMoreThanAFighter) {
    const auto fight = [&](const std::string& line, int damage) {
        const auto start = Start(line);
        QZBase::KeyValues report = Report(start, 2, 2);
        report.insert(report.begin() + 4, {"TolDmg", damage});
        Fought("10m");
        EXPECT_EQ(Reported(report), 1);
        const auto end = Named(Settle(mClient), "OnWorldBossDungeonOver").at(0);
        return std::tuple(start.Get<Game::WorldBossOpenDungeonData>("WBDD")->CurHP, end.Get<int>("Damage"),
                          end.Get<int>("TolDamage"), end.Get<Game::WorldBossMyData>("MyDB")->Count);
    };
    EXPECT_EQ(fight(fmt::format("boss {} 5000000", kUID), 700), std::tuple(5'000'000'000, 700, 700, 1));
    EXPECT_EQ(fight(fmt::format("boss {}", kUID), 300), std::tuple(4'999'999'300, 300, 1000, 2));
    EXPECT_EQ(fight(fmt::format("boss {} 1", kUID), 5000), std::tuple(1000, 1000, 1000, 1))
        << "a new boss, and no more than it has";
    EXPECT_EQ(mServer.Command(fmt::format("boss {}", kUID + 1)).substr(0, 6), "error:") << "not online";
}

// The day's boss comes with the population's damage already dealt; each entry spends one of the day's attempts and
// starts a battle whose report is taken once, and whose damage ranks the role among the others.
TEST_F(BattlesTest, TheDaysWorldBossTakesAFewEntriesADayAndRanksTheRoleAmongItsOtherAttackers) {
    const auto info = [&] { return Calls::ReplyOf<Calls::OnGetBossInfo>(CountryCall(kUID, Calls::OnGetBossInfo{})); };
    const auto first = info();
    ASSERT_TRUE(first.BossData.Value);
    const Game::WorldBossData boss = *first.BossData.Value;
    EXPECT_EQ(boss.Status, Game::WorldBossData::STATUS_ALIVE);
    EXPECT_LT(boss.CurHP, boss.TolHP) << "the population struck first";
    const auto ranking = first.RankDic->ToIMSList<Game::WorldBossAttacker>();
    EXPECT_EQ(ranking.size(), 14u);
    EXPECT_EQ(first.MyRank, 0);
    EXPECT_EQ(Calls::ReplyOf<Calls::OnGetBossHP>(CountryCall(kUID, Calls::OnGetBossHP{.GID = boss.GroupID})).HP,
              boss.CurHP);
    EXPECT_NE(Result(CountryCall(kUID, Calls::OnGetBossHP{.GID = "elsewhere"})), 1);

    const auto enter = [&] { return mClient.CellCall(Calls::OnEnterWorldBoss{}); };
    ASSERT_EQ(Result(enter()), 1);
    auto pushes = Settle(mClient);
    const auto start = Named(pushes, "OnWorldBossDungeon").at(0);
    EXPECT_EQ(start.Get<Game::WorldBossOpenDungeonData>("WBDD")->CurHP, boss.CurHP);

    QZBase::KeyValues report = Report(start, 2, 2);
    report.insert(report.begin() + 4, {"TolDmg", 60});
    Fought("5s");
    EXPECT_EQ(Reported(report), 1);
    const auto end = Named(Settle(mClient), "OnWorldBossDungeonOver").at(0);
    EXPECT_EQ(end.Get<int>("Damage"), 60);
    EXPECT_EQ(Reported(report), 0) << "a report is taken once";
    const auto after = info();
    EXPECT_EQ(after.BossData.Value->CurHP, boss.CurHP - 60);
    EXPECT_EQ(after.MyData.Value->Count, 1);
    EXPECT_EQ(after.MyData.Value->TolDmg, 60);
    EXPECT_EQ(after.MyRank, 15) << "below every other attacker";

    for (int i = 1; i < 5; ++i) {
        ASSERT_EQ(Result(enter()), 1) << "attempt " << i + 1;
        Settle(mClient);
    }
    const auto spent = enter();
    EXPECT_EQ(spent.Get<int>("ErrNo"), Calls::OnEnterWorldBoss::kNoAttempts);
    Command("clock +1d");
    EXPECT_EQ(Result(enter()), 1) << "a new day, a new boss";
    Settle(mClient);
    Command("world-boss close");
    EXPECT_EQ(enter().Get<int>("ErrNo"), Calls::OnEnterWorldBoss::kBossGone);
}

// A report may claim no more than the role's side could have done in the time that the server saw the battle last:
// one that kills the boss at once, or wins over opponents whose hit points it could not yet have taken, is refused,
// and neither the boss nor anything else changes. The same report is taken once the battle has lasted long enough.
TEST_F(BattlesTest, AReportBeyondWhatTheSideCouldDoIsRefused) {
    const auto boss = Start(fmt::format("boss {} 20000", kUID));
    QZBase::KeyValues report = Report(boss, 2, 2);
    report.insert(report.begin() + 4, {"TolDmg", 20'000'000});
    EXPECT_EQ(Reported(report), 0) << "the whole boss in no time";
    EXPECT_TRUE(PushNames().empty());
    Fought("2s");
    EXPECT_EQ(Reported(report), 0) << "nor in two seconds";
    report.at(4).Val = 60;
    EXPECT_EQ(Reported(report), 1) << "what a few hits can do";
    EXPECT_EQ(Named(Settle(mClient), "OnWorldBossDungeonOver").at(0).Get<int>("TolDamage"), 60);

    for (const char* word : {"ladder", "war", "team", "trade"}) {
        SCOPED_TRACE(word);
        const auto start = Start(fmt::format("{} {}", word, kUID));
        EXPECT_EQ(Reported(Report(start, 3, 3)), 0) << "a win at once";
        EXPECT_TRUE(PushNames().empty());
        EXPECT_EQ(Reported(Report(start, 2, 2)), 1) << "a loss may come at once";
        PushNames();
    }
}

// The party fights too: a finisher of a companion in the formation, which the player may tap at any moment, and a worn
// pet with its own skill each raise what a report may claim, and taking them out of the party lowers it again. The
// boss takes no more than a set share of its hit points from one hit, so each strike adds at most that share.
TEST_F(BattlesTest, TheFormationsFinisherAndAWornPetRaiseWhatAReportMayClaim) {
    Row(Game::TableDef::SKILLEFF, "效果_斩",
        {{Game::TABSkillEff::Kind, static_cast<int>(Game::DamageKind::物理伤害)},
         {Game::TABSkillEff::DmgCalc, "4000"}});
    const int strike = Row(Game::TableDef::SKILL, "黎明斩",
                           {{Game::TABSkill::Target, static_cast<int>(Game::SKILLTarget::单个敌人)},
                            {Game::TABSkill::Effect, "效果_斩"},
                            {Game::TABSkill::CD, 20'000}});
    Row(Game::TableDef::HELPER, "艾达", {{Game::TABHelper::Skill, "黎明斩"}, {Game::TABHelper::Parts, 1}});
    Row(Game::TableDef::FIGHTPET, "wolf");
    const auto claim = [&](int damage) {
        const auto boss = Start(fmt::format("boss {} 20000", kUID));
        QZBase::KeyValues report = Report(boss, 2, 2);
        report.insert(report.begin() + 4, {"TolDmg", damage});
        Fought("3s");
        const int result = Reported(report);
        Settle(mClient);
        return result;
    };
    EXPECT_EQ(claim(2000), 0) << "the heroine alone";

    PlayerRecord record = Saved(kUID);
    auto ada = std::make_shared<Game::HelperItem>();
    ada->HelperID = Key("艾达");
    ada->Level = 1;
    record.HelperEquip.AllList[0].ItemData = ada;
    Save(kUID, record);
    EXPECT_EQ(claim(2000), 1) << "her finisher lands once";
    EXPECT_EQ(claim(100'000), 0) << "but not fifty times in three seconds";

    record.HelperEquip.AllList[0].ItemData = nullptr;
    auto wolf = std::make_shared<Game::PetItem>();
    wolf->PetID = Key("wolf");
    wolf->Level = 1;
    wolf->SkillList = {strike};
    record.PetBag.CurPet1 = wolf;
    Save(kUID, record);
    EXPECT_EQ(claim(2000), 1) << "the pet strikes with the same skill";

    record.PetBag.CurPet1 = nullptr;
    Save(kUID, record);
    EXPECT_EQ(claim(2000), 0) << "and alone again";
}

// A battle is bounded by how long the server's clock ran forward under it: no time limit ends a battle, and a clock
// set back takes nothing off.
TEST_F(BattlesTest, AReportIsBoundedByAllTheTimeThatTheBattleLasted) {
    const auto boss = Start(fmt::format("boss {} 20000", kUID));
    QZBase::KeyValues report = Report(boss, 2, 2);
    report.insert(report.begin() + 4, {"TolDmg", 200'000});
    Fought("1h");
    EXPECT_EQ(Reported(report), 0) << "more than an hour of hits";
    Fought("1h");
    Command("clock -3h");
    EXPECT_EQ(Reported(report), 1) << "two hours, and the clock set back";
}

}  // namespace
}  // namespace QZ::Server
