/*
 * Plays the battle screens in a started game: a test opens a view by its key, raises notifications
 * or taps at it, lets frames or seconds pass, and reads what is then shown. The first three tests
 * need no game, as they call plain functions for swipes, arrows and skill names. The others share
 * helpers that open a view, raise a notification and build a battle's result. Timed checks sit on
 * both sides of the moment they test, so the order and length of the waits are part of each test.
 */
#include "app/settings/SettingManager.h"
#include "battle/BattleTypes.h"
#include "features/battle/DungeonResultViews.h"
#include "features/battle/DungeonUseSkillView.h"
#include "features/battle/DungeonView.h"
#include "features/guide/NoviceGuideView.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/Animator.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/routines/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/MyUserData.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/GameTest.h"
#include "ui/overlay/DamageText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {
namespace {

using namespace std::chrono_literals;

// Gives the drag as an offset from one fixed start, with y growing upward. A steep drag switches
// position, a slanted one picks the upper or lower lane, a flat one the middle lane, and a short
// one means nothing.
TEST(DungeonViewSwipes, ClassifyByLengthSidewaysDistanceAndAngle) {
    const DungeonViewJiHuoConfig config;
    struct Case {
        Vec2 Drag;
        DragType Expected;
    };
    // The cases lie close to the borders. (150, 200) is 250 long and 150 sideways, and picks the
    // upper lane, while (149, 0) does nothing. (20, 300) is long but hardly sideways, so it
    // switches position, and (200, 300) has sideways distance enough to pick a lane though it is
    // steep. Each kind of swipe up has its mirror down.
    const Case cases[] = {
        {{20, 300}, DragType::向上切换位置},   {{-20, -300}, DragType::向下切换位置},
        {{200, 300}, DragType::选中上路目标},  {{-200, 300}, DragType::选中上路目标},
        {{100, 0}, DragType::NULL_},           {{0, -100}, DragType::NULL_},
        {{150, 200}, DragType::选中上路目标},  {{400, 10}, DragType::选中中路目标},
        {{-400, -10}, DragType::选中中路目标}, {{200, -300}, DragType::选中下路目标},
        {{149, 0}, DragType::NULL_},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcDragType({500, 900}, Vec2(500, 900) + c.Drag, config), c.Expected)
            << c.Drag.x << ", " << c.Drag.y;
    }
}

TEST(DungeonViewSwipes, MoveArrowsPointByLaneAndDirection) {
    // The first argument is the lane, 0 at the top and 2 at the bottom, and the second the
    // direction, 1 for up and 2 for down. The arrow follows the way the fighter crosses the
    // screen, so a move that wraps round points against its own direction.
    EXPECT_FALSE(DungeonViewMoveFlagUI::PointsUp(0, 1));  // up from the top lane goes round to the bottom
    EXPECT_TRUE(DungeonViewMoveFlagUI::PointsUp(1, 1));
    EXPECT_TRUE(DungeonViewMoveFlagUI::PointsUp(2, 2));  // down from the bottom lane goes round to the top
    EXPECT_FALSE(DungeonViewMoveFlagUI::PointsUp(1, 2));
}

TEST(DungeonUseSkillViewText, EnglishShowsTheNameAfterItsColon) {
    // English cuts the text up to and including the colon, and a name without a colon stays whole.
    // The Chinese name has a colon too and keeps it, so the language decides, not the colon alone.
    EXPECT_EQ(DungeonUseSkillView::ShownName("Finisher: Dawn Cleave", Language::English), "Dawn Cleave");
    EXPECT_EQ(DungeonUseSkillView::ShownName("Dawn", Language::English), "Dawn");
    EXPECT_EQ(DungeonUseSkillView::ShownName("终结技:黎明斩", Language::ChineseSimplified), "终结技:黎明斩");
    UseSkillViewParam param;
    // What stands before the colon names the prefab, and an empty name is refused. An accepted one
    // is put behind the folder, as the path below shows.
    EXPECT_FALSE(param.OnInit(":x"));
    EXPECT_TRUE(param.OnInit("cutin_0101:x"));
    EXPECT_EQ(param.PrefabPath, "prefibs/sceneeff/cutin_0101");
}

class BattleScreensTest : public GameTest {
protected:
    BattleScreensTest() { StartGame(); }

