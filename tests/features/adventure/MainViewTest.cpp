// The adventure page: how its carousel snaps and leapfrogs, its home entrances, its task box and its automatic fight.
#include "features/adventure/MainView.h"

#include <algorithm>
#include <functional>

#include "app/resources/IconManager.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "app/sound/AudioStyleGroup.h"
#include "battle/BattleCheck.h"
#include "features/adventure/MainViewChapterTaskUI.h"
#include "features/adventure/MainViewHomeCenterUI.h"
#include "features/adventure/MainViewMagickaUI.h"
#include "features/adventure/MainViewMainPanel.h"
#include "features/adventure/MainViewScrollRect.h"
#include "features/adventure/cards/MainViewEventPageUI.h"
#include "features/adventure/cards/MainViewEventPanelModelShow.h"
#include "features/adventure/cards/MainViewModel.h"
#include "features/battle/DungeonManager.h"
#include "features/events/GameEventManager.h"
#include "features/rewards/CommonGetAwardView.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/GameTaskStatus.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tests/support/PlayerTest.h"
#include "tools/playtest/player/Sight.h"
#include "ui/effects/SmallAnimations.h"
#include "ui/figures/DialogViewRes.h"
#include "ui/figures/RandomWeatherCtrl.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/Followers.h"

namespace QZ::Game {
namespace {

// The carousel's four pages.
constexpr float kPages[] = {0, 1.0f / 3, 2.0f / 3, 1};

TEST(PageSnap, ADragMovesOnOnlyPastAFifthOfAPageOrLessWhenQuick) {
    // The carousel is 3240 units of travel; a slow drag needs 216 of them, a flick of a tenth of a second 43.2.
    const auto units = [](float x) { return x / 3240; };
    struct Case {
        float From;
        float Moved;
        float Rate;
        float Lands;
    };
    for (const Case& c : {
             Case{1.0f / 3, 200, 1, 1.0f / 3},  // slow, short: stays
             Case{1.0f / 3, 230, 1, 2.0f / 3},  // slow, long enough: one page on
             Case{1.0f / 3, 40, 0.2f, 1.0f / 3},
             Case{1.0f / 3, 50, 0.2f, 2.0f / 3},  // a flick needs less
             Case{2.0f / 3, 2000, 1, 1},
         }) {
        EXPECT_FLOAT_EQ(PageSnap::ToLeft(kPages, c.From + units(c.Moved), c.Rate), c.Lands) << c.Moved;
        EXPECT_FLOAT_EQ(PageSnap::ToRight(kPages, 1 - (c.From + units(c.Moved)), c.Rate), 1 - c.Lands) << c.Moved;
    }
    // Past the ends, and lists that cannot move.
    EXPECT_EQ(PageSnap::ToLeft(kPages, -0.1f, 1), 0);
    EXPECT_EQ(PageSnap::ToRight(kPages, 1.2f, 1), 1);
    EXPECT_EQ(PageSnap::ToLeft(std::span<const float>(kPages, 1), 0.5f, 1), 0);
}

TEST(PageSnap, AVerticalListStaysOnItsTopPageWhenTheDragDownIsShort) {
    // Top first, as a vertical list holds them.
    constexpr float kTopFirst[] = {1, 2.0f / 3, 1.0f / 3, 0};
    EXPECT_FLOAT_EQ(PageSnap::ToBottom(kTopFirst, 0.97f, 1), 1);
    EXPECT_FLOAT_EQ(PageSnap::ToBottom(kTopFirst, 0.6f, 1), 2.0f / 3);
    EXPECT_FLOAT_EQ(PageSnap::ToUp(kTopFirst, 0.6f, 1), 1.0f / 3);
    EXPECT_FLOAT_EQ(PageSnap::ToUp(kTopFirst, 0.7f, 1), 2.0f / 3);
}

TEST(MainView, TheOpeningTextChoosesThePage) {
    using enum MainView::PageChoice;
    for (const auto& [text, choice] :
         std::initializer_list<std::pair<std::string_view, MainView::PageChoice>>{{"", Home},
                                                                                  {"other", Home},
                                                                                  {"keepeventnochg", EventNoChange},
                                                                                  {"keepevent", EventThenNext},
                                                                                  {"notchg", NoChange},
                                                                                  {"keepset", Buttons}})
        EXPECT_EQ(MainView::ChoiceOf(text), choice) << text;
}

TEST(MainView, TheAutomaticFightEntersOnlyFightsChestsAndTheTowerThatItsFlagsAllow) {
    for (const int kind : {1, 3, 5, 7}) EXPECT_TRUE(MainView::IsAutoFightKind(GameEventKind(kind))) << kind;
    for (const int kind : {2, 4, 6, 8, 9, 10}) EXPECT_FALSE(MainView::IsAutoFightKind(GameEventKind(kind))) << kind;

    SettingComListString flags;
    EXPECT_TRUE(MainView::PassesAutoFightFlags("", flags));
    flags.Add("自动战斗筛选消耗_1");
    EXPECT_TRUE(MainView::PassesAutoFightFlags("自动战斗筛选消耗_1:普通", flags));
    EXPECT_FALSE(MainView::PassesAutoFightFlags("自动战斗筛选消耗_2:精英", flags));
    EXPECT_FALSE(MainView::PassesAutoFightFlags("", flags));
}

TEST(MainViewMainPanel, EventPagesPlayTheirZonesTuneAndWeatherSound) {
    EXPECT_EQ(MainViewMainPanel::EventMusic(320), "背景音乐_章节场景_04区");
    EXPECT_EQ(MainViewMainPanel::EventMusic(330), "背景音乐_章节场景_03区");
    EXPECT_EQ(MainViewMainPanel::EventMusic(250), "背景音乐_章节场景_秘境");
    EXPECT_EQ(MainViewMainPanel::EventMusic(100), "");
    EXPECT_EQ(MainViewMainPanel::WeatherSound("ty05"), "环境音效_05");
    EXPECT_EQ(MainViewMainPanel::WeatherSound("None"), "");
    EXPECT_EQ(MainViewMainPanel::WeatherSound("rain"), "");
}

TEST(MainViewHomeCenterUI, TheChapterWindowHoldsFiveNumbersAroundTheCurrentWithinTheGroup) {
    const auto numbers = [](int maxIndex, int index) {
        std::vector<int> open;
        std::vector<int> all;
        int current = 0;
        for (const ChapterState& state : MainViewHomeCenterUI::ChapterWindow(maxIndex, index)) {
            all.push_back(state.ChapterIndex);
            if (state.IsOpen) open.push_back(state.ChapterIndex);
            if (state.IsCur) current = state.ChapterIndex;
        }
        return std::tuple(all, open, current);
    };
    using V = std::vector<int>;
    EXPECT_EQ(numbers(12, 11), std::tuple(V{8, 9, 10, 11, 12}, V{8, 9, 10, 11}, 11));
    EXPECT_EQ(numbers(12, 2), std::tuple(V{1, 2, 3, 4, 5}, V{1, 2}, 2));
    EXPECT_EQ(numbers(3, 3), std::tuple(V{1, 2, 3, 4, 5}, V{1, 2, 3}, 3));
    EXPECT_EQ(numbers(12, 6), std::tuple(V{4, 5, 6, 7, 8}, V{4, 5, 6}, 6));
}

class MainViewTest : public PlayerTest {
protected:
    explicit MainViewTest(Language language = Language::Chinese) : PlayerTest(language) {}
    void OpenMain(std::string text = "") {
        API().ViewMgr->Open(ViewList::MainView, ViewParams::CloseOther(std::move(text)));
        RunSeconds(0.5f);
    }
    static Ref<MainView> Main() { return API().ViewMgr->TryGetView<MainView>(ViewList::MainView); }
    static MainViewMainPanel& Carousel() { return *Main()->MainPanel; }
    static float Position() { return Carousel().Scroll->NormalizedPosition().x; }
    // With the first task waiting to be done, the page in front is its card's.
    void TakeTheFirstTask() {
        GameTaskStatus task;
        task.ResetTask(StringEx::ToInt("主线_1_1"));
        task.SetState(GameTaskState::WaitComplete);
        Push("UpdateCurTask", {{"CurTask", task}});
    }
    // The forest's chest, dealt on the card in front, and that card.
    std::pair<Ref<MainViewEventPageUI>, UserGameEventData> DealAChestInFront() {
        const auto card = MainViewMainPanel::EventPage(Carousel().TryGetCurShowEventUI());
        const UserGameEventData chest =
            API().GameEventMgr->MakeEventData(StringEx::ToInt("关卡_1_1"), StringEx::ToInt("宝箱_暮色森林"));
        if (card) card->SetChapterID(chest.ChapterID, false, false, chest);
        RunFrames();
        return {card, chest};
    }
    MainViewMainPanel& ShowTheCardOn(float height) {
        platform::Screen::SetSize(1080, height);
        OpenMain("keepevent");
        RunSeconds(1);
        MainViewMainPanel& carousel = Carousel();
        EXPECT_TRUE(carousel.IsEventPage(carousel.CurShowRectTF())) << height;
        return carousel;
    }
    // The automatic fight's words stand whole, at their size and on one line, inside the pill and clear of its
    // running dots, on every shape of screen.
    void ExpectTheAutomaticFightsWordsClearOfItsDots() {
        OpenMain();
        for (const auto& [width, height] : {std::pair{1080, 1920}, {1080, 2400}, {480, 960}, {540, 960}}) {
            platform::Screen::SetSize(width, height);
            Main()->ObjAutoFightLock->SetActive(true);
            RunFrames(2);
            const auto pill = Main()->ObjAutoFightLock->FindDescendant("Label");
            ASSERT_TRUE(pill);
            const std::string shape = std::to_string(width) + "x" + std::to_string(height);
            // The pill's own text stays empty; the words are its child.
            Text* found = nullptr;
            for (const auto& child : pill->Children())
                if (const Ref<Text> text = child->Get<Text>(); text && !text->GetText().empty()) found = text.Get();
            ASSERT_TRUE(found) << shape;
            Text& words = *found;
            const platform::TextLayout& layout = words.Layout();
            EXPECT_TRUE(layout.Fits) << words.GetText() << ", " << shape;
            EXPECT_EQ(layout.Lines.size(), 1u) << words.GetText() << ", " << shape;
            EXPECT_EQ(layout.FontSize, words.FontSize()) << words.GetText() << ", " << shape;
            const Rect box = ScreenRectOf(words.Object());
            const Rect outline = ScreenRectOf(*pill);
            EXPECT_EQ(outline.Intersection(box), box) << shape;
            for (const char* dot : {"Dots/One", "Dots/Two", "Dots/Three"})
                EXPECT_TRUE(box.Intersection(ScreenRectOf(*pill->Find(dot))).IsEmpty()) << dot << ", " << shape;
            Main()->ObjAutoFightLock->SetActive(false);
        }
        platform::Screen::SetSize(540, 960);
    }
};

TEST_F(MainViewTest, SwipingOnLeapfrogsTheEventPagesSoThatTheShownOneStandsInTheThirdSlot) {
    OpenMain();
    MainViewMainPanel& carousel = Carousel();
    ASSERT_TRUE(carousel.BtnUI && carousel.HomeUI && carousel.EventUI1 && carousel.EventUI2);
    carousel.SetCurShowAsChapter(true, true, false);
    EXPECT_FLOAT_EQ(Position(), 1.0f / 3);

    // The swipe hint stands over the bottom bar, and comes down under the card where the bar goes.
    const auto hintFoot = [&carousel] { return carousel.textScrollTip->Object().AnchoredPosition().y; };
    const float overBar = hintFoot();

    carousel.AutoDragLeft();
    RunSeconds(1);
    EXPECT_EQ(carousel.CurShowRectTF(), carousel.EventUI1);
    EXPECT_FALSE(carousel.IsShowMainUIBarBottom);
    EXPECT_LT(hintFoot(), overBar);

    carousel.AutoDragLeft();
    RunSeconds(1);
    EXPECT_EQ(carousel.CurShowRectTF(), carousel.EventUI2);
    EXPECT_FLOAT_EQ(Position(), 2.0f / 3);
    EXPECT_EQ(carousel.EventUI2->AnchoredPosition().x, 2 * MainViewMainPanel::kPageWidth);
    EXPECT_EQ(carousel.EventUI1->AnchoredPosition().x, 3 * MainViewMainPanel::kPageWidth);
    EXPECT_EQ(carousel.MainViewSetPageBoxUI->CurSelBtnID(), 2);

    // Back to the home page, then the camp; the bottom bar comes back with them.
    carousel.AutoDragRight();
    RunSeconds(1);
    carousel.AutoDragRight();
    RunSeconds(1);
    EXPECT_EQ(carousel.CurShowRectTF(), Ref<SceneObject>(carousel.BtnUI->Object()));
    EXPECT_TRUE(carousel.IsShowMainUIBarBottom);
    EXPECT_EQ(hintFoot(), overBar);
    EXPECT_EQ(carousel.MainViewSetPageBoxUI->CurSelBtnID(), 0);
}

TEST_F(MainViewTest, ADragMovesThePagesOnlyOnceDecidedAndSnapsWhenItEnds) {
    OpenMain();
    MainViewMainPanel& carousel = Carousel();
    carousel.SetCurShowAsChapter(true, true, false);
    MainViewScrollRect& list = *carousel.Scroll;
    const auto at = [](float x, float y) { return PointerEvent{.Position = {x, y}, .PressPosition = {600, 900}}; };

    // Mostly upward: the carousel shields it and never moves.
    list.OnBeginDrag(at(600, 900));
    list.OnDrag(at(590, 1000));
    list.OnEndDrag(at(590, 1000));
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Position(), 1.0f / 3);

