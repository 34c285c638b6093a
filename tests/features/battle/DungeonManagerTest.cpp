#include "features/battle/DungeonManager.h"

#include "battle/BattleCheck.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/modes/DungeonLadderPVE.h"
#include "battle/modes/GameDungeonWorldBoss.h"
#include "features/events/GameEventManager.h"
#include "network/calls/NetManager.h"
#include "player/records/GameUserFullInfo.h"
#include "player/records/LadderFightRecords.h"
#include "protocol/Battles.h"
#include "protocol/Costs.h"
#include "protocol/Ladder.h"
#include "tests/support/PlayerTest.h"
#include "tools/playtest/player/Sight.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;

constexpr int kOpponent = 900004;

class DungeonManagerTest : public PlayerTest {
protected:
    DungeonManagerTest() {
        ActorAttr attr;
        attr.Set(ALLAttrDef::生命, 50);
        Script<Calls::OnLFData>(Ok({{"Level", 3}, {"Nick", "Kit"}, {"AAttr", attr.ToBytesArr()}}));
        Answer<Calls::OnDunOver>(Ok());
    }

    static DungeonManager& Manager() { return *API().DungeonMgr; }

    // From now on that answer to a call of the player's cell, which is counted; `also` runs with each call, on the
    // server's thread.
    template <Calls::ToPlayerCell Declared>
    void Answer(const Server::Message& reply, std::function<void(Server::Call&)> also = {}) {
        Answer<Declared>([reply](const Server::Call&) { return reply; }, std::move(also));
    }
    // The same with a reply made for each call, on the server's thread.
    template <Calls::ToPlayerCell Declared>
    void Answer(std::function<Server::Message(const Server::Call&)> reply,
                std::function<void(Server::Call&)> also = {}) {
        const std::string function(Declared::kFunction);
        mServer.With([&](Server::LocalServer& server) {
            const bool isNew = !mAnswers.contains(function);
            mAnswers[function].Reply = std::move(reply);
            mAnswers[function].Also = std::move(also);
            if (isNew) {
                server.OnCell(function, [this](Server::Call& call) {
                    Counted& counted = mAnswers.at(call.Function);
                    ++counted.Calls;
                    counted.Last = call.Request;
                    if (counted.Also) counted.Also(call);
                    return counted.Reply(call);
                });
            }
            return 0;
        });
    }
    // The calls since the last time.
    template <class Declared>
    int Asked() {
        const std::string function(Declared::kFunction);
        return mServer.With([&](Server::LocalServer&) { return std::exchange(mAnswers[function].Calls, 0); });
    }
    // The last call, read by its declaration, and as it came.
    template <class Declared>
    std::optional<Declared> Last() {
        const auto request = LastMessage<Declared>();
        return request ? std::optional(Calls::Read<Declared>(*request)) : std::nullopt;
    }
    template <class Declared>
    std::optional<Server::Message> LastMessage() {
        const std::string function(Declared::kFunction);
        return mServer.With([&](Server::LocalServer&) { return mAnswers[function].Last; });
    }

    // The fighting record that the server would give for the battle of `dunKey`.
    static Server::Message Record(const std::string& dunKey, int uid = kUID) {
        ActorAttr attr;
        attr.Set(ALLAttrDef::生命, 900);
        return Ok(Calls::OnGetMyFightData::Reply{.DB = UserMyData{.UID = uid,
                                                                  .Level = 5,
                                                                  .Work = 1,
                                                                  .AttrData = attr.ToBytesArr(),
                                                                  .CK = BattleCheck::MakeCK(dunKey, uid)}});
    }