    template <class T>
    Ref<T> Open(std::string_view key, ViewParams params = ViewParams::NotCloseOher()) {
        // The frames let the opening finish before the view is looked up by the same key. The
        // result is null when the view is not open or is of another type than T, so a test that
        // goes on to use it should assert it first.
        API().ViewMgr->Open(key, params);
        RunFrames();
        const auto view = API().ViewMgr->GetOpenViewByKey(key);
        return view ? Ref<T>(dynamic_cast<T*>(view.Get())) : nullptr;
    }
    // After the key come pairs of a name and its value, as the listener looks them up; the value's
    // type counts, which is why some callers spell out std::string or a float.
    static void Raise(std::string_view key, const auto&... args) { API().NotifyMgr->Notify(key, args...); }

    // Counts how often the main screen is told to move on to its next card.
    struct AutoDrags : Tracked {
        // Counts from its construction on, so it has to be made before the step whose signal is to
        // be counted.
        AutoDrags() { API().NotifyMgr->Reg(NotifyKeys::OnMainViewAutoDragLeft, {this, &AutoDrags::On}); }
        void On() { ++Count; }
        int Count = 0;
    };
};

TEST_F(BattleScreensTest, MarkersStandAtTheirCampsLanesAndRunTheirTimers) {
    const auto view = Open<DungeonView>(ViewList::DungeonView);
    ASSERT_TRUE(view);
    // The focus time is already used up, so its fill stands at 0 and only the cooldown runs: after
    // 1.5 of 3 seconds half is left, and after 3.5 seconds in all the marker is gone.
    Raise(NotifyKeys::DungeonPointTarget, "Camp", CampA, "Index", 1, "Time", 0.0f, "MaxTime", 5.0f, "CD", 3.0f, "MaxCD",
          3.0f);
    const auto& target = view->TargetFlagForA;
    EXPECT_TRUE(target->Object().IsActive());
    EXPECT_EQ(target->GetAncPos(), DungeonViewTargetFlagUI::kPos.PosRightCenter);
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(target->ImageTime->FillAmount(), 0);
    EXPECT_NEAR(target->ImageCD->FillAmount(), 0.5f, 0.05f);
    RunSeconds(2);
    EXPECT_FALSE(target->Object().IsActive());

    // Down from the bottom lane wraps to the top, hence the upward sprite, though the marker
    // stands at the lower lane where the move begins. Its one second is over after 1.2.
    Raise(NotifyKeys::DungeonSwitchPosition, "Camp", CampB, "MoveType", 2, "Index", 2, "Time", 1.0f, "MaxTime", 1.0f);
    const auto& move = view->MoveFlagForB;
    EXPECT_TRUE(move->Object().IsActive());
    EXPECT_EQ(move->GetAncPos(), DungeonViewMoveFlagUI::kPos.PosRightDown);
    EXPECT_EQ(move->ImageTime->GetSprite(), move->SpriteUp);
    RunSeconds(1.2f);
    EXPECT_FALSE(move->Object().IsActive());

    // A camp that is neither A nor B must not be taken for B by a plain either-or, so B's marker
    // has to stay hidden.
    Raise(NotifyKeys::DungeonPointTarget, "Camp", u'C', "Index", 1, "Time", 2.0f, "MaxTime", 2.0f, "CD", 0.0f, "MaxCD",
          1.0f);
    EXPECT_FALSE(view->TargetFlagForB->Object().IsActive());
}

TEST_F(BattleScreensTest, AFocusMarkerStepsOffTheNameAndBarsThatItsLaneWouldCoverAndComesBack) {
    const auto view = Open<DungeonView>(ViewList::DungeonView);
    ASSERT_TRUE(view);
    const Vec2 lane = DungeonViewTargetFlagUI::kPos.PosRightUp;
    // A fighter of the top lane whose head stands under the marker's lower left.
    const auto info = view->UIInfoPrefab->Clone(view->UIInfoRoot);
    info->SetActive(true);
    info->SetAnchoredPosition(lane - Vec2(110, 90));
    Raise(NotifyKeys::DungeonPointTarget, "Camp", CampA, "Index", 0, "Time", 5.0f, "MaxTime", 5.0f, "CD", 0.0f, "MaxCD",
          6.0f);
    RunFrames();
    const auto& marker = view->TargetFlagForA->Object();
    EXPECT_TRUE(ScreenRectOf(marker).Intersection(ScreenRectOf(*info)).IsEmpty());
    // Only the height gives way: x stays exactly at the lane's, while y may move by up to 150 to
    // either side.
    EXPECT_FLOAT_EQ(marker.AnchoredPosition().x, lane.x);
    EXPECT_NEAR(marker.AnchoredPosition().y, lane.y, 150) << "it keeps to its lane";

    info->SetAnchoredPosition(lane - Vec2(400, 0));  // the fighter has moved on
    // No new notification is raised here, so the marker has to work out its place again from where
    // the fighters stand now, not just when it appears.
    RunFrames();
    EXPECT_EQ(marker.AnchoredPosition(), lane);
}