    // A slow drag of 300 units to the left moves one page on; the automatic fight stops with the drag.
    API().SetMgr->SetIsAutoFight(true, "");
    list.OnBeginDrag(at(600, 900));
    list.OnDrag(at(500, 900));
    list.OnDrag(at(300, 900));
    RunSeconds(0.6f);
    list.OnEndDrag(at(300, 900));
    EXPECT_FALSE(API().SetMgr->IsAutoFight());
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Position(), 2.0f / 3);
    EXPECT_EQ(carousel.CurShowRectTF(), carousel.EventUI1);
}

TEST_F(MainViewTest, TheHomePageShowsAnEntranceForEveryEntryAndKeepsClosedOnesShut) {
    OpenMain();
    const auto entrances =
        Tables().GetParameter<SqlTabParameterDataTypeMainViewEntrancebtn::Value>("主界面入口按钮").value();
    MainViewHomeCenterUI& home = *Carousel().HomeUI;
    ASSERT_EQ(home.Buttons().size(), entrances.size());
    EXPECT_EQ(home.Buttons()[0]->Object().AnchoredPosition(),
              Vec2(static_cast<float>(entrances[0].PosX), static_cast<float>(entrances[0].PosY)));

    // A rebuild reuses the buttons.
    const Ref<MainViewHomeButton> first = home.Buttons()[0];
    home.BuildButtons();
    EXPECT_EQ(home.Buttons()[0], first);

    User().Level = 1;
    for (const auto& button : home.Buttons()) {
        if (button->GetLimitLvByShowNameID() <= 1) continue;
        button->Uix_OnClickThis();
        EXPECT_THAT(TakeMessages(), testing::ElementsAre(std::to_string(button->GetLimitLvByShowNameID()) + "级解锁"));
        break;
    }
}

TEST_F(MainViewTest, AnEntranceOfAnEventKindWithoutAnEventBringsTheCarouselBack) {
    OpenMain();
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewEntranceClick, "Type", MainViewEntranceType::单独界面事件类型,
                            "SysName", std::string("主事件_110爬塔_第110章"), "StartChapter", 0, "EndChapter", 0,
                            "EventKind", GameEventKind::解谜, "ShowNameID", std::string("@冒险界面入口_3"));
    RunFrames();
    EXPECT_TRUE(Carousel().Object().IsActive());
    EXPECT_FALSE(Main()->IsSinglePanelShown());
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("已完成该阶段事件"));

    // An entrance that opens a screen, or goes to a chapter, needs a name; one with an argument missing does nothing.
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewEntranceClick, "Type", MainViewEntranceType::打开界面, "SysName",
                            std::string(), "StartChapter", 0, "EndChapter", 0, "EventKind", GameEventKind{},
                            "ShowNameID", std::string());
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewEntranceClick, "Type", MainViewEntranceType::单一关卡, "SysName",
                            std::string());
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("尚未开放"));
}

TEST_F(MainViewTest, OpeningTwiceLeavesEachHandlerOnceAndHidingRemovesThem) {
    OpenMain();
    OpenMain("notchg");
    MainViewMainPanel& carousel = Carousel();
    carousel.SetCurShowAsChapter(true, true, false);
    // Heard twice, the switch would come back to the home page.
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewSwitchPanel);
    RunSeconds(1);
    EXPECT_EQ(carousel.CurShowRectTF(), carousel.LeftEventPage());

    API().ViewMgr->Close(ViewList::MainView);
    RunFrames();
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewSwitchPanel);
    RunSeconds(1);
    EXPECT_EQ(carousel.CurShowRectTF(), carousel.LeftEventPage());
}

