/*
 * Opens the ladder's screens through the view manager with scripted replies and reads their texts,
 * rows and buttons as a player would find them. The fixture first waits for the shared cells to
 * load, and its helpers script a ladder, open it and gather the visible rows. Rows and effects
 * outlive a refresh or an opening in some of these screens, so several tests show a screen more
 * than once and count both the active children and all of them. Prices and score texts come from
 * static functions and are checked without a screen.
 */
#include <gmock/gmock.h>

#include "features/ladder/HireRankView.h"
#include "features/ladder/LadderChallengeResultView.h"
#include "features/ladder/LadderTipsView.h"
#include "features/ladder/LadderView.h"
#include "foundation/util/StringEx.h"
#include "protocol/Empires.h"
#include "protocol/Ladder.h"
#include "staticdata/constants/GameConstants.h"
#include "tests/support/PlayerTest.h"
#include "ui/params/BossParams.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;

class LadderScreensTest : public PlayerTest {
protected:
    LadderScreensTest() { RunSeconds(1.5f); }  // the common cells are loaded by then

    template <class View>
    Ref<View> Shown(std::string_view key) {
        return API().ViewMgr->TryGetView<View>(key);
    }
    // Scripts all the replies before the screen opens, as they are fetched on opening. No record
    // is played as a failed request. The second that runs here counts against the cooldown, which
    // the countdown checks have to allow for.
    Ref<LadderView> OpenLadder(std::optional<LadderUserData> record, std::vector<LadderOpponentData> opponents,
                               int cooldown = 60) {
        if (record) {
            Script<Calls::OnLadderData>(Ok(Calls::LadderDataReply{.LData = *record}));
        } else {
            Script<Calls::OnLadderData>(Fail(2));
        }
        QZBase::MemoryStreamIntDic list;
        for (std::size_t i = 0; i < opponents.size(); ++i) list.Set(static_cast<int>(i), opponents[i]);
        Script<Calls::GetOpponentList>(Ok(Calls::OpponentListReply{.List = list, .GetCD = cooldown}));
        Script<Calls::OnIfHasRankAward>(Ok(Calls::RankAwardReply{.Rank = 0, .Datas = DropResult::ListToBytes({})}));
        API().ViewMgr->Open(ViewList::LadderView, ViewParams::CloseOther());
        RunSeconds(1);
        return Shown<LadderView>(ViewList::LadderView);
    }
    // Takes direct children that are active, so bars kept hidden for later use are not counted;
    // ChildCount counts those too.
    static std::vector<Ref<SceneObject>> ShownRows(const Ref<SceneObject>& root) {
        std::vector<Ref<SceneObject>> rows;
        for (const auto& child : root->Children())
            if (child->IsActive()) rows.push_back(child);
        return rows;
    }
};