TEST_F(BattleScreensTest, AFinisherPlaysOutOverTheShadeOfTheGuidesPausedSkillStep) {
    // Level 10 is below the level from which cut-ins show their names only, so the effect with its
    // hero is really played.
    API().MyUser->Level = 10;
    Open<DungeonView>(ViewList::DungeonView);  // whose skill button the step points at, and only then shades the rest
    Open<BaseView>(ViewList::NoviceGuideView, ViewParams::NotCloseOher(StringEx::ToInt("初始引导_技能_2g9od")));
    RunSeconds(2);  // the step sets itself up after its delay and pauses the battle
    const auto param = UseSkillViewParam::TryGetParam("A", StringEx::ToInt("援助技能_黎明斩"));
    ASSERT_TRUE(param);
    const auto cutIn = Open<DungeonUseSkillView>(ViewList::DungeonUseSkillView, ViewParams::NotCloseOher(*param));
    RunFrames();
    const auto guide = API().ViewMgr->GetOpenViewByKey(ViewList::NoviceGuideView);
    ASSERT_TRUE(guide && cutIn->SkillRoot->FindDescendant("ScreenSkillEffect"));
    const Graphic* shade = guide->Object().FindDescendant("Mask")->Get<Graphic>().Get();
    const Graphic* hero = cutIn->SkillRoot->FindDescendant("Hero")->Get<Graphic>().Get();
    const auto& drawn = DrawList::Current().Interface;
    // The place in the list of drawn graphics is the order of drawing, and a later one covers an
    // earlier one. A graphic that is not drawn gives the list's size, so the assertion below first
    // makes sure the hero is drawn at all.
    const auto turnOf = [&drawn](const Graphic* graphic) {
        return std::ranges::find(drawn, graphic, &DrawList::Entry::Drawn) - drawn.begin();
    };
    ASSERT_LT(turnOf(hero), std::ssize(drawn));
    EXPECT_GT(turnOf(hero), turnOf(shade));

    // It plays on while the battle stays still for the step, rather than holding its splash half-way.
    const auto splash = cutIn->SkillRoot->FindDescendant("ScreenSkillEffect")->Get<Animator>();
    // Taken before the wait, so that the move of the name can be measured. The time scale is 0
    // throughout, so both the splash and the name have to run on time that the pause does not
    // stop.
    const float name = cutIn->RectName->AnchoredPosition().x;
    RunSeconds(1);
    EXPECT_EQ(platform::Time::Scale(), 0);
    EXPECT_GT(splash->Progress(), 0.5f);
    EXPECT_GT(cutIn->RectName->AnchoredPosition().x, name + 100);
}

TEST_F(BattleScreensTest, WhileAPausedStepWaitsToBeSetUpNothingOfTheStepBeforeItShows) {
    const auto open = [this](std::string_view step) {
        return Open<NoviceGuideView>(ViewList::NoviceGuideView, ViewParams::NotCloseOher(StringEx::ToInt(step)));
    };
    // This panel comes from the first opening and is read again after the second, so the test
    // counts on the closed view being used again. That is also how something of the earlier step
    // could be left showing.
    const auto panel = open("初始引导_集火_g3pch")->GuideViewMainPanel;
    RunSeconds(3);
    // Without this the later check that the tip is hidden would pass even if it had never been
    // shown.
    ASSERT_TRUE(panel->RectTip->IsActive());
    API().ViewMgr->Close(ViewList::NoviceGuideView);
    RunFrames();
    open("初始引导_技能_2g9od");
    RunSeconds(1);  // of its 1.6 s
    EXPECT_FALSE(panel->RectTip->IsActive());
    EXPECT_EQ(panel->ImgMask->GetColor().A, 0);
    RunSeconds(1);
    EXPECT_GT(panel->ImgMask->GetColor().A, 0);
}