    // A ladder battle, started by its push and built behind the loading screen.
    std::shared_ptr<GameDungeon> StartLadder(const std::string& dunKey) {
        Answer<Calls::OnGetMyFightData>(Record(dunKey));
        Push("OnLadderDungeon", {{"DunID", QZBase::StringEx::ToInt("天梯赛_dd7u7")},
                                 {"WorldKey", "w"},
                                 {"DunKey", dunKey},
                                 {"NetKey", 5},
                                 {"LData", LadderDungeonData{.ChallengeUID = kUID, .OpponentUID = kOpponent}}});
        EXPECT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildSceneOver; }, 30));
        return Manager().GDungeon();
    }

    // An adventure battle of that event, started by its push; its build and scene follow on the frames after.
    void PushAdventure(const std::string& dunId, const std::string& dunKey, const UserGameEventData& event) {
        Answer<Calls::OnGetMyFightData>(Record(dunKey));
        Push("OnEventDungeon", {{"DunID", QZBase::StringEx::ToInt(dunId)},
                                {"WorldKey", "w"},
                                {"DunKey", dunKey},
                                {"NetKey", 5},
                                {"EData", event}});
    }

    // Runs until the main scene is back, with neither the loading screen nor the reconnect's in front of it.
    bool ReachesTheMainSceneAgain() {
        const ViewManager& views = *API().ViewMgr;
        return RunUntil(
            [&] {
                return GameSceneManager::IsScene(SceneDef::MainScene) && !views.IsViewOpen(ViewList::GameEnterView) &&
                       !views.IsViewOpen(ViewList::ConnectNetView);
            },
            30);
    }

    // Once every fighter is born.
    void KillCampB(GameDungeon& dungeon) {
        RunSeconds(1);
        for (const ActorPtr& actor : dungeon.ListB()) {
            if (actor) actor->SetHP(0);
        }
    }

private:
    struct Counted {
        std::function<Server::Message(const Server::Call&)> Reply;
        std::function<void(Server::Call&)> Also;
        std::optional<Server::Message> Last;
        int Calls = 0;
    };
    // The server's thread's.
    std::map<std::string, Counted> mAnswers;
};

TEST_F(DungeonManagerTest, ALadderBattleIsBuiltReportedOnceAndEndedByItsPush) {
    const auto dungeon = StartLadder("ladder_0_a");
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(Manager().DunID(), QZBase::StringEx::ToInt("天梯赛_dd7u7"));
    EXPECT_EQ(LastRequest<Calls::OnLFData>()->OUID.Value, kOpponent);
    ASSERT_NE(Manager().GetMyData(), nullptr);
    EXPECT_EQ(Manager().ListB()[1]->Nick(), "Kit");

    KillCampB(*dungeon);
    RunSeconds(3);
    EXPECT_EQ(dungeon->OverKind, DungeonOverKind::AllMonsterDie);
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 1);
    const auto report = Last<Calls::OnDunOver>().value();
    // The ladder's report names the opponent beyond the declared head.
    EXPECT_EQ(std::tuple(*report.DunKey, *report.OverKind, LastMessage<Calls::OnDunOver>()->Get<int>("OUID")),
              std::tuple("ladder_0_a", 3, kOpponent));

    // Accepted: leaving sends no second report.
    Push("OnLadderDungeonOver", {{"LDResult", LadderDungeonResult{.UID = kUID, .OverKind = 3}}});
    Manager().QuitGameInScene(DungeonManager::kToMain);
    RunSeconds(2);
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 0);
    EXPECT_EQ(Manager().GDungeon(), nullptr);
}

TEST_F(DungeonManagerTest, LeavingARunningBattleReportsAQuitAndLeavesEvenIfRefused) {
    StartLadder("ladder_0_b");
    Answer<Calls::OnDunOver>(Fail(3));
    Manager().QuitGameInScene(DungeonManager::kToMain);
    RunSeconds(2);
    EXPECT_EQ(Last<Calls::OnDunOver>()->OverKind.Value, 4);
    EXPECT_EQ(Manager().GDungeon(), nullptr);
    EXPECT_EQ(Manager().CurDunKey(), "");
}

TEST_F(DungeonManagerTest, ARecordForAnotherBattleOrPlayerIsAskedForAgainAndThenRefused) {
    int calls = 0;
    std::optional<UserMyData> got;
    Finish(Manager().GetMyFightData(
        true,
        [&](auto record) {
            ++calls;
            got = record;
        },
        5));
    EXPECT_EQ(calls, 1) << "without a battle, at once";

    const auto dungeon = StartLadder("ladder_0_c");
    EXPECT_EQ(Asked<Calls::OnGetMyFightData>(), 1) << "the battle's own";
    for (const auto& reply : {Record("another"), Record("ladder_0_c", kUID + 1), Server::Message(Fail(1))}) {
        Answer<Calls::OnGetMyFightData>(reply);
        Finish(Manager().GetMyFightData(
            true,
            [&](auto record) {
                ++calls;
                got = record;
            },
            5));
        EXPECT_EQ(Asked<Calls::OnGetMyFightData>(), 6);
        EXPECT_FALSE(got.has_value());
    }
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(Last<Calls::OnGetMyFightData>()->Pet.Value, 1);
}

