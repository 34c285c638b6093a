// The guide's step scan, its conditions and the list-done flags, and the guide screen's endings.
#include "battle/BattleCheck.h"
#include "features/battle/DungeonManager.h"
#include "features/battle/DungeonResultViews.h"
#include "features/battle/DungeonUseSkillView.h"
#include "features/battle/DungeonView.h"
#include "features/battle/DungeonViewPanels.h"
#include "features/bosses/EventGroupBossView.h"
#include "features/events/GameEventManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "features/guide/NoviceGuideView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "network/calls/NetManager.h"
#include "platform/animation/Tween.h"
#include "platform/device/InputEvent.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/GameTaskStatus.h"
#include "protocol/Empires.h"
#include "tables/store/GameTableManager.h"
#include "tests/support/PlayerTest.h"
#include "tools/playtest/player/Sight.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using Server::Ok;

struct StepRow {
    std::string Key;
    int Kind = 1;
    std::string Trigger;
    std::string Condition;
    std::string Over = "1|";
    std::string Need;
    int Skip = 0;
    int AutoSec = 0;
    std::string Position = "0|0";
};

class NoviceGuideTest : public PlayerTest {
protected:
    explicit NoviceGuideTest(Language language = Language::Chinese) : PlayerTest(language) {
        mServer.With([this](Server::LocalServer& server) {
            server.OnCell("OnOverGuide", [this](Server::Call& call) {
                mFinished.push_back(call.Get<int>("GuideID"));
                return Ok();
            });
            return 0;
        });
    }

    // Adds the steps and has the guide read the table again, as a load does.
    static void Steps(const std::vector<StepRow>& rows) {
        const GameBaseTable& table = *Tables().GetGameTable(TableDef::NOVICEGUIDE);
        for (const StepRow& step : rows) {
            TabRow row{ToInt(step.Key), step.Key};
            row.resize(table.GetFieldShows().size());
            const auto set = [&](TabColumn column, TabCell cell) { row.at(column.Index) = std::move(cell); };
            set(TABNoviceGuide::Kind, step.Kind);
            set(TABNoviceGuide::Trigger, step.Trigger);
            set(TABNoviceGuide::Condition, step.Condition);
            set(TABNoviceGuide::OverKind, step.Over);
            set(TABNoviceGuide::NeedGuide, step.Need);
            set(TABNoviceGuide::SkipKind, step.Skip);
            set(TABNoviceGuide::AutoSec, step.AutoSec);
            set(TABNoviceGuide::Position, step.Position);
            set(TABNoviceGuide::Size, std::string("100|100"));
            set(TABNoviceGuide::Tips, std::string("提示"));
            Tables().ApplyRowChange({.FileName = table.DBFileName(), .SKey = step.Key, .Dic = RowToBag(row)});
        }
        Tables().NotifyTabLoadOK(TableDef::NOVICEGUIDE);
    }

    static NoviceGuideManager& Guide() { return *API().GuideMgr; }
    static void Trigger(NoviceGuideTrigger trigger, const std::string& data) {
        Guide().OnTriggerNoviceGuide(trigger, data, Vec3(0));
    }
    // The step that the guide screen shows; 0 when it is closed.
    static int Shown() {
        const auto view = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView);
        return view && API().ViewMgr->IsViewOpen(ViewList::NoviceGuideView) ? view->ShownStep() : 0;
    }
    void Finished(std::vector<std::string_view> keys) {
        std::vector<int> ids;
        for (const auto key : keys) ids.push_back(ToInt(key));
        Push("OnGuideList", {{"CloseGuide", ids}});
    }
    std::vector<int> Sent() {
        return mServer.With([this](Server::LocalServer&) { return mFinished; });
    }
    // Opens the adventure page, whose opening offers the character arrow once the task's hint is finished.
    void ShowTheCharacterArrow() {
        Finished({"引导_07任务"});
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
        ASSERT_TRUE(RunUntil([] { return API().ViewMgr->IsViewOpen(ViewList::MainUIBarView); }, 3));
        RunSeconds(0.5f);
        if (Shown() == 0) API().StartRoutine(Guide().OpenViewTrigger(std::string(ViewList::MainView)));
        RunSeconds(3);
        ASSERT_EQ(Shown(), ToInt("引导_08角色"));
    }

    // The local server hands the first fight its record, as it does to a new role.
    void ServeTheFirstFight() {
        mServer.With([](Server::LocalServer& server) {
            server.OnCell("OnGetMyFightData", [](Server::Call&) {
                ActorAttr attr;
                attr.Set(ALLAttrDef::生命, 900);
                return Ok({{"DB", UserMyData{.UID = kUID,
                                             .Level = 1,
                                             .Work = 1,
                                             .AttrData = attr.ToBytesArr(),
                                             .CK = BattleCheck::MakeCK("guided_0_a", kUID)}}});
            });
            return 0;
        });
    }
    // Enters the first fight and runs until its first paused swipe is offered, the fighters in their lanes; with the
    // guide's steps finished, until the fighters stand there.
    bool EnterTheFirstFight(bool guided = true) {
        Push("OnEventDungeon", {{"DunID", ToInt("副本_序章")},
                                {"WorldKey", "w"},
                                {"DunKey", "guided_0_a"},
                                {"NetKey", 1},
                                {"EData", API().GameEventMgr->MakeEventData(ToInt("序章"), ToInt("序章_守住余烬"))}});
        if (guided) return RunUntil([] { return Shown() == ToInt("初始引导_换路_f18eo"); }, 10);
        if (!RunUntil([] { return API().ViewMgr->IsViewOpen(ViewList::DungeonView); }, 10)) return false;
        RunSeconds(2);
        return true;
    }
    void LeaveTheFight() {
        API().ViewMgr->Close(ViewList::NoviceGuideView);
        API().ViewMgr->Close(ViewList::DungeonUseSkillView);
        API().ViewMgr->Close(ViewList::DungeonView);
        API().DungeonMgr->Clear();
        RunFrames(5);
    }
    static const SceneObject& Battle() { return API().ViewMgr->TryGetView<BaseView>(ViewList::DungeonView)->Object(); }