// A number rises from its fighter's feet, and a small figure's name and bars are close over them: the number stays
// under them as it swells and drifts, rather than over the name.
TEST_F(BattleScreensTest, AHitsNumberStaysUnderItsFightersNameAndBars) {
    const auto view = Open<DungeonView>(ViewList::DungeonView);
    ASSERT_TRUE(view);
    const auto panel = view->UIInfoPrefab->Clone(view->UIInfoRoot);
    panel->SetActive(true);
    panel->SetAnchoredPosition({0, 140});
    RunFrames();
    // The lowest edge of the panel and of its active children, as a child may reach below the
    // panel's own rectangle. Hidden children cover nothing and are left out.
    const float foot = [&] {
        float lowest = ScreenRectOf(*panel).Min.y;
        for (const auto& part : panel->Children())
            if (part->IsActive()) lowest = std::min(lowest, ScreenRectOf(*part).Min.y);
        return lowest;
    }();
    for (int hit = 0; hit < 6; ++hit)
        Raise(NotifyKeys::OnShowDamageText, "pos", Vec3(0), "text", std::string("暴击 -1234"), "color",
              Color(1, 1, 0, 1), "under", Ref<SceneObject>(panel));
    // Checked in each frame and not just at the end, because a number could touch the bars only
    // while it is at its largest.
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        for (const auto& label : view->DmgRTFRoot->GetAllInChildren<DamageText>(Hidden::Skip))
            EXPECT_LE(label->Object().Peek<Text>()->WorldBounds().Max.y, foot + 1) << "frame " << frame;
    }
}

// Two words that jump out of one fighter at once, two dodges say, are two floats, each from a start of its own drawn
// around the fighter's point and drifting its own way: neither is played over the other.
TEST_F(BattleScreensTest, TwoFloatsBegunAtOnceOverOneFighterEachStartWhereItsOwnDrawPutsIt) {
    const auto view = Open<DungeonView>(ViewList::DungeonView);
    ASSERT_TRUE(view);
    // The starts are drawn at random, so one pair proves little; ten pairs make a shared start or
    // one out of range likely to show.
    for (int pair = 0; pair < 10; ++pair) {
        for (int i = 0; i < 2; ++i) {
            Raise(NotifyKeys::OnShowDamageText, "pos", Vec3(0), "text", std::string("闪避"), "color",
                  Color(1, 0, 1, 1));
        }
        std::vector<Vec2> starts;
        // Read before any frame runs, so these are the starts themselves, not yet moved by the
        // drift. Labels that have finished may still be there but inactive, and must not be
        // counted.
        for (const auto& label : view->DmgRTFRoot->GetAllInChildren<DamageText>()) {
            if (label->Object().IsActive()) starts.push_back(label->GetAncPos());
        }
        ASSERT_EQ(starts.size(), 2u) << "pair " << pair;
        EXPECT_NE(starts[0], starts[1]) << "pair " << pair;
        for (const Vec2& start : starts) {
            EXPECT_LE(std::abs(start.x), 60) << "pair " << pair;
            EXPECT_LE(std::abs(start.y), 60) << "pair " << pair;
        }
        // Lets both floats end; otherwise the next pair would be counted together with this one
        // and the size would not be 2.
        RunSeconds(1);
    }
}

TEST_F(BattleScreensTest, TheExitButtonComesAfterItsDelayAndEffectBannersPlayInTheirOwnCells) {
    const auto view = Open<DungeonView>(ViewList::DungeonView);  // the table's delay is 5 seconds
    EXPECT_FALSE(view->ObjBtnExit->IsActive());
    RunSeconds(4.5f);
    EXPECT_FALSE(view->ObjBtnExit->IsActive());
    RunSeconds(1);
    EXPECT_TRUE(view->ObjBtnExit->IsActive());

    // The banners begin 0.1 seconds apart, so the earlier ones are still playing when the next
    // arrives, and each needs a cell of its own.
    for (int i = 0; i < 3; ++i) {
        Raise(NotifyKeys::DungeonEffectShow, "EffSys", std::string("效果_反击"));
        RunSeconds(0.1f);
    }
    // A name that stands for no effect adds no cell, so the count stays at three.
    Raise(NotifyKeys::DungeonEffectShow, "EffSys", std::string("no such effect"));
    EXPECT_EQ(view->EffectShow->AllCells().size(), 3u);
    EXPECT_TRUE(Sees("反击"));
    RunSeconds(2);
    Raise(NotifyKeys::DungeonEffectShow, "EffSys", std::string("效果_反击"));
    EXPECT_EQ(view->EffectShow->AllCells().size(), 3u);  // a finished cell is reused
}