TEST_F(DungeonManagerTest, AReportEndsSilentlyWhenItsBattleIsGone) {
    const auto first = StartLadder("ladder_0_d");
    KillCampB(*first);
    RunSeconds(0.3f);
    EXPECT_EQ(first->OverKind, DungeonOverKind::AllMonsterDie);
    // Link loss in the report's first second.
    Manager().OnClearWhenNetBreak();
    RunSeconds(2);
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 0);

    // A new start push while one is being built.
    Answer<Calls::OnGetMyFightData>(Record("ladder_0_e"));
    Push("OnLadderDungeon",
         {{"DunID", 0}, {"DunKey", "ladder_0_e"}, {"LData", LadderDungeonData{.OpponentUID = kOpponent}}});
    Push("OnLadderDungeon",
         {{"DunID", 0}, {"DunKey", "ladder_0_f"}, {"LData", LadderDungeonData{.OpponentUID = kOpponent}}});
    EXPECT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildSceneOver; }, 30));
    EXPECT_EQ(Manager().CurDunKey(), "ladder_0_f");
}

// A start that takes the place of a battle still behind its loading screen, one frame after it or once the first one is
// built and its scene is in: the cover stays up, frame by frame, until the battle that is current is built and its
// screen is open, so that the player sees neither the empty scene nor a battle screen before its battle. That battle is
// built once, by its own load, with one fighting record asked for and one fighter in each place.
TEST_F(DungeonManagerTest, ABattleThatTakesThePlaceOfOneStillLoadingIsBuiltOnce) {
    const auto ladder = [](const std::string& dunKey) -> KeyValues {
        return {{"DunID", QZBase::StringEx::ToInt("天梯赛_dd7u7")},
                {"DunKey", dunKey},
                {"LData", LadderDungeonData{.ChallengeUID = kUID, .OpponentUID = kOpponent}}};
    };
    // Each record is the one of the battle that asks for it.
    Answer<Calls::OnGetMyFightData>(
        [](const Server::Call& call) { return Record(Calls::Read<Calls::OnGetMyFightData>(call.Request).DunKey); });
    const ViewManager& views = *API().ViewMgr;
    const struct {
        const char* Name;
        bool OnceTheFirstsSceneIsIn;
        int Records;
    } cases[] = {{"a frame after the first", false, 1}, {"once the first's scene is in", true, 2}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        const std::string first = std::string("ladder_2_a_") + (each.OnceTheFirstsSceneIsIn ? "1" : "0");
        const std::string second = std::string("ladder_2_b_") + (each.OnceTheFirstsSceneIsIn ? "1" : "0");
        int uncovered = 0;
        const auto builtAndShown = [&](const std::string& dunKey) {
            const auto& current = Manager().GDungeon();
            const bool built = current && current->DunKey == dunKey && current->IsBuildSceneOver;
            if (!views.IsViewOpen(ViewList::GameEnterView) && !(built && views.IsViewOpen(ViewList::DungeonView)))
                ++uncovered;
            return built && !views.IsViewOpen(ViewList::GameEnterView);
        };
        Push("OnLadderDungeon", ladder(first));
        if (each.OnceTheFirstsSceneIsIn) {
            ASSERT_TRUE(RunUntil(
                [&] {
                    builtAndShown(first);
                    return GameSceneManager::IsInMatch();
                },
                30));
        }
        Push("OnLadderDungeon", ladder(second));
        ASSERT_TRUE(RunUntil([&] { return builtAndShown(second); }, 30));
        EXPECT_EQ(uncovered, 0) << "frames without the cover before the battle was built";
        const auto dungeon = Manager().GDungeon();
        EXPECT_EQ(Asked<Calls::OnGetMyFightData>(), each.Records);
        EXPECT_EQ(dungeon->NewActorQueueSize(), 2) << "the player and the opponent, each made once";
        RunSeconds(1);
        EXPECT_EQ(Asked<Calls::OnGetMyFightData>(), 0);
        EXPECT_EQ(dungeon->NewActorQueueSize(), 0) << "every fighter made is born";
        KillCampB(*dungeon);
        RunSeconds(1.5f);
        EXPECT_EQ(Asked<Calls::OnDunOver>(), 1);
        EXPECT_EQ(Last<Calls::OnDunOver>()->DunKey.Value, second);
        Manager().QuitGameInScene(DungeonManager::kToMain);
        EXPECT_TRUE(ReachesTheMainSceneAgain());
        EXPECT_EQ(Asked<Calls::OnDunOver>(), 0) << "its report was taken";
    }
}