TEST_F(MainViewTest, TheTaskBoxShowsProgressCutAtTheNeedExceptForWhatTheBagsHold) {
    namespace Line = TaskConditionLine;
    using enum TaskConditionType;
    const auto kill = Line::MakeTexts(击杀怪物, "", 7, 5);
    EXPECT_EQ(kill.Progress, "5/5");
    EXPECT_TRUE(kill.Complete);
    EXPECT_EQ(Line::MakeTexts(击杀怪物, "", 3, 5).Progress, "3/5");
    EXPECT_FALSE(Line::MakeTexts(击杀怪物, "", 3, 5).Complete);

    const auto level = Line::MakeTexts(玩家等级, "", 2, 10);
    EXPECT_EQ(level.Kind, "");
    EXPECT_EQ(level.Condition, "等级达到10");

    // A kind that is no number counts as a monster fight.
    const auto kinds = Line::MakeTexts(完成事件类型, "abc", 1, 4);
    EXPECT_EQ(kinds.Kind, "击败");
    EXPECT_EQ(kinds.Condition, "4波怪物");
    EXPECT_EQ(Line::GetEventKindName("11", 2), "");

    // What is held is counted from the bag, uncut; nothing held is 0.
    EXPECT_EQ(Line::MakeTexts(拥有物品, "特殊物品_经验", 99, 5).Progress, "0/5");
    EXPECT_EQ(Line::MakeTexts(拥有装备, "装备_旅人_胸甲", 1, 1).Progress, "0/1");
    EXPECT_EQ(Line::MakeTexts(TaskConditionType(42), "x", 1, 1), Line::Texts{});
}

TEST_F(MainViewTest, ATaskLineReadsFromItsLeftEdgeWithAGapAfterTheVerbAndBeforeTheProgress) {
    using enum TaskConditionType;
    OpenMain();
    MainViewChapterTaskUI& box = *Carousel().HomeUI->CurTask;
    const auto line = box.CreateNewCondition();
    const SceneObject& kind = line->TextKind->Object();
    const SceneObject& target = line->TextCondition->Object();
    const SceneObject& progress = line->TextProgress->Object();
    const float gap = line->UIProgress->ExtureSize.x;
    ASSERT_GT(gap, 0);

    line->SetCondition(完成事件, "战斗_1_3", 0, 3, 0, true);
    ASSERT_EQ(line->TextKind->GetText(), "任务");
    EXPECT_NEAR(kind.OffsetMin().x, 0, 0.5f);
    EXPECT_NEAR(target.OffsetMin().x - kind.OffsetMax().x, gap, 0.5f);
    EXPECT_NEAR(progress.OffsetMin().x - target.OffsetMax().x, gap, 0.5f);

    // Without a verb the target stands at the edge.
    line->SetCondition(玩家等级, "", 1, 2, 0, false);
    EXPECT_NEAR(target.OffsetMin().x, 0, 0.5f);
    EXPECT_NEAR(progress.OffsetMin().x - target.OffsetMax().x, gap, 0.5f);
}

class MainViewInEnglishTest : public MainViewTest {
protected:
    MainViewInEnglishTest() : MainViewTest(Language::English) {}
};

TEST_F(MainViewTest, TheAutomaticFightsWordsStandWholeAndClearOfItsDotsOnEveryShape) {
    ExpectTheAutomaticFightsWordsClearOfItsDots();
}

// "Auto fight running" is wider than the Chinese words.
TEST_F(MainViewInEnglishTest, TheAutomaticFightsWordsStandWholeAndClearOfItsDotsOnEveryShape) {
    ExpectTheAutomaticFightsWordsClearOfItsDots();
}

// "The Fortune Teller's Cards" is longer than the line leaves it: the name shrinks, and its progress ends before the
// tip's button, where it stood under the question mark; a short name keeps its size.
TEST_F(MainViewInEnglishTest, ALongTaskTargetShrinksSoThatItsProgressEndsBeforeTheTipButton) {
    using enum TaskConditionType;
    OpenMain();
    MainViewChapterTaskUI& box = *Carousel().HomeUI->CurTask;
    const auto line = box.CreateNewCondition();
    const auto progressEnd = [&] {
        RunFrames(2);
        return platform::ScreenRectOf(line->TextProgress->Object()).Min.x + line->TextProgress->Layout().Size.x;
    };
    const float tip = platform::ScreenRectOf(*line->ObjTipBtn).Min.x;

    line->SetCondition(完成事件, "奇遇_三张牌", 0, 1, 0, true);
    ASSERT_EQ(line->TextCondition->GetText(), "The Fortune Teller's Cards");
    EXPECT_LE(progressEnd(), tip);
    EXPECT_LT(line->TextCondition->Layout().FontSize, line->TextProgress->Layout().FontSize);

    line->SetCondition(完成事件, "战斗_1_3", 0, 3, 0, true);
    EXPECT_LE(progressEnd(), tip);
    EXPECT_EQ(line->TextCondition->Layout().FontSize, line->TextProgress->Layout().FontSize);
}

TEST_F(MainViewTest, WithTheStoryOverTheTaskBoxOffersNoWayToATask) {
    OpenMain();
    MainViewChapterTaskUI& box = *Carousel().HomeUI->CurTask;
    const Ref<SceneObject> go = box.Object().Find("Box/Go");
    ASSERT_TRUE(go);
    box.SetTaskStatus(nullptr);
    EXPECT_TRUE(box.ObjAllComplete->IsActiveInTree());
    EXPECT_FALSE(go->IsActiveInTree());
}

TEST_F(MainViewTest, ThePageDotsGrowWithTheirCountUpToTheRowsWidth) {
    OpenMain();
    MainViewSetPageBox& dots = *Carousel().MainViewSetPageBoxUI;
    dots.SetBtnActive(2, 2);
    EXPECT_EQ(dots.DotCount(), 3u);
    EXPECT_EQ(dots.RTFBtnRoot->Size().x, 90);
    EXPECT_EQ(dots.CurSelBtnID(), 2);
    dots.SetBtnActive(40, 40);
    EXPECT_EQ(dots.RTFBtnRoot->Size().x, MainViewSetPageBox::kMostRowWidth);
    dots.SetBtnActive(1, 2);
    EXPECT_EQ(dots.DotCount(), 3u);
}

// The secret realms show their padlock on the keep and in the camp until the level that opens them.
TEST_F(MainViewTest, TheSecretRealmsCarryAPadlockUntilTheirLevel) {
    const int open = MyUserData::GetFunctionLimitLevel("各功能开放等级_寻宝");
    ASSERT_GT(open, 1);
    User().Level = open - 1;
    OpenMain();
    const auto locks = [&] {
        std::vector<bool> shown;
        for (const auto& entrance : {Carousel().HomeUI->Object().Find("BtnSelectChapter/Lock"),
                                     Carousel().BtnUI->Object().Find("Buttons/Treasure/Lock")}) {
            shown.push_back(entrance && entrance->IsActive());
        }
        return shown;
    };
    EXPECT_THAT(locks(), testing::ElementsAre(true, true));
    User().Level = open;
    API().NotifyMgr->Notify(NotifyKeys::OnUpdateLevel);
    EXPECT_THAT(locks(), testing::ElementsAre(false, false));
}

TEST_F(MainViewTest, FeatureButtonsAskForTheirLevelFirstAndThenForPower) {
    OpenMain();
    MainView& main = *Main();
    const int stars = MyUserData::GetFunctionLimitLevel("各功能开放等级_星座");
    User().Level = stars - 1;
    User().Power = 10'000'000;
    main.Uix_OnClickConstellationBtn();
    User().Level = stars;
    User().Power = 799'999;
    main.Uix_OnClickConstellationBtn();
    EXPECT_THAT(TakeMessages(), testing::ElementsAre(std::to_string(stars) + "级解锁", "80万战斗力解锁"));

    User().Level = MyUserData::GetFunctionLimitLevel("各功能开放等级_三路塔");
    main.Uix_OnOpenSkillTempleView();
    RunSeconds(0.5f);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::SkillTempleView));
}