TEST_F(BattleScreensTest, ADoubleTapEndsAutomaticFighting) {
    // Holds the device's clock in the test's hand, so that the gap between two taps is exactly
    // what is advanced and does not depend on how long the test runs.
    FakeDeviceClock clock;
    API().SetMgr->SetIsAutoFight(true, "");
    const auto view = Open<DungeonView>(ViewList::DungeonView);
    ASSERT_TRUE(view->StopAutoFight->Object().IsActive());
    Tap("StopAutoFight");
    clock.Advance(600ms);
    // This tap comes 600 ms after the first, too late to pair with it, but it counts as the first
    // of a new pair: the third follows it by 400 ms and ends automatic fighting.
    Tap("StopAutoFight");
    EXPECT_TRUE(API().SetMgr->IsAutoFight());
    clock.Advance(400ms);
    Tap("StopAutoFight");
    EXPECT_FALSE(API().SetMgr->IsAutoFight());
    EXPECT_FALSE(view->ObjAutoFight->IsActive());
}

// The bar goes when the player falls, and comes back with its switch of automatic skills in the next battle.
TEST_F(BattleScreensTest, TheCompanionBarAndItsSwitchComeBackInTheBattleAfterADefeat) {
    API().MyUser->Level = 20;
    auto view = Open<DungeonView>(ViewList::DungeonView);
    ASSERT_TRUE(view && view->skillToggleObj->IsActiveInTree());
    Raise(NotifyKeys::GameInPlayerDie);
    EXPECT_FALSE(view->skillToggleObj->IsActiveInTree());
    API().ViewMgr->Close(ViewList::DungeonView);
    RunFrames();
    // Nothing but closing and opening lies between the fall and this check, so opening the view
    // has to undo what the defeat hid.
    view = Open<DungeonView>(ViewList::DungeonView);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->skillToggleObj->IsActiveInTree());
}

TEST_F(BattleScreensTest, ACooldownOfAHelperSkillSweepsToReady) {
    const auto view = Open<DungeonView>(ViewList::DungeonView);
    const auto button = view->SkillBtnPanel->Skill1;
    button->Object().SetActive(true);
    button->SkillID = 7;
    // The arguments are the time left and the full cooldown, in milliseconds. 50 ms would be 0.05
    // seconds, which is raised to the floor.
    button->SetCD(0, 50);  // the floor of 0.1 s
    EXPECT_FLOAT_EQ(button->MaxSec(), 0.1f);
    RunFrames(2);
    EXPECT_TRUE(button->IsCDOver());
    EXPECT_FLOAT_EQ(button->ImgCDMask->FillAmount(), 1);
    // The mask fills as the cooldown runs out: of 2 seconds 1 is left, after half a second 0.5 is
    // left, and 1 - 0.5 / 2 = 0.75.
    button->SetCD(1000, 2000);
    RunSeconds(0.5f);
    EXPECT_NEAR(button->ImgCDMask->FillAmount(), 0.75f, 0.05f);  // half was left of the full cooldown
    button->SetAsDie(true);
    // Half a second was left, so a cooldown that still ran would be over well within this second.
    RunSeconds(1);
    EXPECT_FALSE(button->IsCDOver());  // frozen
}

// Without an award AwardData stays unset, which is not the same as an award of zeros: the tests
// use both. The gains of 120 and 45 are the numbers they look for on the screen.
DungeonResultData Result(std::string title, bool withAward, int flag = 0) {
    DungeonResultData data{.OverKind = 3, .Title = std::move(title), .DunFlag = flag};
    if (withAward) data.AwardData = AwardResultData{.Gold = 120, .Exp = 45};
    return data;
}

// A gain of nothing shows no "+ 0", and a lord's fall is told over the title.
TEST_F(BattleScreensTest, TheVictoryScreenShowsItsGainsWithoutAnyOfNothingAndALordsFall) {
    DungeonResultData lord = Result("", true);
    lord.Lord = "朽木之王";
    Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(lord));
    EXPECT_TRUE(Sees("战斗胜利") && Sees("+ 120") && Sees("+ 45"));
    EXPECT_TRUE(Sees("击败首领：朽木之王"));
    API().ViewMgr->Close(ViewList::DungeonResultView);
    DungeonResultData goldOnly = Result("", true);
    // The award is still there, only its experience is zero, so the gold line shows and the other
    // has to be left out. The lord's line of the opening before must not linger either.
    goldOnly.AwardData->Exp = 0;
    Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(goldOnly));
    EXPECT_TRUE(Sees("+ 120"));
    EXPECT_FALSE(Sees("+ 0"));
    EXPECT_FALSE(Sees("击败首领"));
    API().ViewMgr->Close(ViewList::DungeonResultView);
    Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("闯关成功(3层)", false)));
    EXPECT_TRUE(Sees("闯关成功(3层)"));
    EXPECT_FALSE(Sees("+ 120"));
    EXPECT_FALSE(Sees("+ 0"));
    // The digit that ends the name does not follow the quality (6 gives 5, and 7 gives 1), so the
    // name cannot be worked out by counting.
    EXPECT_EQ(DungeonResultView::GetEffectNameByQuality(5), "");
    EXPECT_EQ(DungeonResultView::GetEffectNameByQuality(6), "UI-03jinjei5");
    EXPECT_EQ(DungeonResultView::GetEffectNameByQuality(7), "UI-03jinjei1");
}