private:
    std::vector<int> mFinished;  // of the server's thread
};

TEST_F(NoviceGuideTest, TheFirstUnfinishedStepWhoseConditionsHoldIsOffered) {
    Steps({{.Key = "测试_高等级", .Trigger = "1:TestA", .Condition = "2:30"},
           {.Key = "测试_坏等级", .Trigger = "1:TestA", .Condition = "2:三十"},
           {.Key = "测试_可用", .Trigger = "1:TestA", .Condition = "2:1"},
           {.Key = "测试_之后", .Trigger = "1:TestA"}});
    Trigger(NoviceGuideTrigger::打开界面, "TestA");
    EXPECT_EQ(Shown(), ToInt("测试_可用"));

    // Offering another closes the one shown, which stays unfinished.
    Finished({"测试_可用"});
    Trigger(NoviceGuideTrigger::打开界面, "TestA");
    EXPECT_EQ(Shown(), ToInt("测试_之后"));
    EXPECT_FALSE(Guide().IsGuideOver(ToInt("测试_之后")));

    Trigger(NoviceGuideTrigger::自定义, "别的时刻");
    EXPECT_EQ(Shown(), ToInt("测试_之后"));
}

TEST_F(NoviceGuideTest, OneFinishedListStopsItsWholeKindUntilTheFlagsAreCleared) {
    Steps({{.Key = "测试_关A", .Trigger = "4:TestA"}, {.Key = "测试_关B", .Trigger = "4:TestB"}});
    Finished({"测试_关A"});
    Trigger(NoviceGuideTrigger::关闭界面, "TestA");
    Trigger(NoviceGuideTrigger::关闭界面, "TestB");
    EXPECT_EQ(Shown(), 0);

    Guide().OnClear();
    Trigger(NoviceGuideTrigger::关闭界面, "TestB");
    EXPECT_EQ(Shown(), ToInt("测试_关B"));
}

TEST_F(NoviceGuideTest, AStepNeedsItsPredecessorAndSpecialStepsEndAtLevelSix) {
    Steps({{.Key = "测试_前", .Trigger = "1:TestA"}, {.Key = "测试_后", .Trigger = "1:TestB", .Need = "测试_前"}});
    Trigger(NoviceGuideTrigger::打开界面, "TestB");
    EXPECT_EQ(Shown(), 0);
    Finished({"测试_前"});
    Trigger(NoviceGuideTrigger::打开界面, "TestB");
    EXPECT_EQ(Shown(), ToInt("测试_后"));

    const int special = Guide().SpeciallyGuideIdList().front();
    User().Level = 5;
    EXPECT_TRUE(Guide().IsMeedGuideCondition(special));
    User().Level = 6;
    EXPECT_FALSE(Guide().IsMeedGuideCondition(special));
}

TEST_F(NoviceGuideTest, AStepThatNeedsTheMainBarHoldsOnlyWhileItsPageButtonsShow) {
    Steps({{.Key = "测试_主栏", .Trigger = "1:TestBar", .Condition = "4:MainUIBarView"}});
    const int step = ToInt("测试_主栏");
    EXPECT_FALSE(Guide().IsMeedGuideCondition(step)) << "the bar is not open";
    API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
    ASSERT_TRUE(RunUntil([] { return API().ViewMgr->IsViewOpen(ViewList::MainUIBarView); }, 3));
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewShowBottom);
    EXPECT_TRUE(Guide().IsMeedGuideCondition(step));
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewHideBottom);
    EXPECT_FALSE(Guide().IsMeedGuideCondition(step));
}

TEST_F(NoviceGuideTest, TheServersListReplacesTheFinishedStepsWhole) {
    Finished({"测试_甲", "测试_乙"});
    EXPECT_TRUE(Guide().IsGuideOver(ToInt("测试_乙")));
    Push("OnGuideList", {});
    EXPECT_THAT(Guide().OverGuideList(), testing::IsEmpty());
}

// A step ended while the link is down cannot reach the server, whose list after the reconnect lacks it: it stays
// finished, and is told again, until the server has answered.
TEST_F(NoviceGuideTest, AStepEndedWhileTheLinkIsDownStaysEndedAndIsToldAgainAfterTheReconnect) {
    const int step = ToInt("测试_断线");
    Steps({{.Key = "测试_断线", .Trigger = "1:TestA"}});
    GlobalAPI::NetStep = GameNetStep::WithUserCount;
    // The server's list, as every entry brings it: the step never reached it.
    AnswerRoleLogin([](Server::Call& call) { call.From.Push("OnGuideList", {{"CloseGuide", std::vector<int>()}}); });
    Trigger(NoviceGuideTrigger::打开界面, "TestA");
    RunFrames(2);
    mServer.With([](Server::LocalServer& server) {
        for (Server::Session* session : server.Sessions()) session->Close();
        return true;
    });
    // A unit of work closes them.
    mServer.Command("help");
    ASSERT_TRUE(Eventually([] { return !API().NetMgr->IsConnected(); }));

    TapAt({540, 960});
    EXPECT_TRUE(RunUntil([] { return !API().ViewMgr->IsViewOpen(ViewList::ConnectNetView); }, 20));
    EXPECT_TRUE(API().NetMgr->IsConnected());
    EXPECT_TRUE(RunUntil([this] { return !Sent().empty(); }, 5));
    EXPECT_THAT(Sent(), testing::ElementsAre(step));
    EXPECT_TRUE(Guide().IsGuideOver(step));
    Trigger(NoviceGuideTrigger::打开界面, "TestA");
    EXPECT_EQ(Shown(), 0);

    // Once answered, the server's list is the whole truth again.
    API().NetMgr->AwaitWhatWasSent();
    RunFrames(3);
    Finished({});
    EXPECT_FALSE(Guide().IsGuideOver(step));
    GlobalAPI::NetStep = GameNetStep::WithDown;
}