TEST_F(LadderScreensTest, TheStandingTheOpponentsStatesAndTheCountdown) {
    const auto view = OpenLadder(LadderUserData{.MyRank = 1001, .MyRankGroup = 2, .MyScore = 1234, .ChallengeCount = 0},
                                 {{.UID = 1, .State = LadderOpponentData::None},
                                  {.UID = 2, .State = LadderOpponentData::Record_Lost, .ChallengeCount = 2},
                                  {.UID = 3, .State = LadderOpponentData::Record_Lost, .ChallengeCount = 3},
                                  {.UID = 4, .State = LadderOpponentData::Record_Win},
                                  {.UID = 5}},
                                 65);
    ASSERT_TRUE(view);
    // The exact rank stops at 1000: 1001 is shown as "1000+", while the next test finds 1000
    // written out.
    EXPECT_EQ(view->LadderViewMainPanel->LadderViewDownBox->RankValueText->GetText(), "1000+");
    EXPECT_EQ(view->LadderViewMainPanel->LadderViewDownBox->TextScore->GetText(), "我的分数 1234");
    EXPECT_EQ(view->LadderViewMainPanel->LadderViewDownBox->timesText->GetText(), "0/12");
    EXPECT_TRUE(view->LadderViewMainPanel->LadderViewDownBox->ObjAddChallenge->IsActive()) << "no attempt left";

    const auto rows = ShownRows(view->LadderViewMainPanel->LadderViewCenterBox->OpponentRoot);
    ASSERT_EQ(rows.size(), 5u);
    const auto state = [&](std::size_t i) {
        const auto* bar = rows[i]->Peek<LadderViewOpponentInfoUI>();
        // Pairs the text with the button, since a bar must offer a challenge exactly when its text
        // says that one is possible.
        return std::pair(bar->TextChallengeState->GetText(), bar->ChallengeBtn->IsActive());
    };
    EXPECT_EQ(state(0), std::pair(std::string("可挑战"), true));
    // Three attempts go to an opponent: after two lost ones a single one remains, and after the
    // third the bar shows the loss and hides its button.
    EXPECT_EQ(state(1), std::pair(std::string("剩余1次"), true));
    EXPECT_EQ(state(2), std::pair(std::string("<color=#868686>失败</color>"), false));
    EXPECT_EQ(state(3), std::pair(std::string("<color=#e6910b>战胜</color>"), false));

    // 65 s less the second that the screen has stood; the countdown shows whole seconds.
    EXPECT_EQ(view->TimerText->GetText(), "1:04");
    EXPECT_FALSE(view->ObjRefrashBtn->IsActive());
    RunSeconds(63.5f);
    // About half a second is left of 65 - 1 - 63.5, which shows as zero but is not over; the text
    // clears and the refresh button appears once the time has run below zero.
    EXPECT_EQ(view->TimerText->GetText(), "0:00");
    RunSeconds(1);
    EXPECT_EQ(view->TimerText->GetText(), "");
    EXPECT_TRUE(view->ObjRefrashBtn->IsActive());

    // Three opponents after five: two bars hidden, none destroyed.
    QZBase::MemoryStreamIntDic three;
    for (int i = 0; i < 3; ++i) three.Set(i, LadderOpponentData{.UID = 10 + i});
    Script<Calls::RefOpponentList>(Ok(Calls::OpponentListReply{.List = three, .GetCD = 60}));
    view->Uix_OnClickRefrashListBtn();
    RunSeconds(0.5f);
    EXPECT_EQ(ShownRows(view->LadderViewMainPanel->LadderViewCenterBox->OpponentRoot).size(), 3u);
    EXPECT_EQ(view->LadderViewMainPanel->LadderViewCenterBox->OpponentRoot->ChildCount(), 5);
}

// Without a record the buttons that read it do nothing; with one at its day's limit the purchase is refused.
TEST_F(LadderScreensTest, TheButtonsThatReadTheRecordDoNothingWithoutOne) {
    Script<Calls::OnLadderData>(Fail(2));
    const auto view = OpenLadder(std::nullopt, {});
    ASSERT_TRUE(view);
    // Discards what the opening itself reported.
    TakeMessages();
    view->LadderViewMainPanel->Uix_RecordBtn();
    view->LadderViewMainPanel->Uix_AwardBtn();
    view->LadderViewMainPanel->Uix_RankBtn();
    view->LadderViewMainPanel->Uix_OnClickAddBtn();
    view->LadderViewMainPanel->Uix_OnClickRuleBtn();
    RunFrames(2);
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::LadderTipsView));

    API().ViewMgr->Close(ViewList::LadderView, ViewParams::NotCloseOher());
    // Passes the three seconds for which LadderManager keeps a record, so that this opening can
    // receive the new one.
    RunSeconds(4);
    const auto again = OpenLadder(LadderUserData{.MyRank = 1000, .ChallengeCount = 1, .BuyChallengeCount = 99}, {});
    EXPECT_EQ(again->LadderViewMainPanel->LadderViewDownBox->RankValueText->GetText(), "1000");
    // One attempt is left, so the button for buying more stays hidden; the handler is called
    // directly below all the same.
    EXPECT_FALSE(again->LadderViewMainPanel->LadderViewDownBox->ObjAddChallenge->IsActive());
    TakeMessages();
    again->LadderViewMainPanel->Uix_OnClickAddBtn();
    EXPECT_THAT(TakeMessages(), ElementsAre("今日天梯购买次数已达上限"));
    again->LadderViewMainPanel->Uix_DefendSettingBtn();
    EXPECT_THAT(TakeMessages(), ElementsAre("暂未开启"));
}