// The link cut before the fighting record's reply takes the battle with it: once the role is back, the player leaves
// the battle's scene with a word of why, rather than standing in a battle that never begins.
TEST_F(DungeonManagerTest, ABattleWhoseStartIsLostWithTheLinkIsLeftOnceTheRoleIsBack) {
    GlobalAPI::NetStep = GameNetStep::WithUserCount;
    AnswerRoleLogin();
    ASSERT_EQ(mServer.Command("fault OnGetMyFightData 1 cut"), "ok");
    Answer<Calls::OnGetMyFightData>(Record("ladder_1_a"));
    Push("OnLadderDungeon", {{"DunID", QZBase::StringEx::ToInt("天梯赛_dd7u7")},
                             {"DunKey", "ladder_1_a"},
                             {"LData", LadderDungeonData{.ChallengeUID = kUID, .OpponentUID = kOpponent}}});
    const ViewManager& views = *API().ViewMgr;
    EXPECT_TRUE(ReachesTheMainSceneAgain());
    EXPECT_TRUE(API().NetMgr->IsConnected());
    EXPECT_EQ(Manager().GDungeon(), nullptr);
    EXPECT_FALSE(views.IsViewOpen(ViewList::DungeonView));
    EXPECT_FALSE(views.IsViewOpen(ViewList::LoginView));
    EXPECT_THAT(TakeMessages(), testing::Contains("连接中断，战斗已中止"));
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 0) << "a battle that never began is not reported";
    GlobalAPI::NetStep = GameNetStep::WithDown;
}

// The link cut as the battle's end is reported, once the server has taken the report: rather than standing on the
// page with what the battle left, out of touch and told nothing, the game links again and logs the role in, and then
// leaves the battle with a word of why, for a page that shows what the server holds.
TEST_F(DungeonManagerTest, ABattleWhoseReportIsLostWithTheLinkIsLeftOnceTheRoleIsBackAsTheServerHasIt) {
    GlobalAPI::NetStep = GameNetStep::WithUserCount;
    AnswerRoleLogin([](Server::Call& call) {
        call.From.Push("OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.UID = kUID, .Level = 2, .Work = 1}}});
    });
    const auto dungeon = StartLadder("ladder_0_h");
    ASSERT_NE(dungeon, nullptr);
    ASSERT_EQ(mServer.Command("fault OnDunOver 1 cut"), "ok");
    KillCampB(*dungeon);
    const ViewManager& views = *API().ViewMgr;
    EXPECT_TRUE(RunUntil([&] { return views.IsViewOpen(ViewList::ConnectNetView); }, 10));
    EXPECT_TRUE(GameSceneManager::IsInMatch()) << "the link is sought from the battle, before the page shows";
    EXPECT_TRUE(ReachesTheMainSceneAgain());
    EXPECT_TRUE(API().NetMgr->IsConnected());
    EXPECT_EQ(User().Level, 2);
    EXPECT_EQ(Manager().GDungeon(), nullptr);
    EXPECT_FALSE(views.IsViewOpen(ViewList::LoginView));
    EXPECT_THAT(TakeMessages(), testing::Contains("连接中断，已重新登录"));
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 1) << "a battle that the server may have counted is not reported again";
    GlobalAPI::NetStep = GameNetStep::WithDown;
}

// A battle still being fought when a call beside it goes unanswered, as the automatic fight's cost may: that call's
// waiting view takes the player to the login screen, which links again and leads back in by the server screen, and the
// battle goes with the link. Once the link is back the player is told what became of it.
TEST_F(DungeonManagerTest, ABattleLostAsACallsWaitTakesThePlayerToTheLoginScreenIsToldOfThere) {
    GlobalAPI::NetStep = GameNetStep::WithUserCount;
    AnswerRoleLogin();
    const auto dungeon = StartLadder("ladder_0_c");
    ASSERT_NE(dungeon, nullptr);
    Answer<Calls::OnComCost>(Ok());
    ASSERT_EQ(mServer.Command("fault OnComCost 1 drop"), "ok");
    API().StartRoutine(User().OnComCost("自动战斗筛选消耗_1", {}));
    const ViewManager& views = *API().ViewMgr;
    ASSERT_TRUE(RunUntil([&] { return views.IsViewOpen(ViewList::LoginView); }, 30));
    EXPECT_TRUE(RunUntil([&] { return !views.IsViewOpen(ViewList::ReConnectNetView); }, 30));
    RunSeconds(1);
    EXPECT_EQ(Manager().GDungeon(), nullptr);
    EXPECT_THAT(TakeMessages(), testing::Contains("连接中断，战斗已中止"));
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 0) << "a battle that never ended is not reported";
    GlobalAPI::NetStep = GameNetStep::WithDown;
}