TEST_F(BattleScreensTest, TheGuidesArrowAtTheFirstVictoryCoversNoneOfItsLinesNorGains) {
    const auto result =
        Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("", true)));
    const auto guide =
        Open<NoviceGuideView>(ViewList::NoviceGuideView, ViewParams::NotCloseOher(StringEx::ToInt("引导_03收下奖励")));
    RunSeconds(0.5f);
    const auto panel = guide->GuideViewMainPanel;
    ASSERT_TRUE(panel->RectArrow->IsActive());
    const auto arrow = panel->RectArrow->GetInChildren<Graphic>();
    ASSERT_TRUE(arrow);
    const Rect pointer = ScreenRectOf(arrow->Object());
    const auto awards = result->Object().FindDescendant("Awards");
    int looked = 0;
    for (const auto& graphic : awards->GetAllInChildren<Graphic>(platform::Hidden::Skip)) {
        // The search takes in the box's own graphic, which the arrow is allowed to overlap.
        if (&graphic->Object() == awards.Get()) continue;  // the box itself
        EXPECT_TRUE(ScreenRectOf(graphic->Object()).Intersection(pointer).IsEmpty()) << graphic->Object().Name();
        ++looked;
    }
    // Makes sure that the loop looked at something: with no graphics found, every check above
    // would pass unseen.
    EXPECT_GE(looked, 5);  // the caption, and each gain's pill, icon and number
}

// A full award keeps to its panel, clear of the frame, and the gains of a level, rising from the middle of the screen
// as far as they go, run over none of the title, the panel and the way out, which stay inside the screen on every
// shape; rows that do not fit above the way out scroll, and without cells the way out stays where the guide points.
TEST_F(BattleScreensTest, AFullVictoryKeepsToItsPanelAndTheGainsOfALevelRunOverNoneOfItOnEveryScreenShape) {
    RunSeconds(1.5f);  // the common cells are loaded by then
    DungeonResultData data = Result("", true);
    AwardResultData award{.Gold = 120, .Exp = 45};
    // Fourteen stacks are given, each with its own count, but the two rows show twelve cells, as
    // counted below.
    for (int i = 0; i < 14; ++i)
        award.AwardDic.Set(AwardResultData::START_POS_ITEM + i,
                           BagItem{.ItemID = StringEx::ToInt("材料_训练手册"), .Count = i + 1});
    data.AwardData = award;
    for (const float height : {1920.f, 2400.f}) {
        // Set before the view opens, so that it is laid out for this shape. The width is the same
        // in both rounds, and only the height tells the short screen from the tall one.
        platform::Screen::SetSize(1080, height);
        ASSERT_TRUE(Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(data)));
        const auto view = API().MainPage->Find("DungeonResultView");
        RunFrames(2);
        const Rect panel = ScreenRectOf(*view->Find("Body/Awards"));
        const Rect leave = ScreenRectOf(*view->Find("Leave"));
        int cells = 0;
        for (const char* row : {"Row1", "Row2"}) {
            for (const auto& cell : view->FindDescendant(row)->Children()) {
                if (!cell->IsActive()) continue;
                const Rect rect = ScreenRectOf(*cell);
                EXPECT_GE(rect.Min.x - panel.Min.x, 40) << row;
                EXPECT_GE(panel.Max.x - rect.Max.x, 40) << row;
                ++cells;
            }
        }
        EXPECT_EQ(cells, 12);
        EXPECT_LT(leave.Max.y, panel.Min.y) << height;
        EXPECT_GE(leave.Min.y, FittedBox::kFoot - 0.5f) << height;

        // One message of the level and eight of attributes, so that several tips rise one after
        // another during the frames below.
        API().SysMessage_Green("等级提升到 15");
        for (int i = 0; i < 8; ++i) API().SysMessage_Attr("生命+" + std::to_string(1000 + i));
        const Rect title = ScreenRectOf(*view->Find("Title/Ribbon"));
        int seen = 0;
        for (int frame = 0; frame < 200; ++frame) {
            RunFrames();
            for (const Rect& tip : RisingTips()) {
                ASSERT_TRUE(tip.Intersection(title).IsEmpty()) << height << " frame " << frame;
                ASSERT_TRUE(tip.Intersection(panel).IsEmpty()) << height << " frame " << frame;
                ASSERT_TRUE(tip.Intersection(leave).IsEmpty()) << height << " frame " << frame;
                ++seen;
            }
        }
        // More than one sighting per frame on average over the 200 frames, so the checks above
        // cannot have passed for want of tips.
        EXPECT_GT(seen, 200) << height;

        // Whole rows show and the others scroll: the first of two on a short screen, both on a tall one.
        const auto scroll = view->FindDescendant("Cells");
        ASSERT_TRUE(scroll);
        const float rows = scroll->Find("Content")->Size().y;
        EXPECT_NEAR(scroll->Size().y, height < 2000 ? view->FindDescendant("Row1")->Size().y : rows, 0.5f) << height;

        // Without cells the way out stands where the guide of the first victory points.
        ASSERT_TRUE(Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("", true))));
        RunFrames(2);
        // Looked up again after the second opening, so that the measures are those of the view
        // without cells.
        const auto bare = API().MainPage->Find("DungeonResultView");
        EXPECT_NEAR(bare->Find("Leave")->AnchoredPosition().y, -629, 0.5f) << height;
        EXPECT_LT(ScreenRectOf(*bare->Find("Leave")).Max.y, ScreenRectOf(*bare->Find("Body/Awards")).Min.y) << height;
        API().ViewMgr->Close(ViewList::DungeonResultView, ViewParams::NotCloseOher());
        RunFrames(2);
    }
    // The screen's size is shared by all tests of the process, so it is put back for those that
    // follow.
    platform::Screen::SetSize(540, 960);
}