TEST_F(NoviceGuideTest, AStepThatEndsWhenOfferedIsSentAtOnce) {
    Steps({{.Key = "测试_即完", .Trigger = "1:TestA", .Skip = 1, .AutoSec = 4}});
    Trigger(NoviceGuideTrigger::打开界面, "TestA");
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), testing::ElementsAre(ToInt("测试_即完")));
}

// During the hint's one-second fade further presses finish nothing more.
TEST_F(NoviceGuideTest, AnEndingFinishesAStepOncePerShowing) {
    Steps({{.Key = "测试_提示", .Trigger = "1:TestA"}});
    Trigger(NoviceGuideTrigger::打开界面, "TestA");
    RunFrames(2);
    for (int press = 0; press < 3; ++press) {
        TapAt({540, 960});
        RunSeconds(0.2f);
    }
    RunSeconds(1);
    EXPECT_THAT(Sent(), testing::ElementsAre(ToInt("测试_提示")));
    EXPECT_EQ(Shown(), 0);
}

TEST_F(NoviceGuideTest, AFinishedStepChainsTheNextAfterTheServersReply) {
    Steps({{.Key = "测试_先", .Trigger = "1:TestA"}, {.Key = "测试_接着", .Trigger = "2:测试_先", .Need = "测试_先"}});
    Trigger(NoviceGuideTrigger::打开界面, "TestA");
    RunFrames(2);
    TapAt({540, 960});
    RunSeconds(0.3f);
    EXPECT_EQ(Shown(), ToInt("测试_接着"));
    EXPECT_THAT(Sent(), testing::ElementsAre(ToInt("测试_先")));
}

// An arrow whose target holds nothing to press points nowhere meanwhile, and gives way rather than keep the player.
TEST_F(NoviceGuideTest, AnArrowWithoutATargetGivesWay) {
    Steps({{.Key = "测试_箭头", .Kind = 0, .Trigger = "1:TestA", .Over = "3|"}});
    Trigger(NoviceGuideTrigger::打开界面, "TestA");
    RunFrames(2);
    EXPECT_EQ(Shown(), ToInt("测试_箭头"));
    const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
    EXPECT_FALSE(panel->RectArrow->IsActive());
    EXPECT_FALSE(panel->RectTip->IsActive());
    RunSeconds(3);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Guide().IsGuideOver(ToInt("测试_箭头")));
}

// A late battle's end may open the victory while the battle is being left, and the scene that follows close it at
// once. Its step comes only while it is open: the next screen is never held under a hole meant for its button.
TEST_F(NoviceGuideTest, AScreensStepIsOfferedOnlyWhileTheScreenIsOpen) {
    Steps({{.Key = "测试_收下", .Kind = 0, .Trigger = "1:DungeonResultView", .Over = "3|", .Position = "0|-629"}});
    const auto victory = [] {
        API().ViewMgr->Open(ViewList::DungeonResultView,
                            ViewParams::CloseOther(DungeonResultData{.OverKind = 3, .Title = "战斗胜利"}));
    };
    victory();
    RunFrames(1);
    API().ViewMgr->Open(ViewList::TaskDialogView, ViewParams::CloseOther());
    RunSeconds(3);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Guide().IsGuideOver(ToInt("测试_收下")));

    // Open, it has its step; closed under it, the step gives way to the screen after it.
    victory();
    RunSeconds(1);
    ASSERT_EQ(Shown(), ToInt("测试_收下"));
    const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
    EXPECT_TRUE(panel->RectArrow->IsActive()) << "the step points at the victory's button";
    API().ViewMgr->Open(ViewList::TaskDialogView, ViewParams::CloseOther());
    RunSeconds(3);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Guide().IsGuideOver(ToInt("测试_收下")));
}

// The main view offers the character arrow again after a battle's end, as the card page is putting away the bar with
// its target. Until a target is there, an arrow shows nothing of itself and holds nothing back: the screen under it
// takes presses and scrolls, and a press there ends nothing. It shows whole once its target can be pressed, goes
// unseen again with it, and gives way if it does not come back; a press on it ends it though it goes with the press.
TEST_F(NoviceGuideTest, AnArrowIsSeenAndTakesPressesOnlyWhileItsTargetIsThere) {
    const int step = ToInt("测试_收下");
    Steps({{.Key = "测试_收下", .Kind = 0, .Trigger = "1:DungeonResultView", .Over = "3|", .Position = "0|-629"}});
    const auto victory = [this] {
        API().ViewMgr->Open(ViewList::DungeonResultView,
                            ViewParams::CloseOther(DungeonResultData{.OverKind = 3, .Title = "战斗胜利"}));
        RunFrames(1);
        return playtest::Locate("DungeonResultView/Leave");
    };
    const playtest::Spot leave = victory();
    leave.Object->SetActive(false);
    RunSeconds(0.5f);
    ASSERT_EQ(Shown(), step);
    const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
    const Vec2 elsewhere(540, 960);
    const auto expectSeen = [&](bool seen) {
        EXPECT_EQ(panel->RectArrow->IsActive(), seen);
        EXPECT_EQ(panel->RectTip->IsActive(), seen);
        EXPECT_EQ(Guide().IsCancelScroll(), seen) << "the mask stops scrolling";
        const auto hit = platform::HitTest(elsewhere);
        EXPECT_EQ(hit && hit->Object().IsUnder(panel->Object()), seen) << "the guide takes a press off the target";
    };
    expectSeen(false);
    TapAt(leave.Point);
    RunFrames(2);
    EXPECT_THAT(Sent(), testing::IsEmpty()) << "a press that the unseen step let through ended it";

    leave.Object->SetActive(true);
    RunFrames(2);
    expectSeen(true);
    EXPECT_NO_THROW(playtest::Locate("DungeonResultView/Leave")) << "the target is pressed through the hole";

    leave.Object->SetActive(false);
    RunFrames(2);
    expectSeen(false);
    RunSeconds(2.5f);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Guide().IsGuideOver(step));

    leave.Object->SetActive(true);
    const playtest::Spot again = victory();
    RunSeconds(0.5f);
    ASSERT_EQ(Shown(), step);
    again.Object->SetActive(false);
    TapAt(again.Point);
    RunSeconds(0.5f);
    EXPECT_THAT(Sent(), testing::ElementsAre(step));
    EXPECT_EQ(Shown(), 0);
}

