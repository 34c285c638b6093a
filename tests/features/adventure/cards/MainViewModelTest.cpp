/*
 * Drives the scene that stands figures behind an event card, from a list of figure data to the
 * active children of TFModelRoot. Loads finish over later frames, so a test requests figures, runs
 * frames until the expected number is active, and then checks names, slots and scales. The child
 * count is checked apart from the active names to tell a hidden figure from a destroyed one.
 */
#include "features/adventure/cards/MainViewModel.h"

#include <gmock/gmock.h>

#include "app/resources/LoadManager.h"
#include "features/adventure/cards/MainViewEventPanelModelShow.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/QZRandom.h"
#include "platform/scene/Template.h"
#include "tests/support/GameTest.h"

namespace QZ::Game {
namespace {

MainViewModelData Figure(std::string model, float scale = 1) { return {.ModelName = std::move(model), .Scale = scale}; }

class ModelScene : public GameTest {
protected:
    // The order matters: the game is started before the template is instantiated, and the model is
    // fetched only after CheckCreateCamera.
    void SetUp() override {
        StartGame();
        show = screen.Instantiate()->Get<MainViewEventPanelModelShow>();
        show->CheckCreateCamera();
        model = show->Model();
    }

    // The figures that are shown, by name, in child order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& child : model->TFModelRoot->Children()) {
            if (child->IsActive()) names.push_back(child->Name());
        }
        return names;
    }
    // Counts hidden figures as well, unlike Shown.
    int Figures() const { return model->TFModelRoot->ChildCount(); }
    // Waits for a number of active figures, not for their names, so it returns at once if that
    // many already stand there from an earlier list.
    bool Settle(std::size_t figures = 1) {
        return RunUntil([&] { return Shown().size() == figures; }, 60);
    }

    const Template screen{R"(<RawImage behaviour="MainViewEventPanelModelShow" ImageShow="."/>)", "test.xml"};
    Ref<MainViewEventPanelModelShow> show;
    Ref<MainViewModel> model;
};

TEST_F(ModelScene, ShowsTheFirstThreeFiguresInTheirSlotsAndReusesThemByName) {
    ASSERT_TRUE(model);
    // The fourth figure must be dropped: the key ends after mon_wolf. The repeated mon_slime
    // checks that equal names still get a figure each.
    const std::vector list{Figure("mon_slime"), Figure("mon_slime"), Figure("mon_wolf", 1.5f), Figure("mon_bat")};
    EXPECT_EQ(MainViewModel::MakeShowKey(list), "mon_slime|mon_slime|mon_wolf|");
    model->ShowModel(list);
    ASSERT_TRUE(Settle(3));
    EXPECT_THAT(Shown(), testing::ElementsAre("model_mon_slime", "model_mon_slime", "model_mon_wolf"));
    const auto wolf = model->TFModelRoot->Children()[2];
    EXPECT_EQ(wolf->LocalPosition(), Vec3(2, 0.5f, 2));
    // The scale asked for is multiplied by 0.6 here: 1.5 becomes 0.9.
    EXPECT_NEAR(wolf->LocalScale().x, 0.9f, 1e-5f);

    // The same figures again load nothing; another list keeps what it can use and hides the rest.
    model->ShowModel(list);
    RunFrames(3);
    EXPECT_EQ(Figures(), 3);
    model->ShowModel({Figure("mon_wolf")});
    RunFrames(3);
    EXPECT_THAT(Shown(), testing::ElementsAre("model_mon_wolf"));
    // Still three children: the two slimes are only hidden, ready for reuse.
    EXPECT_EQ(Figures(), 3);

    // Hiding the scene destroys what is hidden, and keeps what is shown.
    model->SetAsShow(false);
    RunFrames(1);
    EXPECT_EQ(Figures(), 1);
}

TEST_F(ModelScene, TheNewestCallWinsOverALoadStillUnderWay) {
    // The earlier list takes longer to load than the later one.
    model->ShowModel({Figure("mon_slime"), Figure("mon_wolf"), Figure("mon_bat")});
    model->ShowModel({Figure("boss_treant")});
    ASSERT_TRUE(Settle());
    // The extra frames give the slower first list time to finish, so a late figure of it would
    // show up in the check below.
    RunFrames(30);
    EXPECT_THAT(Shown(), testing::ElementsAre("model_boss_treant"));

    // A bounty team replaces every figure; after it the same list loads again.
    GameEventPVPTeam team;
    // Only User2 is filled in, so exactly one figure may stand there, without the mon_slime
    // requested just before.
    team.User2 = GameEventPVPUser{.Nick = "b", .Equip = "0|0||", .Work = 2};
    model->ShowModel({Figure("mon_slime")});
    model->ShowPVPModel(&team);
    RunFrames(30);
    ASSERT_EQ(Figures(), 1);
    EXPECT_EQ(model->TFModelRoot->Children()[0]->LocalPosition(), Vec3(0, -1.5f, 0));
    model->ShowModel({Figure("boss_treant")});
    // Waits for the name because the team's figure could already satisfy a count of one.
    ASSERT_TRUE(RunUntil([&] { return Shown() == std::vector<std::string>{"model_boss_treant"}; }, 60));
}

TEST_F(ModelScene, ARandomPlayerIsNeverOfTheThirdClassAndWearsItsDefaultsWithoutLooks) {
    // The draw is random, so it is repeated 200 times to make a stray third class very likely to
    // show.
    for (int i = 0; i < 200; ++i) EXPECT_NE(MainViewModel::RandomWork(), UserWork(3));
    model->ShowModel({Figure(MainViewModel::kRandomPlayer)});
    ASSERT_TRUE(Settle());
    const auto player = model->TFModelRoot->Children().back();
    EXPECT_THAT(player->Name(), testing::StartsWith("RandomPlayer"));
    EXPECT_EQ(player->LocalPosition(), Vec3(0.7f, -1.8f, 0));
    // A dress whose looks the table does not have falls back to the class's own.
    EXPECT_TRUE(model->LoadPVPPlayerSkeloModel(UserWork(1), "0|0|no such cloth|"));
}

TEST_F(ModelScene, TheGlowStandsOnlyBehindMonstersChestsAndDialogues) {
    using Kind = GameEventKind;
    EXPECT_TRUE(MainViewEventPanelModelShow::GetUIModelIsShow({}, Kind::怪物));
    EXPECT_TRUE(MainViewEventPanelModelShow::GetUIModelIsShow({Figure("evt_chest")}, Kind::宝箱));
    // The same kind gave true for an empty list, so here it is the figures that take the glow
    // away.
    EXPECT_FALSE(MainViewEventPanelModelShow::GetUIModelIsShow({Figure("a"), Figure("ts06-diqun")}, Kind::怪物));
    EXPECT_FALSE(MainViewEventPanelModelShow::GetUIModelIsShow({Figure("boss_treant")}, Kind::BOSS));
}

TEST_F(ModelScene, AStoryDialogHidesTheSceneUntilTheCardShowsItAgain) {
    API().NotifyMgr->Notify(NotifyKeys::OnDisableMainEventCamera);
    // No frame is run after the notification: the scene has to be hidden by the time Notify
    // returns.
    EXPECT_FALSE(model->Object().IsActive());
    show->OnShowCamera(true);
    EXPECT_TRUE(model->Object().IsActive());
}

}  // namespace
}  // namespace QZ::Game