TEST_F(MainViewTest, TheStaminaBarShowsOnSecretRealmsOnlyAndTurnsToTheDemonOnceThereIsEnough) {
    const auto bar = Show(R"(<Object name="Bar" behaviour="MainViewMagickaUI" SliderMagicka="Slider" ImgFull="Full"
        TextCurValue="Value" ObjHandelArea="Handle" AnimFlash="Flash">
      <Slider name="Slider"/><Image name="Full"/><Text name="Value"/><Object name="Handle"/>
      <Text name="Flash" behaviour="AlpahFlash" Working="true" Rate="0.1" IsHaveCountLimit="false"/>
    </Object>)")
                         ->Get<MainViewMagickaUI>();
    const int realm = StringEx::ToInt("主事件_300秘境_第300章_01区");
    const int threshold = Tables().GetParameter<int>("魔能_恶魔解锁");
    IconManager& icons = *API().IconMgr;
    User().Level = 1;

    User().CurPhysical = threshold - 1;
    bar->SetMagickaShow(realm, GameEventKind::怪物);
    EXPECT_TRUE(bar->Object().IsActive());
    EXPECT_EQ(bar->ImgFull->GetSprite(), icons.GetComAtlasImg(MainViewMagickaUI::kBelowDemon));
    EXPECT_TRUE(bar->ObjHandelArea->IsActive());
    EXPECT_FALSE(bar->AnimFlash->Object().IsActive());

    User().CurPhysical = 12'345;
    bar->SetMagickaShow(realm, GameEventKind::怪物);
    EXPECT_EQ(bar->ImgFull->GetSprite(), icons.GetComAtlasImg(MainViewMagickaUI::kDemonReady));
    EXPECT_FALSE(bar->ObjHandelArea->IsActive());
    EXPECT_TRUE(bar->AnimFlash->Object().IsActive());
    EXPECT_EQ(bar->TextCurValue->GetText(), "12.3K");

    // A player past the hint's level never sees it flash; a boss, or a chapter of another kind, hides the bar.
    User().Level = 99;
    bar->AnimFlash->Object().SetActive(false);
    bar->SetMagickaShow(realm, GameEventKind::怪物);
    EXPECT_FALSE(bar->AnimFlash->Object().IsActive());
    bar->SetMagickaShow(realm, GameEventKind::BOSS);
    EXPECT_FALSE(bar->Object().IsActive());
    bar->SetMagickaShow(StringEx::ToInt("关卡_1_1"), GameEventKind::怪物);
    EXPECT_FALSE(bar->Object().IsActive());
    EXPECT_EQ(bar->BossEventOf(realm), "魔神事件_01区_伊瑟拉");
}

TEST_F(MainViewTest, ATaskTakenWithoutADialogGivesTheEventPagesItsChapter) {
    OpenMain();
    const std::string chapter = "关卡_1_1";
    GameTaskStatus task;
    task.ResetTask(StringEx::ToInt("主线_1_1"));
    task.SetState(GameTaskState::WaitComplete);
    ASSERT_EQ(TableDef::GetTableString(TableDef::GAMETASK, task.TaskID, TABGameTask::Chapter), chapter);
    Push("UpdateCurTask", {{"CurTask", task}});
    RunSeconds(1);
    EXPECT_EQ(Carousel().CurShowChapterSys(), chapter);
    EXPECT_EQ(Carousel().EventUI1->Get<MainViewEventPageUI>()->ChapterID(), StringEx::ToInt(chapter));
}

TEST_F(MainViewTest, TheAutomaticFightLeavesTheHomePageForAnEventAndItsCoverFollowsTheSetting) {
    OpenMain();
    MainViewMainPanel& carousel = Carousel();
    carousel.SetCurShowAsChapter(true, true, false);
    API().SetMgr->SetIsAutoFight(true, "");
    RunFrames();
    EXPECT_TRUE(Main()->ObjAutoFightLock->IsActive());
    RunSeconds(1);
    EXPECT_TRUE(carousel.IsEventPage(carousel.CurShowRectTF()));

    API().SetMgr->SetIsAutoFight(false, "");
    RunFrames();
    EXPECT_FALSE(Main()->ObjAutoFightLock->IsActive());
    EXPECT_FALSE(Main()->RTFImgOne->IsActive());
}

TEST_F(MainViewTest, BackFromAnEventThePageLandsOnTheNextCardAndOtherwiseWhereItWasAsked) {
    GameTaskStatus task;
    task.ResetTask(StringEx::ToInt("主线_1_1"));
    task.SetState(GameTaskState::WaitComplete);
    Push("UpdateCurTask", {{"CurTask", task}});
    OpenMain();
    MainViewMainPanel& carousel = Carousel();
    EXPECT_EQ(carousel.CurShowRectTF(), Ref<SceneObject>(carousel.HomeUI->Object()));

    // "keepevent": the event page, then on to the next one, which now stands in the third slot.
    const Ref<SceneObject> left = carousel.LeftEventPage();
    OpenMain("keepevent");
    RunSeconds(1);
    EXPECT_NE(carousel.CurShowRectTF(), left);
    EXPECT_TRUE(carousel.IsEventPage(carousel.CurShowRectTF()));
    EXPECT_FLOAT_EQ(Position(), 2.0f / 3);

    // "keepset" places the camp at once, "notchg" leaves it there.
    OpenMain("keepset");
    EXPECT_EQ(carousel.CurShowRectTF(), Ref<SceneObject>(carousel.BtnUI->Object()));
    OpenMain("notchg");
    EXPECT_EQ(carousel.CurShowRectTF(), Ref<SceneObject>(carousel.BtnUI->Object()));
}

// A result screen stops the music for its jingle. Back on the adventure page, after a battle or a sweep, the page that
// shows plays its music again: a card of the story's regions, which has no tune of its own, the adventure's.
TEST_F(MainViewTest, BackFromAResultThePageThatShowsPlaysItsMusicAgain) {
    TakeTheFirstTask();
    AudioManager& audio = *API().AudioMgr;
    const auto playing = [&audio] { return audio.AudioGroup->IsBackgroundPlay(); };
    OpenMain();
    ASSERT_TRUE(playing());
    for (const char* back : {"keepevent", "keepeventnochg", ""}) {
        audio.PlayBackGround("背景音乐_冒险战斗_战斗场景");
        audio.StopBackGround();
        OpenMain(back);
        RunSeconds(1);
        EXPECT_TRUE(playing()) << back;
        EXPECT_EQ(audio.AudioGroup->BackGround->Clip()->Name, "AB_music_road_ogg") << back;
    }
    // A sweep's result closes over the page, which moves on to its next card.
    audio.StopBackGround();
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewAutoDragLeft);
    RunSeconds(1);
    EXPECT_TRUE(playing());
}

// The fortune-teller's tent has one event, the cards, which never comes twice in a row: of the pages dealt for it, the
// one that does not get them has nothing new and stands empty. Once the adventure page opened again, as it does when
// the cards' screen leaves for it, the empty page showed its scene and the figure of its last event once more, without
// the title, the awards and the button that it had hidden with them: a card bare of anything to tap.
TEST_F(MainViewTest, APageWithNothingNewShowsNoSceneWithoutItsCardWhenTheAdventureOpensAgain) {
    const auto take = [this](const char* key) {
        GameTaskStatus task;
        task.ResetTask(StringEx::ToInt(key));
        task.SetState(GameTaskState::WaitComplete);
        Push("UpdateCurTask", {{"CurTask", task}});
        RunSeconds(1);
    };
    take("主线_1_2");
    OpenMain("keepevent");
    RunSeconds(1);
    take("主线_1_三张牌");
    const auto empty = [] {
        for (const auto& page : {Carousel().EventUI1, Carousel().EventUI2})
            if (const auto card = MainViewMainPanel::EventPage(page); card && card->HasNothingNew()) return card;
        return Ref<MainViewEventPageUI>{};
    };
    const auto card = empty();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->ObjInfoBox->IsActive());
    EXPECT_FALSE(card->ModelUI->Object().IsActive());
    for (const char* opening : {"keepevent", "", "notchg"}) {
        OpenMain(opening);
        RunSeconds(1);
        ASSERT_EQ(empty(), card) << opening;
        EXPECT_FALSE(card->ObjInfoBox->IsActive()) << opening;
        EXPECT_FALSE(card->ModelUI->Object().IsActive()) << opening;
    }
    // Dealt again, it shows its scene with its card.
    take("主线_1_2");
    EXPECT_TRUE(card->ObjInfoBox->IsActive());
    EXPECT_TRUE(card->ModelUI->Object().IsActive());
}

// Straight onto the tent's task, a page not dealt yet shows no bare card (an empty plate, rewards and button) while it
// asks again.
TEST_F(MainViewTest, APageNeverDealtShowsNoBareCardWhileItAsksAgain) {
    GameTaskStatus task;
    task.ResetTask(StringEx::ToInt("主线_1_三张牌"));
    task.SetState(GameTaskState::WaitComplete);
    Push("UpdateCurTask", {{"CurTask", task}});
    OpenMain("keepevent");
    RunSeconds(1);
    int undealt = 0;
    for (const auto& page : {Carousel().EventUI1, Carousel().EventUI2}) {
        const auto card = MainViewMainPanel::EventPage(page);
        if (!card || card->EventID() != 0) continue;
        ++undealt;
        EXPECT_FALSE(card->ObjInfoBox->IsActive());
        EXPECT_FALSE(card->ModelUI->Object().IsActive());
    }
    EXPECT_GT(undealt, 0);
}