// The reply to a battle's report came damaged, which the game takes for none, though the server had taken the report
// and sent the end push behind it. The result screen that the push opened leads the player on, as after any battle,
// and the battle counts as reported. Going to the page instead closed that screen, and left the battle's spent card in
// front of the carousel, where the automatic fight stood before it for good.
TEST_F(DungeonManagerTest, AReportWhoseReplyCannotBeReadEndsOnTheResultScreenOfTheEndPushBehindIt) {
    const UserGameEventData event{.EventID = QZBase::StringEx::ToInt("序章_守住余烬"), .ClnIKey = 77};
    Answer<Calls::OnDunOver>(Ok(), [event](Server::Call& call) {
        call.From.PushAfterReply("OnDungeonOver", {{"OverKind", 3}, {"EData", event}});
    });
    PushAdventure("副本_序章", "adventure_0_a", event);
    ASSERT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildSceneOver; }, 30));
    ASSERT_EQ(mServer.Command("fault OnDunOver 1 damage"), "ok");
    KillCampB(*Manager().GDungeon());
    RunSeconds(4);
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 1);
    EXPECT_TRUE(API().NetMgr->IsConnected());
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::DungeonResultView));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::MainView));
    EXPECT_EQ(API().GameEventMgr->LastWinEventDataClnKey, 77);

    // Left from there, as its screen leaves, the battle is not reported again.
    Manager().QuitGameInScene(DungeonManager::kToMain);
    EXPECT_TRUE(ReachesTheMainSceneAgain());
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 0);
    EXPECT_EQ(Manager().GDungeon(), nullptr);
}

TEST_F(DungeonManagerTest, WithoutAnOpponentThePlayerLeavesWithAQuit) {
    Script<Calls::OnLFData>(Fail(7));
    Answer<Calls::OnGetMyFightData>(Record("ladder_0_g"));
    Push("OnLadderDungeon",
         {{"DunID", 0}, {"DunKey", "ladder_0_g"}, {"LData", LadderDungeonData{.OpponentUID = kOpponent}}});
    EXPECT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildDungeonOver; }, 30));
    EXPECT_THAT(TakeMessages(), testing::Contains("无法获取对手数据:7"));
    EXPECT_TRUE(RunUntil([this] { return Last<Calls::OnDunOver>().has_value(); }, 30));
    EXPECT_EQ(Last<Calls::OnDunOver>()->OverKind.Value, 4);
    EXPECT_TRUE(RunUntil([] { return !Manager().GDungeon(); }, 30));
}

TEST_F(DungeonManagerTest, ACompanionSkillRefusalIsToldAtMostOnceInThreeSeconds) {
    StartLadder("ladder_0_h");
    RunSeconds(1);
    int taken = 0;
    const auto tryUnknown = [&] { Finish(Manager().OnTryUseHelperSkill(12345, [&](bool) { ++taken; })); };
    tryUnknown();
    tryUnknown();
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("冷却中"));
    RunSeconds(3);
    tryUnknown();
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("冷却中"));
    EXPECT_EQ(taken, 0);
}

TEST_F(DungeonManagerTest, ABattleWithoutASceneTakesTheUsualOneAndAStoppingGameReportsNothing) {
    Answer<Calls::OnGetMyFightData>(Record("ladder_0_i"));
    Push("OnLadderDungeon",
         {{"DunID", 0}, {"DunKey", "ladder_0_i"}, {"LData", LadderDungeonData{.OpponentUID = kOpponent}}});
    EXPECT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildSceneOver; }, 30));
    EXPECT_THAT(TakeMessages(), testing::Contains("副本场景错误，使用默认场景"));
    EXPECT_TRUE(GameSceneManager::IsScene(SceneDef::PVEScene));

    KillCampB(*Manager().GDungeon());
    GlobalAPI::IsGameRunning = false;
    RunSeconds(2);
    GlobalAPI::IsGameRunning = true;
    EXPECT_EQ(Manager().GDungeon()->OverKind, DungeonOverKind::AllMonsterDie);
    EXPECT_EQ(Asked<Calls::OnDunOver>(), 0);
}