// The adventure page offers the character arrow, but its target, the role button, lies on the bar over the page,
// which the step needs showing. The arrow stays over the bar's button; the press on it opens the role page, whose
// own step is the page of text after it.
TEST_F(NoviceGuideTest, TheCharacterArrowPointsAtTheBarOverThePageThatOffersItAndLeadsToTheRolePagesText) {
    ShowTheCharacterArrow();
    const auto view = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView);
    EXPECT_TRUE(view->GuideViewMainPanel->RectArrow->IsActive());
    EXPECT_TRUE(view->GuideViewMainPanel->RectTip->IsActive());
    EXPECT_THROW(playtest::Locate("MainUIBarView/Top/Head"), playtest::Failure) << "the mask takes other presses";

    TapAt(playtest::Locate("MainUIBarView/Bottom/Buttons/Hero").Point);
    ASSERT_TRUE(RunUntil([] { return Shown() == ToInt("引导_09角色介绍"); }, 3));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::RoleInfoView));
    EXPECT_TRUE(view->TipsPanel->Object().IsActive());
    RunSeconds(0.5f);
    TapAt({540, 960});
    RunSeconds(0.5f);
    EXPECT_EQ(Shown(), 0);
    EXPECT_THAT(Sent(), testing::ElementsAre(ToInt("引导_08角色"), ToInt("引导_09角色介绍")));
}

// The task's hint rings the home page's task box. The adventure page opens onto a card too, back from the chest or a
// battle, and the hint offered there rang the card's sweep button in the box's place: it waits for the home page, where
// its ring lies on the box and its bubble on the screen, clear of the task's lines, at every shape.
TEST_F(NoviceGuideTest, TheTasksHintComesOnlyWhereItsTaskBoxShowsAndRingsIt) {
    Finished({"引导_01世界冒险", "引导_03收下奖励", "引导_04滑向事件", "引导_05进入事件", "引导_06开始挑战"});
    GameTaskStatus task;
    task.ResetTask(ToInt("主线_1_1"));
    task.SetState(GameTaskState::WaitComplete);
    Push("UpdateCurTask", {{"CurTask", task}});
    const int hint = ToInt("引导_07任务");
    for (const float height : {1920.f, 2160.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepevent")));
        RunSeconds(2);
        EXPECT_EQ(Shown(), 0) << "over the card, " << height;

        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
        ASSERT_TRUE(RunUntil([hint] { return Shown() == hint; }, 3)) << height;
        RunSeconds(0.5f);
        const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
        const auto boxes = playtest::ShownAt("Home/Task");
        ASSERT_EQ(boxes.size(), 1u) << height;
        const Rect box = ScreenRectOf(*boxes.front());
        EXPECT_TRUE(box.Contains(ScreenRectOf(*panel->RectCircle).Center())) << height;
        const Rect bubble = ScreenRectOf(*panel->RectTip);
        const Rect screen = {{0, 0}, {1080, height}};
        EXPECT_EQ(screen.Intersection(bubble), bubble) << height;
        for (const auto& text : boxes.front()->GetAllInChildren<Text>()) {
            if (!text->Object().IsActiveInTree() || text->GetText().empty()) continue;
            EXPECT_TRUE(bubble.Intersection(ScreenRectOf(text->Object())).IsEmpty())
                << "the bubble covers " << text->GetText() << ", " << height;
        }
        API().ViewMgr->Close(ViewList::NoviceGuideView);
        RunFrames(2);
    }
}

// A window may bring a click's press and release in one frame: the role button opens its page in that frame's input,
// over the arrow's target, and the press on the target still ends the step rather than the guide giving way.
TEST_F(NoviceGuideTest, AClickWhosePressAndReleaseComeInOneFrameEndsTheCharacterArrow) {
    ShowTheCharacterArrow();
    const Vec2 hero = playtest::Locate("MainUIBarView/Bottom/Buttons/Hero").Point;
    platform::RawInput::OnEvent()(platform::PointerInput{platform::PointerInput::Action::Down, hero});
    platform::RawInput::OnEvent()(platform::PointerInput{platform::PointerInput::Action::Up, hero});
    ASSERT_TRUE(RunUntil([] { return Shown() == ToInt("引导_09角色介绍"); }, 3));
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::RoleInfoView));
    EXPECT_THAT(Sent(), testing::ElementsAre(ToInt("引导_08角色")));
}

// Back on the adventure page the task's green line rises as the player taps 角色, and the role page's page of text
// opens under it: the line rises on over the page's top, clear of its title, and under the marquee's strip.
TEST_F(NoviceGuideTest, TheMessageLineRisesOverTheGuidesPageOfTextClearOfItsTitleOnEveryScreenShape) {
    Finished({"引导_07任务", "引导_08角色"});
    for (const float height : {1920.f, 2160.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther());
        RunSeconds(1);
        API().SysMessage_Green(Lan::Str("新任务已接取"));
        RunSeconds(0.3f);
        API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther());
        ASSERT_TRUE(RunUntil([] { return Shown() == ToInt("引导_09角色介绍"); }, 3)) << height;
        const auto guide = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView);
        const Rect page = ScreenRectOf(*guide->Object().FindDescendant("Page"));
        const Rect strip = ScreenRectOf(*API().MainPage->Find("SysMessageView")->FindDescendant("Broadcast"));
        int seen = 0;
        for (int frame = 0; frame < 120; ++frame) {
            for (const Rect& tip : RisingTips()) {
                EXPECT_TRUE(tip.Intersection(page).IsEmpty()) << "over the page at " << height << ", frame " << frame;
                EXPECT_LE(tip.Max.y, strip.Min.y) << height << ", frame " << frame;
                ++seen;
            }
            RunFrames();
        }
        EXPECT_GT(seen, 10) << height;
        API().ViewMgr->Close(ViewList::NoviceGuideView);
    }
}