// The fortune-teller's tent deals only its cards, which the automatic fight does not enter and which never come twice
// in a row. The fight used to slide on from them onto the page left empty and stand before an empty frame for good: a
// stage with nothing to deal draws nothing, and only a draw ended a fight that had entered nothing for two minutes.
TEST_F(MainViewTest, TheAutomaticFightStaysOnACardThatItCannotEnterAndEndsAfterTwoMinutesWithoutAnEntry) {
    API().MyUser->Level = 6;
    GameTaskStatus task;
    task.ResetTask(StringEx::ToInt("主线_1_三张牌"));
    task.SetState(GameTaskState::WaitComplete);
    Push("UpdateCurTask", {{"CurTask", task}});
    OpenMain();
    Main()->Uix_SwitchToTask();
    RunSeconds(1);
    MainViewMainPanel& carousel = Carousel();
    const auto frontEvent = [&] {
        const auto card = MainViewMainPanel::EventPage(carousel.TryGetCurShowEventUI());
        return card ? card->EventID() : 0;
    };
    const int cards = StringEx::ToInt("奇遇_三张牌");
    ASSERT_EQ(frontEvent(), cards);
    TakeMessages();

    API().SetMgr->SetIsAutoFight(true, "");
    RunSeconds(60);
    EXPECT_TRUE(API().SetMgr->IsAutoFight());
    EXPECT_EQ(frontEvent(), cards);
    RunSeconds(58);
    EXPECT_TRUE(API().SetMgr->IsAutoFight());
    // The message line fades within seconds: look at it as the fight ends.
    for (int i = 0; i < 20 && API().SetMgr->IsAutoFight(); ++i) RunSeconds(0.5f);
    EXPECT_FALSE(API().SetMgr->IsAutoFight());
    EXPECT_FALSE(Main()->ObjAutoFightLock->IsActive());
    EXPECT_EQ(frontEvent(), cards);
    EXPECT_THAT(TakeMessages(), testing::Contains("事件上限，自动战斗已取消"));

    // Switched on again, it counts its two minutes afresh.
    API().SetMgr->SetIsAutoFight(true, "");
    RunSeconds(60);
    EXPECT_TRUE(API().SetMgr->IsAutoFight());
}

TEST_F(MainViewTest, TheReturnButtonOfANewcomersCardLeadsBackHome) {
    GameTaskStatus task;
    task.ResetTask(StringEx::ToInt("主线_1_1"));
    task.SetState(GameTaskState::WaitComplete);
    Push("UpdateCurTask", {{"CurTask", task}});
    User().Level = 1;
    OpenMain("keepevent");
    RunSeconds(1);
    MainViewMainPanel& carousel = Carousel();
    ASSERT_TRUE(carousel.IsEventPage(carousel.CurShowRectTF()));
    const auto card = carousel.CurShowRectTF()->Get<MainViewEventPageUI>();
    ASSERT_TRUE(card->returnBtnObj);
    EXPECT_TRUE(card->returnBtnObj->IsActive());

    card->Uix_OnClickReturnBtn();
    RunSeconds(1);
    EXPECT_EQ(carousel.CurShowRectTF(), Ref<SceneObject>(carousel.HomeUI->Object()));
}

