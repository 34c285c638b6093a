// Battles against the local server's own handlers: its keys, fighting records and population are what the battles
// build from, and what the battles report passes its judgement.
#include "app/Ask.h"
#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/dungeon/GameDungeonPVE.h"
#include "features/battle/DungeonManager.h"
#include "features/events/GameEventManager.h"
#include "network/calls/NetManager.h"
#include "protocol/Events.h"
#include "server/handlers/Battles.h"
#include "server/handlers/Population.h"
#include "server/state/Accounts.h"
#include "server/state/Roles.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

class BattleAgainstTheServer : public PlayerTest {
protected:
    BattleAgainstTheServer() {
        mUID = mServer.With([](Server::LocalServer& server) {
            server.InstallFeatures();
            const Server::Account account = server.State<Server::Accounts>().Create("13800000002", "password");
            const int uid = server.State<Server::Roles>().Create(account.Id, "1", "Ada", 1).UID;
            for (Server::Session* session : server.Sessions()) session->UID = uid;
            return uid;
        });
        User().SetFromCreateRole(mUID, "1", "cell key", "db key", "Ada", UserWork::战士, "1", 0, "", 10);
    }

    static DungeonManager& Manager() { return *API().DungeonMgr; }

    bool ServerHasBattle() {
        return mServer.With(
            [this](Server::LocalServer& server) { return server.State<Server::Battles>().Of(mUID) != nullptr; });
    }

    // Camp B falls, each fighter as a blow fells it, as often as the wave maker fills it, until the battle ends. Its
    // figures are made at once, as a scene would.
    bool FellAll(GameDungeon& dungeon) {
        return RunUntil(
            [&] {
                for (const ActorPtr& actor : dungeon.ListB()) {
                    if (!actor) continue;
                    if (actor->IsInitOver && !actor->IsPrepareOK())
                        Battle().Notify("OnCreateActorOK", "data", actor, "actor", actor->DunActorKey());
                    if (!actor->IsBirthOver()) continue;
                    actor->SetHP(0);
                    actor->RefreshActorDie();
                }
                return dungeon.OverKind != DungeonOverKind::NotOver;
            },
            60);
    }

    int mUID = 0;
};

TEST_F(BattleAgainstTheServer, EachModeIsBuiltFromTheServersDataAndItsReportAccepted) {
    for (const std::string_view mode : {"adventure", "ladder", "war", "trade", "team", "boss"}) {
        SCOPED_TRACE(mode);
        // The boss has a thousand hit points, which a fighter of the first level can take in the time of the fight.
        ASSERT_THAT(mServer.Command(fmt::format("{} {}{}", mode, mUID, mode == "boss" ? " 1" : "")),
                    testing::EndsWith("ok"));
        ASSERT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildSceneOver; }, 30));
        const auto dungeon = Manager().GDungeon();
        ASSERT_NE(Manager().GetMyData(), nullptr) << "the player's own record was taken";
        // An adventure's monsters come with the event record, which the console's adventure leaves empty.
        if (mode != "adventure")
            EXPECT_TRUE(std::ranges::any_of(dungeon->ListB(), [](const ActorPtr& actor) { return actor != nullptr; }));

        // Camp B falls at once, but the fight lasts ten minutes on the server's clock: a report is bounded by what
        // the side could do in its time.
        ASSERT_THAT(mServer.Command("clock +10m"), testing::EndsWith("ok"));
        EXPECT_TRUE(FellAll(*dungeon));
        EXPECT_EQ(dungeon->OverKind, DungeonOverKind::AllMonsterDie);
        EXPECT_TRUE(RunUntil([this] { return !ServerHasBattle(); }, 30)) << "the report was judged sound";
        Manager().QuitGameInScene(DungeonManager::kToMain);
        EXPECT_TRUE(RunUntil([] { return !Manager().GDungeon(); }, 30));
    }
}