TEST_F(DungeonManagerTest, CommandsAndQueriesAreSafeWithoutABattle) {
    int taken = 0;
    Finish(Manager().OnTryUseHelperSkill(5, [&](bool) { ++taken; }));
    Finish(Manager().TrySwitchDunPos(1));
    Finish(Manager().TryPointTargetB(0));
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(std::tuple(Manager().DunID(), Manager().EventID(), Manager().CurDunKey(), Manager().ListA().size()),
              std::tuple(0, 0, "", 0U));
    EXPECT_EQ(DungeonManager::GetActorByUID(nullptr, kUID), nullptr);
}

TEST_F(DungeonManagerTest, AnAdventuresEndShowsItsEventsResult) {
    const auto screen = [](int overKind, std::string_view eventKey, int flag = 0) {
        const UserGameEventData event{.EventID = QZBase::StringEx::ToInt(eventKey), .EventFlag = flag};
        return DungeonManager::DungeonOverScreen(
            GNetMessage(Server::Message({{"OverKind", overKind}, {"EData", event}})), 0);
    };
    const auto tower = screen(13, "爬塔_3", 4);
    EXPECT_EQ(std::tuple(tower.View, tower.Data.Title, tower.Data.DunFlag),
              std::tuple(ViewList::DungeonResultView, "闯关成功(3层)", 4));
    EXPECT_EQ(screen(3, "序章_守住余烬").Data.Title, "战斗胜利");
    for (const int lost : {12, 4, -3}) {
        const auto screenOfLoss = screen(lost, "爬塔_3", 4);
        EXPECT_EQ(std::pair(screenOfLoss.View, screenOfLoss.Data.DunFlag),
                  std::pair(ViewList::DungeonResultLostView, 4));
    }
    // A lord among the fallen, the prologue's phantom too, is named on the victory; monsters are not.
    const auto id = [](std::string_view key) { return QZBase::StringEx::ToInt(key); };
    EXPECT_EQ(DungeonManager::LordFelled({id("怪物_软泥怪"), 1, id("首领_朽木之王"), 3}), "朽木之王");
    EXPECT_EQ(DungeonManager::LordFelled({id("首领_食日之龙的幻影"), 1}), "食日之龙的幻影");
    EXPECT_EQ(DungeonManager::LordFelled({id("怪物_软泥怪"), 1, id("怪物_灰烬之影"), 1}), "");
}

// The enemies left are those standing and those still to come, from the first frame that shows the count: of four
// slimes three stand in the lanes at 4/4, and the fourth takes the place of the first to fall at 3/4.
TEST_F(DungeonManagerTest, TheEnemiesLeftAreThoseStandingAndThoseToComeFromTheBattlesFirstFrame) {
    UserGameEventData event{.EventID = QZBase::StringEx::ToInt("战斗_1_1"), .ClnIKey = 78};
    event.SetMonster(0, QZBase::StringEx::ToInt("怪物_软泥怪"), 0, 4);
    PushAdventure("副本_暮色森林", "adventure_0_b", event);
    const auto count = [] {
        const auto texts = playtest::VisibleTexts("剩余数量");
        return texts.empty() ? std::string() : texts.front()->GetText();
    };
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!count().empty()) shown.push_back(count());
            return shown.size() == 30;
        },
        30));
    EXPECT_THAT(shown, testing::Each(std::string("剩余数量 4/4")));
    const GameDungeon& dungeon = *Manager().GDungeon();
    const auto standing = [&] {
        return std::ranges::count_if(dungeon.ListB(),
                                     [](const ActorPtr& actor) { return actor && !actor->IsDieOrQuit(); });
    };
    EXPECT_EQ(standing(), 3);

    const auto first = std::ranges::find_if(dungeon.ListB(), [](const ActorPtr& actor) { return actor != nullptr; });
    ASSERT_NE(first, dungeon.ListB().end());
    (*first)->SetHP(0);
    (*first)->RefreshActorDie();
    RunSeconds(0.5f);
    EXPECT_EQ(count(), "剩余数量 3/4");
    EXPECT_EQ(standing(), 2);
    RunSeconds(3);
    EXPECT_EQ(count(), "剩余数量 3/4");
    EXPECT_EQ(standing(), 3) << "the fourth has come";
}

TEST_F(DungeonManagerTest, AnEmpireWarEndWithoutAnOpponentLeavesForTheEmpire) {
    Push("OnCountryWarDungeonOver", {{"OverKind", 3}});
    EXPECT_THAT(TakeMessages(), testing::Contains("帝国战已结束"));
}

}  // namespace
}  // namespace QZ::Game