TEST_F(MainViewTest, TheBarsSpecialButtonsSitBesideTheTitleOfTheCardOrPageOnTopOnEveryScreenShape) {
    TakeTheFirstTask();
    const auto bars = [] { return API().MainPage->Find("MainUIBarView"); };
    for (const float height : {1920.f, 2400.f}) {
        MainViewMainPanel& carousel = ShowTheCardOn(height);
        const auto group = bars()->Find("Top/Special");
        ASSERT_TRUE(group && group->IsActive());
        // The carousel's pages keep the design's height in the middle of a taller screen; the buttons go with them.
        const auto title = carousel.CurShowRectTF()->Find("Body/Info/Title");
        const Rect buttons = ScreenRectOf(*group);
        EXPECT_NEAR(buttons.Max.y, ScreenRectOf(*title).Max.y - 2, 8) << height;
        for (const char* banner : {"NameBg", "BossNameBg"})
            EXPECT_GT(buttons.Min.x, ScreenRectOf(*title->Find(banner)).Max.x) << banner;

        // A panel over the cards reaches from the top of the screen, and so do they.
        API().ViewMgr->Open(ViewList::MainSingleLevelView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
        ASSERT_TRUE(group->IsActive());
        EXPECT_NEAR(ScreenRectOf(*group).Max.y, height - 272, 1) << height;
        API().ViewMgr->Close(ViewList::MainSingleLevelView);
        RunFrames(2);
        EXPECT_NEAR(ScreenRectOf(*group).Max.y, buttons.Max.y, 1) << height;
        // So does a page of the cards' own order opened over them, which lies over them and decides.
        API().ViewMgr->Open(ViewList::BagView, ViewParams::NotCloseOher());
        RunSeconds(0.5f);
        EXPECT_NEAR(ScreenRectOf(*group).Max.y, height - 272, 1) << height;
        API().ViewMgr->Close(ViewList::BagView);
        RunFrames(2);
        EXPECT_NEAR(ScreenRectOf(*group).Max.y, buttons.Max.y, 1) << height;
    }
    platform::Screen::SetSize(540, 960);
}

TEST_F(MainViewTest, ThePageDotsAndTheSwipeHintGoWithTheCardOnEveryScreenShape) {
    TakeTheFirstTask();
    std::optional<float> dotsOverEdge;
    for (const float height : {1920.f, 2400.f}) {
        MainViewMainPanel& carousel = ShowTheCardOn(height);
        const Rect card = ScreenRectOf(*carousel.CurShowRectTF()->Find("Body/Frame"));
        const float dots = ScreenRectOf(carousel.MainViewSetPageBoxUI->Object()).Center().y;
        const float hint = ScreenRectOf(carousel.textScrollTip->Object()).Center().y;
        // The dots in the card's lower edge, the hint just under it, however much room the screen has below.
        EXPECT_GT(dots, card.Min.y) << height;
        EXPECT_LT(dots, card.Min.y + 60) << height;
        EXPECT_LT(hint, card.Min.y) << height;
        EXPECT_GT(hint, card.Min.y - 60) << height;
        if (!dotsOverEdge) dotsOverEdge = dots - card.Min.y;
        EXPECT_NEAR(dots - card.Min.y, *dotsOverEdge, 1) << height;
    }
    platform::Screen::SetSize(540, 960);
}

// A screen taller than the design shows the pages in its middle, at the design's height, and an event page has no bar
// below it: the card's scene is drawn to the screen's height, the camera seeing as much more of the world, and its
// backdrop's sky and ground go on to the picture's edges; the road of the home page and the camp's ground go on down
// under the bottom bar. The design's shape keeps the design's picture. So does a window made taller under the card.
TEST_F(MainViewTest, TheAdventurePagesSceneryReachesTheEdgesOfATallerScreen) {
    TakeTheFirstTask();
    const auto expectThePictureFills = [](const MainViewEventPanelModelShow& display, float height) {
        ASSERT_TRUE(display.resShow && display.ImageShow->GetTexture()) << height;
        // Each card shows its own camera's picture, also once its scene is made again.
        EXPECT_EQ(display.ImageShow->GetTexture(), display.resShow->MainCamera->Target()) << height;
        EXPECT_EQ(display.ImageShow->GetTexture()->Height, static_cast<int>(height));
        const Rect shown = ScreenRectOf(display.Object());
        EXPECT_NEAR(shown.Min.y, 0, 1) << height;
        EXPECT_NEAR(shown.Max.y, height, 1) << height;
        const Camera& camera = *display.resShow->MainCamera;
        const float half = camera.OrthographicSize();
        EXPECT_NEAR(half, 9.6f * height / 1920, 0.01f) << height;
    };
    const auto expectTheSceneryFills = [&](const MainViewEventPanelModelShow& display, float height) {
        expectThePictureFills(display, height);
        if (!display.resShow) return;
        const Camera& camera = *display.resShow->MainCamera;
        const float half = camera.OrthographicSize();
        WorldSprite& backdrop = *display.resShow->BackGround;
        ASSERT_TRUE(backdrop.GetSprite()) << height;
        const Rect seen = backdrop.WorldBounds();
        const float middle = camera.Object().Position().y;
        EXPECT_NEAR(seen.Min.y, middle - half, 0.01f) << height;
        EXPECT_NEAR(seen.Max.y, middle + half, 0.01f) << height;
        // Its width stays the view's, so the figures keep their size and their place on it.
        EXPECT_NEAR(seen.Width(), 2 * half * camera.Aspect(), 0.01f) << height;
        if (height == 1920) EXPECT_EQ(backdrop.CarriedBelow() + backdrop.CarriedAbove(), 0);
    };
    for (const float height : {1920.f, 2160.f, 2400.f}) {
        MainViewMainPanel& carousel = ShowTheCardOn(height);
        for (const Ref<SceneObject>& page : {carousel.EventUI1, carousel.EventUI2}) {
            const auto card = page->Get<MainViewEventPageUI>();
            ASSERT_TRUE(card && card->ModelUI);
            expectTheSceneryFills(*card->ModelUI, height);
        }
        // The page and its card keep the design's frame in the middle.
        EXPECT_NEAR(ScreenRectOf(*carousel.CurShowRectTF()).Min.y, (height - 1920) / 2, 1) << height;
        for (Image* backdrop : {carousel.HomeUI->ImgBackGround.Get(), carousel.BtnUI->ImgBK.Get()}) {
            ASSERT_TRUE(backdrop && backdrop->GetSprite()) << height;
            const Rect rect = ScreenRectOf(backdrop->Object());
            EXPECT_NEAR(rect.Min.y, (height - 1920) / 2, 1) << height;
            EXPECT_NEAR(backdrop->WorldBounds().Min.y, 0, 1) << backdrop->Object().Name() << ", " << height;
            EXPECT_NEAR(backdrop->WorldBounds().Max.y, rect.Max.y, 1) << backdrop->Object().Name() << ", " << height;
        }
    }
    MainViewMainPanel& carousel = ShowTheCardOn(1920);
    const auto& display = *carousel.CurShowRectTF()->Get<MainViewEventPageUI>()->ModelUI;
    platform::Screen::SetSize(1080, 2400);
    RunFrames(2);
    expectTheSceneryFills(display, 2400);
    platform::Screen::SetSize(1080, 1920);
    RunFrames(2);
    expectTheSceneryFills(display, 1920);

    // A story dialog's scenery takes the scenes' root over, and the cards' scenes go with the old one: a card that
    // shows an event again makes its scene again, and shows that one's picture, not the picture of the one gone.
    const auto root = platform::Stage::Root().Find("MainViewEventSceneCameraRoot");
    ASSERT_TRUE(root);
    root->Destroy();
    RunFrames(2);
    ASSERT_FALSE(display.resShow);
    MainViewMainPanel& again = ShowTheCardOn(1920);
    int remade = 0;
    for (const Ref<SceneObject>& page : {again.EventUI1, again.EventUI2}) {
        const auto& remaking = *page->Get<MainViewEventPageUI>()->ModelUI;
        if (!remaking.resShow) continue;
        ++remade;
        expectThePictureFills(remaking, 1920);
    }
    EXPECT_GT(remade, 0);
    platform::Screen::SetSize(540, 960);
}

// A story dialog's scenery takes the scenes' root over, and the cards' scenes go with the old one. A card asked
// again for the event that it showed makes its scene anew and lays the event out on it whole: backdrop, figures and
// weather, none of which the new scene holds yet.
TEST_F(MainViewTest, ACardWhoseSceneIsMadeAgainShowsTheSameEventWhole) {
    TakeTheFirstTask();
    MainViewMainPanel& carousel = ShowTheCardOn(1920);
    const auto root = platform::Stage::Root().Find("MainViewEventSceneCameraRoot");
    ASSERT_TRUE(root);
    root->Destroy();
    RunFrames(2);
    for (const Ref<SceneObject>& page : {carousel.EventUI1, carousel.EventUI2}) {
        const auto card = page->Get<MainViewEventPageUI>();
        ASSERT_TRUE(card && card->CurEventData());
        const auto& display = *card->ModelUI;
        ASSERT_FALSE(display.resShow);
        const std::string shown = card->BuildInRefCheckStr();
        card->SetChapterID(card->ChapterID(), false, false, card->CurEventData());
        RunSeconds(1);
        ASSERT_TRUE(display.Model()) << page->Name();
        EXPECT_EQ(card->BuildInRefCheckStr(), shown) << page->Name();
        const MainViewModel& scene = *display.Model();
        EXPECT_TRUE(scene.BackGround->GetSprite()) << page->Name();
        // The weather whose sound the page plays is the one that its new scene shows.
        const std::string& weather = scene.Weather->LastWeather();
        EXPECT_EQ(card->WeatherName(), weather.empty() ? "None" : weather) << page->Name();
        const auto figures = scene.TFModelRoot->Children();
        EXPECT_TRUE(std::ranges::any_of(figures, [](const auto& figure) { return figure->IsActive(); }))
            << page->Name();
    }
    platform::Screen::SetSize(540, 960);
}

// A screen wider than the design, or a window resized under the card, leaves room beside a page: the page in front
// stands in its middle, whole, and nothing shows there of its neighbours' cut edges.
TEST_F(MainViewTest, ThePageInFrontStandsAloneInTheMiddleOfAScreenWiderThanTheDesignAndOfAWindowResizedUnderIt) {
    TakeTheFirstTask();
    MainViewMainPanel& carousel = ShowTheCardOn(1800);
    const Ref<SceneObject> card = carousel.CurShowRectTF();
    const auto middle = [](const SceneObject& page) { return ScreenRectOf(page).Center().x; };
    const auto expectAlone = [&carousel](const std::string& shape) {
        const Ref<SceneObject> front = carousel.CurShowRectTF();
        EXPECT_NEAR(platform::VisibleRectOf(*front).Width(), ScreenRectOf(*front).Width(), 1) << shape;
        for (const Ref<SceneObject>& page :
             {Ref<SceneObject>(carousel.BtnUI->Object()), Ref<SceneObject>(carousel.HomeUI->Object()),
              carousel.EventUI1, carousel.EventUI2}) {
            if (page == front) continue;
            EXPECT_TRUE(platform::VisibleRectOf(*page).IsEmpty()) << page->Name() << ", " << shape;
        }
    };
    EXPECT_NEAR(middle(*card->Find("Body/Frame")), 540, 1);
    expectAlone("1080x1800");
    for (const Vec2& size :
         {Vec2(1080, 1920), Vec2(1080, 1620), Vec2(1200, 1920), Vec2(1440, 1920), Vec2(1080, 2400), Vec2(1080, 1800)}) {
        platform::Screen::SetSize(size.x, size.y);
        RunFrames(2);
        const std::string shape =
            std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        EXPECT_EQ(carousel.CurShowRectTF(), card) << shape;
        EXPECT_NEAR(middle(*card->Find("Body/Frame")), size.x / 2, 1) << shape;
        expectAlone(shape);
    }
    // A swipe glides to the next page's middle.
    carousel.AutoDragRight();
    RunSeconds(1);
    EXPECT_EQ(carousel.CurShowRectTF(), Ref<SceneObject>(carousel.HomeUI->Object()));
    EXPECT_NEAR(middle(carousel.HomeUI->Object()), 540, 1);
    expectAlone("1080x1800, home");
    platform::Screen::SetSize(540, 960);
}

// The automatic fight's words lie over the cards and under the strip of messages that runs below the top bar (the
// strip draws over them): on every shape they cross neither the strip, nor the card, nor its dots and swipe hint,
// nor anything that can be tapped.
TEST_F(MainViewTest, TheAutomaticFightsWordsStandClearOfTheMessageStripTheCardAndItsControlsOnEveryShape) {
    TakeTheFirstTask();
    for (const float height : {1920.f, 2160.f, 2400.f}) {
        MainViewMainPanel& carousel = ShowTheCardOn(height);
        API().SysMessage_Green("你好");
        // A newcomer sees the swipe hint as well.
        carousel.textScrollTip->Object().SetActive(true);
        RunFrames();
        const auto overlay = API().ViewMgr->GetOpenViewByKey(ViewList::SysMessageView);
        ASSERT_TRUE(overlay);
        std::vector<std::pair<std::string, Rect>> parts;
        for (const char* band : {"BroadcastBack", "TipBack"})
            parts.emplace_back(band, ScreenRectOf(*overlay->Object().FindDescendant(band)));
        parts.emplace_back("the card", ScreenRectOf(*carousel.CurShowRectTF()->Find("Body/Frame")));
        parts.emplace_back("the swipe hint", ScreenRectOf(carousel.textScrollTip->Object()));
        parts.emplace_back("the page dots", ScreenRectOf(carousel.MainViewSetPageBoxUI->Object()));
        // Taken before the cover comes, which lies over them all.
        for (const auto& control : playtest::Tappables())
            parts.emplace_back(playtest::PathOf(*control.Object), ScreenRectOf(*control.Object));

        // Shown as the automatic fight shows it, which would start it entering the card at once.
        Main()->ObjAutoFightLock->SetActive(true);
        for (const char* words : {"Label", "Stop"}) {
            const auto part = Main()->ObjAutoFightLock->FindDescendant(words);
            ASSERT_TRUE(part && part->IsActiveInTree()) << words;
            const Rect rect = ScreenRectOf(*part);
            EXPECT_GE(rect.Min.y, 0) << words << ", " << height;
            for (const auto& [name, other] : parts)
                EXPECT_TRUE(rect.Intersection(other).IsEmpty()) << words << " over " << name << ", " << height;
        }
        Main()->ObjAutoFightLock->SetActive(false);
    }
    platform::Screen::SetSize(540, 960);
}

TEST_F(MainViewTest, ATaskReachedOutsideABattleIsReportedOnceAndItsDialogOpens) {
    int reports = 0;  // of the server's thread
    mServer.With([&reports](Server::LocalServer& server) {
        server.OnCell("OnUpdateCurTask", [&reports](Server::Call&) {
            ++reports;
            return Server::Ok();
        });
        return 0;
    });
    OpenMain();
    const auto pushTask = [this](GameTaskState state) {
        GameTaskStatus task;
        task.ResetTask(StringEx::ToInt("主线_1_宝箱"));
        task.SetState(state);
        task.CheckAddTarget(TaskConditionType::完成事件, "宝箱_暮色森林", 1);
        Push("UpdateCurTask", {{"CurTask", task}});
    };
    // A chest opened, as a card drawn, reaches the task by push alone, which starts the report; the new state
    // comes some frames after the reply, as it may behind the other pushes of the chest.
    pushTask(GameTaskState::WaitComplete);
    RunSeconds(0.2f);
    pushTask(GameTaskState::WaitAward);
    RunSeconds(2);
    EXPECT_EQ(mServer.With([&reports](Server::LocalServer&) { return reports; }), 1);
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::TaskDialogView));
}