TEST_F(BattleScreensTest, ASweepResultClosesOnlyItselfAndMovesTheMainScreenOn) {
    AutoDrags dragged;
    Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("扫荡结束", true)));
    Tap("Leave");
    RunFrames(2);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DungeonResultView));
    // Leaving a sweep's result signals the main screen once. The ordinary victory closed below
    // must leave the count at 1.
    EXPECT_EQ(dragged.Count, 1);
    Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("战斗胜利", true)));
    API().ViewMgr->Close(ViewList::DungeonResultView);
    EXPECT_EQ(dragged.Count, 1);
}

class BattleScreensInEnglishTest : public GameTest {
protected:
    BattleScreensInEnglishTest() { StartGame(Language::English); }
};

TEST_F(BattleScreensInEnglishTest, ASweepResultIsKnownInEveryLanguage) {
    API().ViewMgr->Open(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("扫荡结束", true)));
    RunFrames();
    // The title is handed over in Chinese and shown translated. Leaving has to recognise a sweep
    // all the same, so it cannot compare the shown text with the Chinese one.
    EXPECT_TRUE(Sees("Sweep complete"));
    Tap("Leave");
    RunFrames(2);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DungeonResultView));
}

TEST_F(BattleScreensTest, AutomaticFightingLeavesTheResultAfterASecondAndAHalfUnlessItIsClosedFirst) {
    API().SetMgr->SetIsAutoFight(true, "");
    AutoDrags dragged;
    Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("扫荡结束", true)));
    // 1.4 seconds fall just short of the wait and 1.6 just past it.
    RunSeconds(1.4f);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::DungeonResultView));
    RunSeconds(0.2f);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DungeonResultView));
    EXPECT_EQ(dragged.Count, 1);

    Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("扫荡结束", true)));
    RunSeconds(1);
    API().ViewMgr->Close(ViewList::DungeonResultView);
    Open<DungeonResultView>(ViewList::DungeonResultView, ViewParams::NotCloseOher(Result("战斗胜利", true)));
    // The first opening's wait would end 1.5 seconds after it, and this point is about 1.7 after
    // it, but only 0.7 into the second's own wait. A timer that outlived the closing would shut
    // the wrong result here.
    RunSeconds(0.7f);  // the first opening's leave would fall here
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::DungeonResultView));
}