TEST_F(BattleAgainstTheServer, AWonEventsDropsReachTheBagAndWhatItsMonstersCannotDropDoesNot) {
    ASSERT_THAT(mServer.Command(fmt::format("stamina {} 50", mUID)), testing::EndsWith("ok"));
    const UserGameEventData event =
        API().GameEventMgr->MakeEventData(StringEx::ToInt("关卡_1_1"), StringEx::ToInt("战斗_1_1"));
    bool entered = false;
    Finish(Ask(Calls::OnClnEnterEvent{.EData = event},
               {this, [&entered](const GNetMessage& reply) { entered = reply.Result() == 1; }}));
    ASSERT_TRUE(entered);
    ASSERT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildSceneOver; }, 30));
    const auto dungeon = Manager().GDungeon();
    // Beside what the slimes roll as they fall: a wayfarer's sword, which they carry, and a sword of the last region,
    // which no monster of the forest does, both recorded as a kill records its drops.
    const int carried = StringEx::ToInt("装备_旅人_长剑");
    const int foreign = StringEx::ToInt("装备_烬心_长剑");
    const std::vector<DropResult> extra = {{DropKind::Equip, carried, 1}, {DropKind::Equip, foreign, 1}};
    dungeon->OnAddNPCDropList(&extra);
    ASSERT_TRUE(FellAll(*dungeon));
    ASSERT_EQ(dungeon->OverKind, DungeonOverKind::AllMonsterDie);
    ASSERT_TRUE(RunUntil([] { return API().ViewMgr->IsViewOpen(ViewList::DungeonResultView); }, 30));
    const auto inBag = [](int equipId) {
        int count = 0;
        User().EquipBag.ForAllValid([&](int, const auto& piece) { count += piece->EquipID == equipId; });
        return count;
    };
    for (const DropResult& drop : dungeon->NPCDropList()) {
        if (drop.Kind != DropKind::Equip || drop.ID == foreign) continue;
        EXPECT_EQ(inBag(drop.ID), drop.Count) << drop.DebugPrintInfo();
    }
    EXPECT_GE(inBag(carried), 1);
    EXPECT_EQ(inBag(foreign), 0) << "the server leaves out what the forest's monsters cannot drop";
    Manager().QuitGameInScene(DungeonManager::kToMain);
    EXPECT_TRUE(RunUntil([] { return !Manager().GDungeon(); }, 30));
}

TEST_F(BattleAgainstTheServer, AnAdventuresPowerWindowQueuesAPlayerOfThePopulation) {
    // Worked out before the first call, as the program does, rather than in a call that the game waits on.
    mServer.With([](Server::LocalServer& server) { server.State<Server::Population>().Prepare(); });
    ASSERT_THAT(mServer.Command(fmt::format("adventure {}", mUID)), testing::EndsWith("ok"));
    ASSERT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildSceneOver; }, 30));
    const auto adventure = std::dynamic_pointer_cast<GameDungeonPVE>(Manager().GDungeon());
    ASSERT_NE(adventure, nullptr);
    auto exclusions = std::make_shared<std::vector<int>>(1, mUID);
    for (const std::vector<int>& window : {std::vector<int>{0, std::numeric_limits<int>::max()}, {-2, -1}}) {
        const platform::RoutineHandle load =
            platform::Scheduler::Start(adventure->LoadPVEPlayerDataByPower(window, exclusions), this);
        ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }, 30));
    }
    ASSERT_EQ(exclusions->size(), 2u) << "a window that nobody fits brings nobody";
    const int ouid = exclusions->back();
    const std::string nick = mServer.With([ouid](Server::LocalServer& server) {
        const Server::OtherPlayer* player = server.State<Server::Population>().Find(ouid);
        return player ? player->Nick : std::string();
    });
    ASSERT_FALSE(nick.empty()) << "the player came from the population";
    ASSERT_EQ(adventure->NPCMaker.LeftCount(), 1);
    const ActorPtr fighter = adventure->NPCMaker.BuildNextActor();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->Nick(), nick);
    EXPECT_EQ(fighter->DunActorKey().substr(0, 2), "BU");

    Manager().QuitGameInScene(DungeonManager::kToMain);
    EXPECT_TRUE(RunUntil([] { return !Manager().GDungeon(); }, 30));
}

}  // namespace
}  // namespace QZ::Game