TEST_F(MainViewTest, ATasksGoLeadsToItsOnlyCardWhicheverPageTheLeapfrogLeftInFront) {
    const auto pushTask = [this](const std::string& key) {
        GameTaskStatus task;
        task.ResetTask(StringEx::ToInt(key));
        task.SetState(GameTaskState::WaitComplete);
        Push("UpdateCurTask", {{"CurTask", task}});
        RunSeconds(1);
    };
    API().MyUser->Level = 4;  // the fortune-teller's cards show from level 3
    pushTask("主线_1_1");
    OpenMain();
    MainViewMainPanel& carousel = Carousel();
    // The path's pool holds the chest and the cards too, so the path's own cards may have drawn either last.
    const auto drawnLastOnThePath = [](int event) {
        for (int draw = 0; draw < 1000; ++draw) {
            const auto made = API().GameEventMgr->MakeNewEventData(StringEx::ToInt("关卡_1_1"));
            if (made && made->EventID == event) return;
        }
        FAIL() << "the path never dealt " << event;
    };
    struct Case {
        const char* Task;
        const char* Event;
        bool DrawnLastOnThePath;
    };
    // Each of these stages holds one event, which may not come twice in a row: one page gets it, the other nothing.
    for (const auto& [task, event, drawnLast] :
         {Case{"主线_1_宝箱", "宝箱_暮色森林", false}, Case{"主线_1_三张牌", "奇遇_三张牌", false},
          Case{"主线_1_宝箱", "宝箱_暮色森林", true}, Case{"主线_1_三张牌", "奇遇_三张牌", true}}) {
        SCOPED_TRACE(std::string(task) + (drawnLast ? ", drawn last on the path" : ""));
        // The second page dealt stands in front, where the swipes from the home page have left it.
        carousel.SetCurShowAsChapter(true, true, false);
        for (int swipe = 0; swipe < 2 && carousel.LeftEventPage() != carousel.EventUI2; ++swipe) {
            carousel.AutoDragLeft();
            RunSeconds(1);
        }
        ASSERT_EQ(carousel.LeftEventPage(), carousel.EventUI2);
        carousel.SetCurShowAsChapter(true, true, false);
        if (drawnLast) drawnLastOnThePath(StringEx::ToInt(event));

        pushTask(task);
        Main()->Uix_SwitchToTask();
        RunSeconds(1);
        ASSERT_EQ(carousel.CurShowRectTF(), carousel.EventUI2);
        EXPECT_EQ(MainViewMainPanel::EventPage(carousel.EventUI2)->EventID(), StringEx::ToInt(event));
    }
}

// A secret realm chosen by hand, then a task's Go from its screen to a stage's card: the next cards, those that the
// automatic fight goes on to after each battle, come from that stage, not from the realm shown before.
TEST_F(MainViewTest, AfterATasksGoFromARealmTheNextCardsComeFromTheTasksStage) {
    TakeTheFirstTask();
    OpenMain();
    MainViewMainPanel& carousel = Carousel();
    const std::string realm = "主事件_300秘境_第300章_01区";
    const std::string stage = "关卡_1_1";
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewSelectChapterID, "ChapterID", StringEx::ToInt(realm));
    RunSeconds(1);
    ASSERT_EQ(carousel.CurShowChapterSys(), realm);
    // Back on the home page, where the task screen opens from.
    carousel.SetCurShowAsChapter(true, true, false);
    RunSeconds(1);

    const auto event = API().GameEventMgr->MakeEventDataByChapterAndEvent(StringEx::ToInt(stage), "战斗_1_1");
    ASSERT_TRUE(event);
    API().NotifyMgr->Notify(NotifyKeys::OnJumpEvent, "IsTask", 1, "EventData", *event);
    RunSeconds(1);
    const auto shown = MainViewMainPanel::EventPage(carousel.CurShowRectTF());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->CurEventData()->RandomString, event->RandomString);
    EXPECT_EQ(carousel.CurShowChapterSys(), stage);

    // Back from its battle, twice: each time the card in front is a new one of the stage.
    for (int battle = 0; battle < 2; ++battle) {
        OpenMain("keepevent");
        RunSeconds(1);
        const auto next = MainViewMainPanel::EventPage(carousel.CurShowRectTF());
        ASSERT_TRUE(next) << battle;
        EXPECT_EQ(next->ChapterID(), StringEx::ToInt(stage)) << battle;
    }
}

// The reply to an automatic entry came damaged, which the game cannot read and takes for no reply, while the server
// had taken the entry and begun its battle. That battle's start ends the entry's wait: no refusal is shown, and no
// waiting view takes the player from the battle to the login screen. The automatic fight enters nothing more while
// the battle is under way: a second entry would take the battle's place, and the spent card that it left in front of
// the carousel held the automatic fight for ever, with no battle and no word.
TEST_F(MainViewTest, TheAutomaticFightEntersNothingMoreWhileTheBattleOfAnEntryWhoseReplyWasLostBegins) {
    API().MyUser->CurPhysical = 100;
    TakeTheFirstTask();
    ShowTheCardOn(1920);
    const UserGameEventData fight =
        API().GameEventMgr->MakeEventData(StringEx::ToInt("关卡_1_1"), StringEx::ToInt("战斗_1_1"));
    const auto card = MainViewMainPanel::EventPage(Carousel().TryGetCurShowEventUI());
    ASSERT_NE(card, nullptr);
    card->SetChapterID(fight.ChapterID, false, false, fight);
    RunFrames();

    // As the server does: the battle's start follows the reply, and the battle asks for the role's fighting record.
    const int dungeon = StringEx::ToInt(GameEventStaticInfo::Get(fight.EventID).Dungeon);
    mServer.With([dungeon](Server::LocalServer& server) {
        server.OnCell("OnClnEnterEvent", [dungeon](Server::Call& call) {
            call.From.PushAfterReply("OnEventDungeon", {{"DunID", dungeon},
                                                        {"WorldKey", "w"},
                                                        {"DunKey", "fight_0_a"},
                                                        {"NetKey", 1},
                                                        {"EData", *call.Get<UserGameEventData>("EData")}});
            return Server::Ok();
        });
        server.OnCell("OnGetMyFightData", [](Server::Call&) {
            ActorAttr attr;
            attr.Set(ALLAttrDef::生命, 900);
            return Server::Ok({{"DB", UserMyData{.UID = kUID,
                                                 .Level = 5,
                                                 .Work = 1,
                                                 .AttrData = attr.ToBytesArr(),
                                                 .CK = BattleCheck::MakeCK("fight_0_a", kUID)}}});
        });
        return 0;
    });
    const auto entries = [this] {
        const std::string calls = mServer.Command("calls");
        int count = 0;
        for (auto at = calls.find("OnClnEnterEvent "); at != std::string::npos;
             at = calls.find("OnClnEnterEvent ", at + 1))
            ++count;
        return count;
    };

    ASSERT_EQ(mServer.Command("fault OnClnEnterEvent 1 damage"), "ok");
    TakeMessages();
    API().SetMgr->SetIsAutoFight(true, "");
    EXPECT_TRUE(RunUntil([] { return API().DungeonMgr->IsBattleRunning(); }, 30));
    RunSeconds(3);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::ConnectNetView));
    EXPECT_THAT(TakeMessages(), testing::Not(testing::Contains(testing::HasSubstr("启动事件失败"))));
    EXPECT_EQ(entries(), 1);
    ASSERT_TRUE(API().DungeonMgr->IsBattleRunning());
    EXPECT_EQ(API().DungeonMgr->CurDunKey(), "fight_0_a");
    EXPECT_TRUE(API().SetMgr->IsAutoFight());
}