// The hire screen's arrow is offered while its dialog still grows into its place. On a taller screen the guide looks
// for a bottom button lower down too, where the dialog's shade lay as it grew: the arrow stayed there, under 开始挑战,
// and its mask took the presses on the button. It lies on the button at every shape, and lets the press through.
TEST_F(NoviceGuideTest, TheHireScreensArrowLiesOnItsStartButtonThoughOfferedWhileTheDialogGrowsAtEveryShape) {
    Finished({"引导_01世界冒险", "引导_03收下奖励", "引导_04滑向事件", "引导_05进入事件"});
    const int step = ToInt("引导_06开始挑战");
    for (const float height : {1920.f, 2160.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepevent")));
        RunSeconds(1);
        API().ViewMgr->Open(ViewList::EventGroupBossView, ViewParams::NotCloseOher());
        RunFrames(1);
        const Ref<SceneObject> growing =
            API().ViewMgr->TryGetView<BaseView>(ViewList::EventGroupBossView)->RTFOpenScaleRoot;
        ASSERT_TRUE(growing);
        platform::Tween::KillAllOf(*growing);
        growing->SetLocalScale(Vec3(0.92f));
        API().StartRoutine(Guide().OpenViewTrigger(std::string(ViewList::EventGroupBossView)));
        ASSERT_TRUE(RunUntil([step] { return Shown() == step; }, 3)) << height;
        RunFrames(1);
        growing->SetLocalScale(Vec3(1));
        RunSeconds(0.5f);
        const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
        ASSERT_TRUE(panel->RectArrow->IsActive()) << height;
        const playtest::Spot start = playtest::Locate("EventGroupBossView/Start");
        const Rect button = ScreenRectOf(*start.Object);
        EXPECT_TRUE(button.Contains(ScreenRectOf(*panel->RectArrow).Center())) << height;
        EXPECT_TRUE(button.Contains(platform::LocalToScreen(panel->Object(), panel->TargetRect().Center()))) << height;
        const auto hit = platform::HitTest(start.Point);
        EXPECT_TRUE(hit && hit->Object().IsUnder(*start.Object))
            << "the mask takes the press on the button, " << height;
        API().ViewMgr->Close(ViewList::NoviceGuideView);
        API().ViewMgr->Close(ViewList::EventGroupBossView);
        RunFrames(2);
    }
}

class NoviceGuideInEachLanguageTest : public NoviceGuideTest, public testing::WithParamInterface<Language> {
protected:
    NoviceGuideInEachLanguageTest() : NoviceGuideTest(GetParam()) {}

    // Opens the forest lord's hire screen over the adventure page, with that many travellers of one name offered, and
    // runs until the guide's step on 开始挑战 is shown and the list is in; false when the step does not come.
    bool OpenTheHireScreensStep(int offered, const std::string& nick, int power) {
        QZBase::MemoryStreamIntDic travellers;
        for (int i = 0; i < offered; ++i) {
            travellers.Set(i, FightUser{.UID = 900001 + i, .Nick = nick, .Work = 1 + i % 3, .Power = power + i});
        }
        Script<Calls::GetEventBossPlayerList>(Ok(Calls::HireablesReply{.Count = offered, .List = travellers}));
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::string("keepevent")));
        RunSeconds(1);
        const EventBossParamsData params{.eventData = {.EventID = ToInt("首领战_朽木之王")}};
        API().ViewMgr->Open(ViewList::EventGroupBossView, ViewParams::NotCloseOher(params));
        if (!RunUntil([] { return Shown() == ToInt("引导_06开始挑战"); }, 3)) return false;
        RunSeconds(1);
        return true;
    }
};