TEST_F(LadderScreensTest, ThePurchaseTextShowsThePriceInTheColourOfWhatIsHeld) {
    // The content's parameters: 50, rising by 50 % a purchase.
    EXPECT_EQ(LadderTipsView::BuyText(2, 111),
              "确定花费<color=red>112</color>钻石购买12次挑战次数？购买次数不会保留至第二天。");
    EXPECT_NE(LadderTipsView::BuyText(2, 112).find("<color=#00FF00>112</color>"), std::string::npos);
    // The step counts as a percentage between 0 and 100. With a base of 20, two purchases at 50
    // give 45, three at 250 count as 100 and give 160, and -10 counts as 0 and leaves 20. The row
    // with 30 uses a base of 100 and expects 129, one below the exact 130, because the price is
    // cut to a whole number and not rounded.
    for (const auto& [step, bought, price] :
         std::vector<std::tuple<int, int, int>>{{50, 2, 45}, {250, 3, 160}, {-10, 4, 20}, {30, 1, 129}}) {
        EXPECT_EQ(DEFLadder::BuyPrice(step == 30 ? 100 : 20, step, bought), price) << step;
    }
}

TEST_F(LadderScreensTest, TheAwardPanelSortsItsBandsAndLooksAtTheNextGroup) {
    // The rank in this reply is the one the panel must show as final; the rank of 8 passed at
    // opening must not appear in its place.
    Script<Calls::OnIfHasRankAward>(
        Ok(Calls::RankAwardReply{.Rank = 1500,
                                 .Datas = DropResult::ListToBytes(std::vector<DropResult>{
                                     {DropKind::Item, QZBase::StringEx::ToInt("特殊物品_钻石"), 5}})}));
    API().ViewMgr->Open(ViewList::LadderTipsView,
                        ViewParams::NotCloseOher(LadderTipsViewParams{
                            .CurrentPanelName = "LadderAwardPanel", .GroupRankNum = 3, .PersonRankNum = 8}));
    RunSeconds(1);
    const auto view = Shown<LadderTipsView>(ViewList::LadderTipsView);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->LadderTipsViewAwardPanel->Object().IsActive());
    EXPECT_FALSE(view->LadderTipsViewRankPanel->Object().IsActive());
    EXPECT_EQ(view->LadderTipsViewAwardPanel->TextCurrentRank->GetText(), "我的最终排名");
    EXPECT_EQ(view->LadderTipsViewAwardPanel->TextCurrentRankValue->GetText(), "1000+");
    EXPECT_TRUE(view->LadderTipsViewAwardPanel->ObjGetAwardBtnOne->IsActive()) << "an award waits";
    const auto rows = ShownRows(view->LadderTipsViewAwardPanel->AwardRoot);
    ASSERT_EQ(rows.size(), 5u);
    std::vector<std::string> ranks;
    for (const auto& row : rows) {
        const auto* bar = row->Peek<LadderTipsViewAwardBarInfo>();
        // A band whose rank text is hidden is noted as "cup", which lets one list check both the
        // order and the kind of marking.
        ranks.push_back(bar->TextRank->Object().IsActive() ? bar->TextRank->GetText() : "cup");
    }
    EXPECT_THAT(ranks, ElementsAre("cup", "cup", "4-10", "11-50", "51-9999"));
    EXPECT_TRUE(view->LadderTipsViewAwardPanel->nextParent->IsActive());
    EXPECT_FALSE(view->LadderTipsViewAwardPanel->returnBtn->IsActive());

    // Moving on swaps the two navigation buttons and hides the bottom part, since the next group
    // is there to be looked at and not the player's own.
    view->LadderTipsViewAwardPanel->Uix_OnClickNextBtn();
    RunSeconds(0.5f);
    EXPECT_EQ(view->LadderTipsViewAwardPanel->titleText->GetText(), "奖励-钻石组");
    EXPECT_FALSE(view->LadderTipsViewAwardPanel->bottomPart->IsActive());
    EXPECT_FALSE(view->LadderTipsViewAwardPanel->nextParent->IsActive());
    EXPECT_TRUE(view->LadderTipsViewAwardPanel->returnBtn->IsActive());
    EXPECT_EQ(ShownRows(view->LadderTipsViewAwardPanel->AwardRoot).size(), 5u);
    EXPECT_EQ(view->LadderTipsViewAwardPanel->AwardRoot->ChildCount(), 5) << "its rows reused";
}