TEST_F(BattleScreensTest, TheBannerGrowsInFourteenStepsAndEachStageFollowsInTheSameFrame) {
    const auto panel = Show(R"(<Object behaviour="DungeonResultViewAutoWinPanel">
                                 <Image bind="resoultBgRT" size="900 180"><Text bind="resoultText"/></Image>
                               </Object>)")
                           ->Get<DungeonResultViewAutoWinPanel>();
    EXPECT_TRUE(Sees("战斗胜利"));
    // Each reset may draw another path, so it is repeated until path 2 comes, whose scales are
    // checked below. Fifty tries keep the loop finite, and the assertion tells if none brought it.
    for (int tries = 0; tries < 50 && panel->PathType() != 2; ++tries) panel->ResetToBegin();
    ASSERT_EQ(panel->PathType(), 2);
    const auto banner = panel->RTFImg;
    EXPECT_FLOAT_EQ(banner->LocalScale().x, 0);
    API().StartRoutine(panel->Play());
    // Each step covers 0.3 of the way left to 1.3, so after n steps the scale is 1.3 * (1 -
    // 0.7^n). The first step comes with the start of the routine, so 12 frames make 13 steps: 1.3
    // * (1 - 0.0097) = 1.2874.
    RunFrames(12);  // 13 steps, still short of 1.3 by more than 0.01
    EXPECT_NEAR(banner->LocalScale().x, 1.2874f, 0.001f);
    RunFrames(1);  // the 14th step, at about 1.291, ends the stage, and the next one steps in the same frame
    // The next stage heads for 0.8 by the same 0.3: 1.2912 - 0.3 * 0.4912 = about 1.144. Had it
    // waited for the next frame, the scale would still be 1.2912.
    EXPECT_NEAR(banner->LocalScale().x, 1.2912f + 0.3f * (0.8f - 1.2912f), 0.002f);
}

TEST_F(BattleScreensTest, TheBannerScreenLeavesByItselfWhenTheBannerHasFlown) {
    Open<DungeonResultAutoView>(ViewList::DungeonResultAutoView, ViewParams::NotCloseOher(Result("", true)));
    EXPECT_TRUE(Sees("战斗胜利"));
    RunSeconds(4);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DungeonResultAutoView));
}

TEST_F(BattleScreensTest, CutInsQueueTheirNamesAndAtTheGateOnlyTheNamesShow) {
    API().MyUser->Level = 45;  // at or above the gate of 40
    for (const int skill : {11, 12, 13}) {
        Open<DungeonUseSkillView>(ViewList::DungeonUseSkillView,
                                  ViewParams::NotCloseOher(UseSkillViewParam{
                                      .ActorKey = "A", .SkillID = skill, .PrefabPath = "prefibs/sceneeff/none"}));
    }
    // Still open after 3 seconds and gone after 4.6: the three names play in turn, each for about
    // one and a half seconds, rather than all at once or the last replacing the others.
    RunSeconds(3.0f);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::DungeonUseSkillView));
    RunSeconds(1.6f);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DungeonUseSkillView));
}

TEST_F(BattleScreensTest, BelowTheGateTheEffectPlaysUntilItsFlagAndLeavingMidwayDropsTheQueue) {
    API().MyUser->Level = 10;
    const int skill = StringEx::ToInt("援助技能_黎明斩");
    const auto param = UseSkillViewParam::TryGetParam("A", skill);
    ASSERT_TRUE(param);
    const auto view = Open<DungeonUseSkillView>(ViewList::DungeonUseSkillView, ViewParams::NotCloseOher(*param));
    // Opened again while the first effect plays, so the second has to wait in the queue instead of
    // starting over it.
    Open<DungeonUseSkillView>(ViewList::DungeonUseSkillView, ViewParams::NotCloseOher(*param));
    RunSeconds(0.5f);
    EXPECT_TRUE(view->SkillRoot->FindDescendant("ScreenSkillEffect"));
    RunSeconds(1.5f);  // the first effect has raised its flag, and the second plays
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::DungeonUseSkillView));
    API().ViewMgr->Close(ViewList::DungeonUseSkillView);  // the battle is left in mid-skill
    // No frame runs between the closing and this check, so closing itself has to empty both
    // queues. The wait that follows shows that nothing left behind opens the view again.
    EXPECT_EQ(view->QueuedNames() + view->QueuedEffects(), 0u);
    RunSeconds(3);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::DungeonUseSkillView));
}

}  // namespace
}  // namespace QZ::Game