// The link was cut just after the end of a battle that the server had taken, and the reconnect left that battle: its
// spent card stood in front, and the automatic fight's entry into it was refused as entered. The refusal moves the
// carousel on, and the page that it leaves is dealt the card that comes after the one now in front. The entry that
// the automatic fight had begun to ready meanwhile entered that page's card, out of turn; once its battle had ended,
// the carousel brought that spent card to the front, whose key had been entered already, and the automatic fight stood
// before it for good. An entry goes only to the card still in front, once the carousel has come to rest.
TEST_F(MainViewTest, AfterARefusedEntryMovesTheCarouselOnTheAutomaticFightEntersOnlyTheCardInFront) {
    API().MyUser->CurPhysical = 100;
    TakeTheFirstTask();
    ShowTheCardOn(1920);
    MainViewMainPanel& carousel = Carousel();
    const Ref<SceneObject> spentPage = carousel.TryGetCurShowEventUI();
    const auto spentCard = MainViewMainPanel::EventPage(spentPage);
    ASSERT_NE(spentCard, nullptr);
    const UserGameEventData spent =
        API().GameEventMgr->MakeEventData(StringEx::ToInt("关卡_1_1"), StringEx::ToInt("战斗_1_1"));
    spentCard->SetChapterID(spent.ChapterID, false, false, spent);
    RunFrames();

    // The server has the spent card's key among those entered; it takes every other entry, whose battle is left out.
    auto entered = std::make_shared<std::vector<int>>();
    mServer.With([entered, key = spent.ClnIKey](Server::LocalServer& server) {
        server.OnCell("OnClnEnterEvent", [entered, key](Server::Call& call) {
            const int entry = call.Get<UserGameEventData>("EData")->ClnIKey;
            entered->push_back(entry);
            return entry == key ? Server::Fail(11014) : Server::Ok();
        });
        return 0;
    });
    const auto enteredKeys = [this, entered] {
        return mServer.With([entered](Server::LocalServer&) { return *entered; });
    };

    API().SetMgr->SetIsAutoFight(true, "");
    RunSeconds(6);
    const std::vector<int> keys = enteredKeys();
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], spent.ClnIKey);
    const Ref<SceneObject> front = carousel.TryGetCurShowEventUI();
    ASSERT_TRUE(front);
    EXPECT_NE(front, spentPage);
    const auto frontCard = MainViewMainPanel::EventPage(front);
    ASSERT_TRUE(frontCard && frontCard->CurEventData());
    // The one card entered after the refusal is the one in front, which waits for its battle.
    EXPECT_EQ(keys, (std::vector<int>{spent.ClnIKey, frontCard->CurEventData()->ClnIKey}));
    EXPECT_TRUE(API().SetMgr->IsAutoFight());
}

// A chest's award stands over the card that opened it, the card dimmed under it, its chest's lid thrown back; the
// card's button, which 确定 would half hide, does not show while it stands, and is back once the award has flown, on
// either screen shape.
TEST_F(MainViewTest, AChestsAwardStandsOverItsCardWithoutTheCardsButtonHalfUnderItsConfirm) {
    // Among the card's own figures: the page behind may have been dealt a chest of its own.
    const auto shown = [](const MainViewEventPageUI& card, std::string_view name) {
        int count = 0;
        const std::function<void(const SceneObject&)> walk = [&](const SceneObject& object) {
            for (const auto& child : object.Children()) {
                if (!child->IsActiveInTree()) continue;
                count += child->Name() == name;
                walk(*child);
            }
        };
        walk(*card.ModelUI->Model()->TFModelRoot);
        return count;
    };
    API().MyUser->CurPhysical = 100;
    TakeTheFirstTask();
    AwardResultData award;
    award.Gold = 60;
    award.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{StringEx::ToInt("通用物品_寻宝_罗盘"), 2});
    mServer.With([award](Server::LocalServer& server) {
        server.OnCell("OnClnEnterEvent", [award](Server::Call& call) {
            call.From.PushAfterReply(
                "OnOpenSpecialEvent",
                {{"EData", *call.Get<UserGameEventData>("EData")}, {"CheckKey", ""}, {"Awards", award}});
            return Server::Ok();
        });
        return 0;
    });
    const auto awardOpen = [] { return API().ViewMgr->IsViewOpen(ViewList::CommonGetAwardView); };
    for (const float height : {1920.f, 2400.f}) {
        ShowTheCardOn(height);
        const auto card = DealAChestInFront().first;
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->RTFEnterBtn->IsActiveInTree()) << height;
        RunSeconds(1);
        EXPECT_GE(shown(*card, "Lid"), 1) << "the chest stands shut on its card, " << height;
        EXPECT_EQ(shown(*card, "LidOpen"), 0) << height;
        card->Uix_TryEnterEvent();
        ASSERT_TRUE(RunUntil(awardOpen, 5)) << height;
        EXPECT_EQ(shown(*card, "Lid"), 0) << "its lid is thrown back under the award, " << height;
        EXPECT_GE(shown(*card, "LidOpen"), 1) << height;
        const auto view = API().ViewMgr->TryGetView<CommonGetAwardView>(ViewList::CommonGetAwardView);
        ASSERT_TRUE(view);
        // From the frame in which it opens to after its cells have shown.
        for (const float seconds : {0.f, 1.5f}) {
            RunSeconds(seconds);
            const Rect confirm = ScreenRectOf(*view->ObjGetAward->Find("Confirm"));
            EXPECT_TRUE(!card->RTFEnterBtn->IsActiveInTree() ||
                        ScreenRectOf(*card->RTFEnterBtn).Intersection(confirm).IsEmpty())
                << height << " after " << seconds << " s";
        }
        view->Uix_OnClickConfirmBtn();
        ASSERT_TRUE(RunUntil([&] { return !awardOpen(); }, 2)) << height;
        RunSeconds(1);
        const auto next = MainViewMainPanel::EventPage(Carousel().TryGetCurShowEventUI());
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->RTFEnterBtn->IsActiveInTree()) << height;
    }
    platform::Screen::SetSize(540, 960);
}

// A chest gives what it holds at once, and its award stands until 确定 is tapped. The automatic fight stood there
// with its cover up until a tap, which under the power-saving lock nobody could see to give; it now confirms the award
// by itself once every award has shown, as it leaves a battle's result, and goes on to the next card. A chest opened
// by hand still waits for the tap.
TEST_F(MainViewTest, TheAutomaticFightConfirmsAChestsAwardAndGoesOnWhileAChestOpenedByHandWaitsForTheTap) {
    API().MyUser->CurPhysical = 100;
    TakeTheFirstTask();
    ShowTheCardOn(1920);
    AwardResultData award;
    award.Gold = 60;
    award.AwardDic.Set(AwardResultData::START_POS_ITEM, BagItem{StringEx::ToInt("通用物品_寻宝_罗盘"), 2});
    // The server takes every entry; a chest's gives its award, and the battles are left out.
    auto entered = std::make_shared<std::vector<int>>();
    mServer.With([entered, award](Server::LocalServer& server) {
        server.OnCell("OnClnEnterEvent", [entered, award](Server::Call& call) {
            const auto event = call.Get<UserGameEventData>("EData");
            entered->push_back(event->ClnIKey);
            if (GameEventStaticInfo::Get(event->EventID).EKind == GameEventKind::宝箱)
                call.From.PushAfterReply("OnOpenSpecialEvent",
                                         {{"EData", *event}, {"CheckKey", ""}, {"Awards", award}});
            return Server::Ok();
        });
        return 0;
    });
    const auto enteredKeys = [this, entered] {
        return mServer.With([entered](Server::LocalServer&) { return *entered; });
    };
    const auto awardOpen = [] { return API().ViewMgr->IsViewOpen(ViewList::CommonGetAwardView); };

    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "by the automatic fight" : "by hand");
        const std::size_t before = enteredKeys().size();
        const auto [card, chest] = DealAChestInFront();
        ASSERT_NE(card, nullptr);
        if (automatic) {
            API().SetMgr->SetIsAutoFight(true, "");
        } else {
            card->Uix_TryEnterEvent();
        }
        ASSERT_TRUE(RunUntil(awardOpen, 5));
        // Its two awards show, and stand a moment before they fly.
        RunSeconds(1.5f);
        ASSERT_TRUE(awardOpen());
        const auto view = API().ViewMgr->TryGetView<CommonGetAwardView>(ViewList::CommonGetAwardView);
        EXPECT_EQ(view->ShownCells().size(), 2u);

        if (!automatic) {
            RunSeconds(30);
            EXPECT_TRUE(awardOpen());
            EXPECT_EQ(enteredKeys().size(), before + 1);
            view->Uix_OnClickConfirmBtn();
            EXPECT_TRUE(RunUntil([&] { return !awardOpen(); }, 2));
            RunSeconds(2);
            continue;
        }
        EXPECT_TRUE(RunUntil([&] { return !awardOpen(); }, 2));
        EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::MainView));
        EXPECT_TRUE(RunUntil([&] { return enteredKeys().size() > before + 1; }, 10));
        const std::vector<int> keys = enteredKeys();
        ASSERT_GT(keys.size(), before + 1);
        EXPECT_EQ(keys[before], chest.ClnIKey);
        EXPECT_NE(keys[before + 1], chest.ClnIKey);
        EXPECT_TRUE(API().SetMgr->IsAutoFight());
    }
}

}  // namespace
}  // namespace QZ::Game