TEST_F(LadderScreensTest, TheResultReadsBothScoresAndLeadsBackToTheLadder) {
    // The change is the player's own, and the opponent's side shows it negated: 15 gives +15 here
    // and -15 there.
    const LadderDungeonResult won{
        .OverKind = 3, .CheScore = 15, .ItemCount = 6, .MyOldScore = 1200, .OtherOldScore = 1300};
    EXPECT_EQ(LadderChallengeResultView::PersonScore(won), "积分1200(+15)");
    EXPECT_EQ(LadderChallengeResultView::OpponentScore(won), "积分1300(-15)");
    LadderDungeonResult lost = won;
    lost.OverKind = 4;
    lost.CheScore = -15;
    EXPECT_EQ(LadderChallengeResultView::PersonScore(lost), "积分1200(-15)");
    EXPECT_EQ(LadderChallengeResultView::OpponentScore(lost), "积分1300(+15)");
    LadderDungeonResult even = won;
    even.CheScore = 0;
    // At zero the two sides differ: the player's own change keeps its plus sign, the opponent's is
    // written without one.
    EXPECT_EQ(LadderChallengeResultView::PersonScore(even), "积分1200(+0)");
    EXPECT_EQ(LadderChallengeResultView::OpponentScore(even), "积分1300(0)");

    // A win comes again after the loss, so that an effect left over from the first showing would
    // be counted as a second child.
    for (const auto& [result, win] : {std::pair(won, true), std::pair(lost, false), std::pair(won, true)}) {
        API().ViewMgr->Open(ViewList::LadderChallengeResultView, ViewParams::CloseOther(result));
        RunFrames(2);
        const auto view = Shown<LadderChallengeResultView>(ViewList::LadderChallengeResultView);
        ASSERT_TRUE(view);
        const auto& panel = view->LadderChallengeMainPanelUI;
        EXPECT_EQ(panel->ObjChallengeWin->IsActive(), win);
        EXPECT_EQ(panel->ObjChallengeLose->IsActive(), !win);
        EXPECT_EQ(panel->EffectRoot->ChildCount(), win ? 1 : 0) << "one victory effect, never two";
    }
}

TEST_F(LadderScreensTest, TheHireRankingShowsItsFirstThreeAndRowsOfItsOwnAtEachOpening) {
    SignOnToEmpire(1);
    // Puts the player at index 1, which is rank 2 with a hire value of 10 - 1 = 9, matching
    // MyHireValue. The others get uids from 100 upwards.
    const auto ranking = [](int count) {
        QZBase::MemoryStreamIntDic list;
        for (int i = 0; i < count; ++i)
            list.Set(i, HireRankData{.uid = i == 1 ? kUID : 100 + i, .rank = i + 1, .name = "P", .hireValue = 10 - i});
        return Calls::HireRankReply{.RankDataList = list, .MyHireValue = 9};
    };
    Script<Calls::GetHireEventRankData>(Ok(ranking(5)));
    Script<Calls::GetEventBossAward>(Ok());
    for (int opening = 0; opening < 2; ++opening) {
        API().ViewMgr->Open(ViewList::HireRankView, ViewParams::CloseOther(HireRankViewParamData{.awardState = 0}));
        RunSeconds(1);
        const auto view = Shown<HireRankView>(ViewList::HireRankView);
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->rankItem3->Object().IsActive());
        // Five are ranked and the first three have fixed places on the screen, so two rows are
        // built for the rest.
        EXPECT_EQ(view->FurtherRows().size(), 2u) << opening;
        // Rows kept from the first opening would make this 4 the second time.
        EXPECT_EQ(view->itemParent->ChildCount(), 2) << "no rows of an earlier opening";
        EXPECT_TRUE(view->haveRankParentObj->IsActive());
        EXPECT_EQ(view->myRankText->GetText(), "2");
        // Both openings pass an award state of 0, so the red spot must be back the second time
        // although the award was collected in the first.
        EXPECT_TRUE(view->ObjHireAwardRedSpot->IsActive());
        view->Uix_OnClickGetAwardBtn();
        RunSeconds(0.5f);
        EXPECT_FALSE(view->ObjHireAwardRedSpot->IsActive()) << "collected";
        view->Uix_OnCloseThisView();
        RunSeconds(0.5f);
    }
}

}  // namespace
}  // namespace QZ::Game