// Beside the bar's role button the bubble covered 回城, and at 1080 x 1920 the page's dots and swipe hint, with no room
// between the task box and the bar. Wherever it stands, it is wholly on the screen and covers nothing of the pages
// under it that the player may tap or read once the arrow has gone; and its text is as wide as it measures, up to 354,
// also when it takes more than one line.
TEST_P(NoviceGuideInEachLanguageTest, TheCharacterArrowsBubbleCoversNoControlNorTextOfThePagesOnEveryScreenShape) {
    // The story's task, whose box stands over the bar.
    GameTaskStatus task;
    task.ResetTask(ToInt("主线_1_1"));
    task.SetState(GameTaskState::WaitComplete);
    Push("UpdateCurTask", {{"CurTask", task}});
    for (const float height : {1920.f, 2160.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        ShowTheCharacterArrow();
        const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
        ASSERT_TRUE(panel->RectTip->IsActive()) << height;
        const Rect bubble = ScreenRectOf(*panel->RectTip);
        EXPECT_GT(bubble.Width(), 200) << height;
        platform::Text& tip = *panel->TextTip;
        const float measured = QZText::GetFontLen(&tip.GetFont(), tip.FontSize(), tip.GetText());
        EXPECT_EQ(tip.Object().SizeDelta().x, std::min(measured, 354.f)) << height;
        EXPECT_TRUE(tip.Layout().Fits) << height;
        const Rect screen = {{0, 0}, {1080, height}};
        EXPECT_EQ(screen.Intersection(bubble), bubble) << "on the screen, " << height;
        API().ViewMgr->Close(ViewList::NoviceGuideView);
        RunFrames(2);
        const auto controls = playtest::Tappables();
        EXPECT_GT(controls.size(), 10u) << height;
        for (const playtest::Spot& control : controls) {
            EXPECT_TRUE(bubble.Intersection(ScreenRectOf(*control.Object)).IsEmpty())
                << "over " << playtest::PathOf(*control.Object) << ", " << height;
        }
        for (const auto& text : playtest::VisibleTexts()) {
            EXPECT_TRUE(bubble.Intersection(ScreenRectOf(text->Object())).IsEmpty())
                << "over " << text->GetText() << ", " << height;
        }
    }
}

// The hire screen's bubble stood over the list's last row of travellers, whose heads come in after the step is
// offered: it covers nothing that the screen shows, once the list is in, and stays on the screen at every shape.
TEST_P(NoviceGuideInEachLanguageTest, TheHireScreensBubbleCoversNoTravellerNorTheCostOnEveryScreenShape) {
    Finished({"引导_01世界冒险", "引导_03收下奖励", "引导_04滑向事件", "引导_05进入事件"});
    for (const float height : {1920.f, 2160.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        ASSERT_TRUE(OpenTheHireScreensStep(6, "Eve·Fen", 6400)) << height;
        const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
        const Rect bubble = ScreenRectOf(*panel->RectTip);
        const Rect screen = {{0, 0}, {1080, height}};
        EXPECT_EQ(screen.Intersection(bubble), bubble) << "on the screen, " << height;
        EXPECT_TRUE(panel->TextTip->Layout().Fits) << height;
        API().ViewMgr->Close(ViewList::NoviceGuideView);
        RunFrames(2);
        // Of the hire screen, but for the dialog's shade, which lies under all of it and takes a press outside.
        const SceneObject& hire = API().ViewMgr->TryGetView<BaseView>(ViewList::EventGroupBossView)->Object();
        int candidates = 0;
        for (const playtest::Spot& control : playtest::Tappables()) {
            if (!control.Object->IsUnder(hire) || control.Object->Name() == "Shade") continue;
            if (control.Object->Name() == "Candidate") ++candidates;
            EXPECT_TRUE(bubble.Intersection(platform::VisibleRectOf(*control.Object)).IsEmpty())
                << "over " << playtest::PathOf(*control.Object) << ", " << height;
        }
        EXPECT_EQ(candidates, 6) << height;
        for (const auto& text : playtest::VisibleTexts()) {
            if (!text->Object().IsUnder(hire)) continue;
            EXPECT_TRUE(bubble.Intersection(ScreenRectOf(text->Object())).IsEmpty())
                << "over " << text->GetText() << ", " << height;
        }
        API().ViewMgr->Close(ViewList::EventGroupBossView);
        RunFrames(2);
    }
}

// The list of travellers to hire cut its second row's names, powers and prices at its lower edge at every shape, and
// the arrow on 开始挑战 lay over the third of them. With as many as the server offers, each of those texts is wholly
// in sight or wholly out of it, two rows of them are in sight, and the arrow covers none.
TEST_P(NoviceGuideInEachLanguageTest, TheHireListShowsWholeRowsOfTravellersClearOfTheGuidesArrowOnEveryScreenShape) {
    Finished({"引导_01世界冒险", "引导_03收下奖励", "引导_04滑向事件", "引导_05进入事件"});
    constexpr int kOffered = 9;
    for (const float height : {1920.f, 2160.f, 2400.f}) {
        platform::Screen::SetSize(1080, height);
        ASSERT_TRUE(OpenTheHireScreensStep(kOffered, "Ximena·Barlow", 64000)) << height;
        const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
        ASSERT_TRUE(panel->RectArrow->IsActive()) << height;
        // Wherever its picture stands over a second.
        const Ref<platform::Image> picture = panel->RectArrow->GetInChildren<platform::Image>();
        ASSERT_TRUE(picture);
        Rect arrow = Rect::Nothing();
        for (int frame = 0; frame < 60; ++frame) {
            const Rect now = ScreenRectOf(picture->Object());
            arrow.Include(now.Min);
            arrow.Include(now.Max);
            RunFrames();
        }
        const SceneObject& hire = API().ViewMgr->TryGetView<BaseView>(ViewList::EventGroupBossView)->Object();
        const Ref<SceneObject> list = hire.FindDescendant("Candidates");
        ASSERT_TRUE(list);
        int candidates = 0, inSight = 0;
        for (const Ref<SceneObject>& candidate : list->FindDescendant("Content")->Children()) {
            if (!candidate->IsActiveInTree()) continue;
            ++candidates;
            int whole = 0;
            for (const Ref<platform::Text>& text :
                 candidate->GetAllInChildren<platform::Text>(platform::Hidden::Skip)) {
                const Rect seen = platform::VisibleRectOf(text->Object());
                if (seen.IsEmpty()) continue;
                EXPECT_EQ(seen, ScreenRectOf(text->Object())) << "cut: " << text->GetText() << ", " << height;
                EXPECT_TRUE(arrow.Intersection(seen).IsEmpty())
                    << "under the arrow: " << text->GetText() << ", " << height;
                ++whole;
            }
            if (whole == 3) ++inSight;
        }
        EXPECT_EQ(candidates, kOffered) << height;
        EXPECT_GE(inSight, 6) << height;
        API().ViewMgr->Close(ViewList::NoviceGuideView);
        API().ViewMgr->Close(ViewList::EventGroupBossView);
        RunFrames(2);
    }
}

// In the first fight the two paused swipes' bubble stood over the count of the enemies left, half covering it. Once
// the fighters stand in their lanes, each swipe's bubble is wholly on the screen and covers none of the battle's texts
// (the count, the fighters' names, the move buttons' words) nor any of its controls, at every shape.
TEST_P(NoviceGuideInEachLanguageTest, TheFirstFightsSwipeBubblesCoverNoTextNorControlOfTheBattleOnEveryScreenShape) {
    Finished({"引导_01世界冒险"});
    ServeTheFirstFight();
    for (const Vec2& size : {Vec2(1080, 1920), Vec2(1080, 2400), Vec2(480, 960), Vec2(540, 960)}) {
        platform::Screen::SetSize(size.x, size.y);
        ASSERT_TRUE(EnterTheFirstFight()) << size.y;
        for (const std::string_view step : {"初始引导_换路_f18eo", "初始引导_集火_g3pch"}) {
            API().ViewMgr->Close(ViewList::NoviceGuideView);
            RunFrames(2);
            API().ViewMgr->Open(ViewList::NoviceGuideView, ViewParams::NotCloseOher(ToInt(step)));
            RunSeconds(3);  // its delay, after which the battle stands still
            const auto panel =
                API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
            ASSERT_TRUE(panel->RectTip->IsActive()) << step << ", " << size.y;
            const Rect bubble = ScreenRectOf(*panel->RectTip);
            const Rect screen = {{0, 0}, size};
            EXPECT_EQ(screen.Intersection(bubble), bubble) << "on the screen, " << step << ", " << size.y;
            const SceneObject& battle = Battle();
            int names = 0;
            for (const auto& text : battle.GetAllInChildren<platform::Text>(platform::Hidden::Skip)) {
                if (text->GetText().empty() || text->GetColor().A <= 0) continue;
                if (text->Object().IsUnder(*battle.FindDescendant("UIInfoRoot"))) ++names;
                EXPECT_TRUE(bubble.Intersection(ScreenRectOf(text->Object())).IsEmpty())
                    << "over " << text->GetText() << ", " << step << ", " << size.y;
            }
            EXPECT_GE(names, 4) << "the heroine and the enemies stand in their lanes, " << size.y;
            for (const playtest::Spot& control : playtest::Tappables()) {
                if (!control.Object->IsUnder(battle)) continue;
                EXPECT_TRUE(bubble.Intersection(ScreenRectOf(*control.Object)).IsEmpty())
                    << "over " << playtest::PathOf(*control.Object) << ", " << step << ", " << size.y;
            }
        }
        LeaveTheFight();
    }
}

// The first companion's finisher plays its cut-in just before the skill step, which holds it still: the step's bubble
// stood against the end of the cut-in's name bar ("终结技：黎明斩") at 1080 x 1920 and 540 x 960. It stands clear of
// the name bar and its words, wholly on the screen and over none of the skills, at every shape.
TEST_P(NoviceGuideInEachLanguageTest, TheSkillStepsBubbleStandsClearOfTheFinishersNameOnEveryScreenShape) {
    Finished({"引导_01世界冒险"});
    ServeTheFirstFight();
    for (const Vec2& size : {Vec2(1080, 1920), Vec2(1080, 2400), Vec2(480, 960), Vec2(540, 960)}) {
        platform::Screen::SetSize(size.x, size.y);
        ASSERT_TRUE(EnterTheFirstFight()) << size.y;
        API().ViewMgr->Close(ViewList::NoviceGuideView);
        RunFrames(2);
        API().ViewMgr->Open(ViewList::NoviceGuideView, ViewParams::NotCloseOher(ToInt("初始引导_技能_2g9od")));
        RunSeconds(1.2f);  // of its delay, after which the battle stands still
        const auto cutIn = UseSkillViewParam::TryGetParam("", ToInt("援助技能_黎明斩"));
        ASSERT_TRUE(cutIn);
        API().ViewMgr->Open(ViewList::DungeonUseSkillView, ViewParams::NotCloseOher(*cutIn));
        RunSeconds(1);
        const auto panel = API().ViewMgr->TryGetView<NoviceGuideView>(ViewList::NoviceGuideView)->GuideViewMainPanel;
        const auto shown = API().ViewMgr->TryGetView<DungeonUseSkillView>(ViewList::DungeonUseSkillView);
        ASSERT_TRUE(panel->RectTip->IsActive()) << size.y;
        ASSERT_TRUE(shown && shown->RectName->IsActiveInTree()) << size.y;
        const Rect bubble = ScreenRectOf(*panel->RectTip);
        const Rect screen = {{0, 0}, size};
        EXPECT_EQ(screen.Intersection(bubble), bubble) << "on the screen, " << size.y;
        EXPECT_TRUE(bubble.Intersection(ScreenRectOf(*shown->RectName)).IsEmpty())
            << "over " << shown->TextName->GetText() << ", " << size.y;
        for (const char* skill : {"Skill1", "Skill2", "Skill3", "Skill4"}) {
            EXPECT_TRUE(bubble.Intersection(ScreenRectOf(*Battle().FindDescendant(skill))).IsEmpty())
                << "over " << skill << ", " << size.y;
        }
        LeaveTheFight();
    }
}

// The banners of the player's own effects stood, and slid out, over the lanes: three "Siphon" at once covered the top
// lane's names and bars. Wherever three of them stand as they slide in, hold and slide out, they cover no fighter's
// name nor bars, in the lane where it stands or in the same lane of the other camp, which stands mirrored, nor the
// count of the enemies left nor any control of the battle, at every shape.
TEST_F(NoviceGuideTest, EffectBannersCoverNoFightersNameNorBarsInAnyLaneOnEveryScreenShape) {
    Finished({"引导_01世界冒险", "初始引导_换路_f18eo", "初始引导_集火_g3pch", "初始引导_技能_2g9od"});
    ServeTheFirstFight();
    for (const Vec2& size : {Vec2(1080, 1920), Vec2(1080, 2400), Vec2(480, 960), Vec2(540, 960)}) {
        platform::Screen::SetSize(size.x, size.y);
        ASSERT_TRUE(EnterTheFirstFight(false)) << size.y;
        const SceneObject& battle = Battle();
        std::vector<std::pair<std::string, Rect>> covered;
        // The fighters' names and bars, and where the same lane of the other camp has them.
        const SceneObject& overlays = *battle.FindDescendant("UIInfoRoot");
        int names = 0;
        const auto addFighters = [&](const auto& parts) {
            for (const auto& part : parts) {
                const Rect at = ScreenRectOf(part->Object());
                covered.emplace_back(playtest::PathOf(part->Object()), at);
                covered.emplace_back(playtest::PathOf(part->Object()) + ", mirrored",
                                     Rect{{size.x - at.Max.x, at.Min.y}, {size.x - at.Min.x, at.Max.y}});
            }
        };
        const auto nameTexts = overlays.GetAllInChildren<platform::Text>(platform::Hidden::Skip);
        for (const auto& text : nameTexts) names += !text->GetText().empty();
        addFighters(nameTexts);
        addFighters(overlays.GetAllInChildren<platform::Image>(platform::Hidden::Skip));
        EXPECT_GE(names, 4) << "the heroine and the enemies stand in their lanes, " << size.y;
        // The battle's own words, but for the floating figures of the hits, which come and go, and its controls.
        for (const auto& text : battle.GetAllInChildren<platform::Text>(platform::Hidden::Skip)) {
            if (text->GetText().empty() || text->GetColor().A <= 0 || text->Object().IsUnder(overlays)) continue;
            if (text->Object().IsUnder(*battle.FindDescendant("DmgRTFRoot"))) continue;
            covered.emplace_back(text->GetText(), ScreenRectOf(text->Object()));
        }
        for (const playtest::Spot& control : playtest::Tappables()) {
            if (control.Object->IsUnder(battle) && control.Object->Name() != "SwipeArea")
                covered.emplace_back(playtest::PathOf(*control.Object), ScreenRectOf(*control.Object));
        }

        const auto view = API().ViewMgr->TryGetView<DungeonView>(ViewList::DungeonView);
        for (int i = 0; i < 3; ++i) {
            API().NotifyMgr->Notify(NotifyKeys::DungeonEffectShow, "EffSys", std::string("效果_汲魔"));
            RunFrames(3);
        }
        int seen = 0;
        bool over = false;
        for (int frame = 0; frame < 120 && !over; ++frame) {
            for (const Ref<DungeonViewEffectCell>& cell : view->EffectShow->AllCells()) {
                if (!cell->Object().IsActiveInTree()) continue;
                const Rect banner = platform::VisibleRectOf(cell->Object());
                if (banner.IsEmpty()) continue;
                ++seen;
                for (const auto& [what, rect] : covered) {
                    if (over || banner.Intersection(rect).IsEmpty()) continue;
                    ADD_FAILURE() << "a banner over " << what << " at frame " << frame << ", " << size.y;
                    over = true;
                }
            }
            RunFrames();
        }
        EXPECT_GT(seen, 150) << "three banners in sight for more than a second, " << size.y;
        LeaveTheFight();
    }
}

INSTANTIATE_TEST_SUITE_P(, NoviceGuideInEachLanguageTest,
                         testing::Values(Language::Chinese, Language::ChineseTraditional, Language::English));

TEST(GuideTargetTest, APointIsLookedForWhereTheControlsOfATallerScreenStand) {
    const Vec2 tall(1080, 2400);
    bool found = false;
    // Only the spot 240 lower, where a bottom-anchored button now is, has a control.
    const auto bottomButton = [](Vec2 at) { return at == Vec2(0, -1080); };
    EXPECT_EQ(LocateGuideTarget({0, -840}, tall, bottomButton, &found), Vec2(0, -1080));
    EXPECT_TRUE(found);
    const auto centred = [](Vec2 at) { return at == Vec2(0, -638); };
    EXPECT_EQ(LocateGuideTarget({0, -638}, tall, centred, &found), Vec2(0, -638));
    EXPECT_EQ(LocateGuideTarget({0, -638}, tall, [](Vec2) { return false; }, &found), Vec2(0, -638));
    EXPECT_FALSE(found);
}

TEST(GuideBubbleTest, ABubbleRisesOverWhatItWouldCoverInsideTheScreenAndKeepsItsPlaceWhereNothingAboveIsFree) {
    const Rect screen = {{-540, -960}, {540, 960}};
    const auto under = [](std::vector<Rect> controls) {
        return [controls](Rect at) -> std::optional<Rect> {
            for (const Rect& control : controls) {
                if (!at.Intersection(control).IsEmpty()) return control;
            }
            return std::nullopt;
        };
    };
    const Rect bar = {{-540, -960}, {540, -780}};
    const Rect task = {{-500, -690}, {500, -520}};
    // Over the bar, then over the box just above it.
    EXPECT_EQ(PlaceBubbleClear({{-150, -890}, {258, -740}}, screen, under({bar, task})),
              (Rect{{-150, -508}, {258, -358}}));
    // Room between them is taken.
    EXPECT_EQ(PlaceBubbleClear({{-150, -890}, {258, -840}}, screen, under({bar, task})),
              (Rect{{-150, -768}, {258, -718}}));
    // Across, it stays inside the screen.
    EXPECT_EQ(PlaceBubbleClear({{300, 0}, {708, 150}}, screen, under({})), (Rect{{132, 0}, {540, 150}}));
    const Rect wholeScreen = screen;
    EXPECT_EQ(PlaceBubbleClear({{-150, -890}, {258, -740}}, screen, under({wholeScreen})),
              (Rect{{-150, -890}, {258, -740}}));
}

TEST(GuideEndingTest, AStepThatThePlayerCouldNotEndIsEndedByAPress) {
    using Kind = NoviceGuideKind;
    using Over = NoviceGuideOverKind;
    const std::tuple<Kind, Over, bool> cases[] = {
        {Kind::新手引导, Over::打开界面, true},     {Kind::新手提示, Over::打开界面, false},
        {Kind::新手引导, Over::左滑, false},        {Kind::操作引导, Over::上下滑动, true},
        {Kind::文本提示, Over::点击指定位置, true}, {Kind::操作引导, Over::点击屏幕任意位置, true},
    };
    for (const auto& [kind, over, reachable] : cases) EXPECT_EQ(CanPlayerReachEnding(kind, over), reachable);
}

}  // namespace
}  // namespace QZ::Game
