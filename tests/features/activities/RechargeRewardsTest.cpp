/*
 * Checks how recharge rewards are offered and claimed: gift tiers, the first recharge's three
 * days, and the month card. The plain tests pass hand-made records to free functions and compare
 * the results, with no view open. The two fixture tests open real views, script the server's reply
 * before the click that asks for it, and run time on before reading the button and text. Both
 * follow one claim from the offered button to the claimed mark.
 */
#include "features/activities/FirstRechargeView.h"
#include "features/activities/RechargeGiftView.h"
#include "features/shops/MonthCardBox.h"
#include "features/shops/ShopView.h"
#include "platform/scene/Stage.h"
#include "protocol/Activities.h"
#include "protocol/RecordPushes.h"
#include "protocol/Rewards.h"
#include "tables/store/GameTableManager.h"
#include "tests/player/RequestTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;

class RechargeRewardsTest : public RequestTest {};

TEST(RechargeGifts, TheCountdownShowsHoursMinutesAndSecondsOfTwoDigitsAtLeast) {
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds. 360000 seconds is 100 hours, which widens
    // the hours to three digits instead of being cut or turned into days.
    const std::pair<int, std::string> cases[] = {
        {3725, "01:02:05"}, {360000, "100:00:00"}, {59, "00:00:59"}, {0, "00:00:00"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(FormatGiftCountdown(seconds), shown) << seconds;
}

TEST(RechargeGifts, HiddenTiersWaitForTheirTotalAndTheListSnapsToTheFirstUnclaimed) {
    // The fifth tier carries ShowTolRec 100, so it is left out at a total of 0 and joins the list
    // at exactly 100; the other four show from the start.
    const std::vector<RechargeAwardVO> tiers = {{.GiftKey = 1, .TolRec = 6},
                                                {.GiftKey = 2, .TolRec = 30},
                                                {.GiftKey = 3, .TolRec = 60},
                                                {.GiftKey = 4, .TolRec = 100},
                                                {.GiftKey = 5, .TolRec = 300, .ShowTolRec = 100}};
    EXPECT_EQ(ShownGiftTiers(tiers, 0).size(), 4u);
    EXPECT_EQ(ShownGiftTiers(tiers, 100).size(), 5u);

    const auto shown = ShownGiftTiers(tiers, 100);
    UserRechargeGift gift{.TotalRec = 100};
    EXPECT_EQ(GiftSnapRow(shown, gift), 0);
    gift.GiftKeyGetList = {1};
    // The result is a row index into the shown list, not a gift key: with key 1 claimed, the first
    // unclaimed tier is key 2, at row 1.
    EXPECT_EQ(GiftSnapRow(shown, gift), 1);
    gift.GiftKeyGetList = {1, 2, 3, 4, 5};
    EXPECT_EQ(GiftSnapRow(shown, gift), 2) << "all claimed: the third from the end";
    // A single claimed tier has no third row from the end (1 - 3 is negative), so the row stops at
    // 0; an empty list gives -1, which callers must not use as an index.
    EXPECT_EQ(GiftSnapRow({tiers[0]}, UserRechargeGift{.GiftKeyGetList = {1}}), 0);
    EXPECT_EQ(GiftSnapRow({}, gift), -1);
}

TEST(FirstRecharge, TheButtonClaimsTheEarliestDayThatHasComeAndEachDayShowsItsState) {
    using Data = FirstRechargeData;
    // Claim holds a state and a day: {1, 2} offers day 2, and {2, 1} means nothing can be claimed
    // now. In Days, 1 is claimable, 2 has not come yet and 3 is claimed. With curDay 3 and
    // "1_0_0", day 1 is taken, so day 2 is offered before day 3. An empty awardState or no record
    // reads as 3 on each day, so no claim is offered.
    const struct {
        std::optional<Data> Line;
        FirstRechargeClaim Claim;
        std::array<int, 3> Days;
    } cases[] = {
        {Data{.isRecharged = 1, .curDay = 1, .awardState = "0_0_0"}, {1, 1}, {1, 2, 2}},
        {Data{.isRecharged = 1, .curDay = 3, .awardState = "1_0_0"}, {1, 2}, {3, 1, 1}},
        {Data{.isRecharged = 1, .curDay = 3, .awardState = "1_1_1"}, {2, 1}, {3, 3, 3}},
        {Data{.isRecharged = 1, .curDay = 1, .awardState = "1_0_0"}, {2, 1}, {3, 2, 2}},
        {Data{.awardState = ""}, {2, 1}, {3, 3, 3}},
        {std::nullopt, {2, 1}, {3, 3, 3}},
    };
    for (const auto& [line, claim, days] : cases) {
        EXPECT_EQ(GetCurDayAwardState(line), claim) << (line ? line->awardState : "none");
        for (int day = 1; day <= 3; ++day)
            EXPECT_EQ(FirstRechargeDayState(line, day), days[day - 1]) << (line ? line->awardState : "none") << day;
    }
}

TEST(MonthCardBox, OnlyAnActiveFirstCardOffersItsClaimOnceADay) {
    const DateTime now = DateTime::Parse("2026-05-10 12:00:00").value();
    // The second argument is the day of the last claim as a yyyymmdd number, compared with the
    // date of now: 20260509 is yesterday and leaves the button, 20260510 is today and replaces it
    // with the claimed text.
    const auto card = [](int state, int ymd) {
        return UserMonthCard{.State = state, .GetYMD = ymd, .ResiduceDay = 12, .IKind = 1};
    };
    constexpr int kOn = UserMonthCard::STATE_AVAILABLE;
    using Look = MonthCardPageLook;
    EXPECT_EQ(MonthCardLook(MonthCardKind::Card1, card(kOn, 20260509), now),
              (Look{.Button = true, .DaysLeft = true, .DaysText = "剩余：12天"}));
    EXPECT_EQ(MonthCardLook(MonthCardKind::Card1, card(kOn, 20260510), now),
              (Look{.DaysLeft = true, .DaysText = "剩余：12天", .GotText = "今日已领取"}));
    EXPECT_EQ(MonthCardLook(MonthCardKind::Card2, card(kOn, 0), now), (Look{.GotText = "已拥有"}));
    // A timed-out first card keeps its days-left part switched on but with empty text, unlike a
    // card that was not opened or is absent, which gives the default look.
    EXPECT_EQ(MonthCardLook(MonthCardKind::Card1, card(UserMonthCard::STATE_TIMEOUT, 0), now),
              (Look{.DaysLeft = true}));
    EXPECT_EQ(MonthCardLook(MonthCardKind::Card3, card(UserMonthCard::STATE_NOTOPEN, 0), now), Look{});
    EXPECT_EQ(MonthCardLook(MonthCardKind::Card1, std::nullopt, now), Look{});
}

// A refused claim gives the button back; a granted one is marked from the record that the server pushes.
TEST_F(RechargeRewardsTest, AFailedGiftClaimEnablesItsButtonAgain) {
    User().URecGift = UserRechargeGift{.TotalRec = 1000};
    const auto view = Open<RechargeGiftView>(ViewList::RechargeGiftView);
    ASSERT_TRUE(view && view->MainPanel);
    RunSeconds(1);
    Ref<RechargeGiftViewRecCell> first;
    // Rows are picked by object name, so the test does not depend on the order in which the
    // children are returned.
    for (const auto& row : view->MainPanel->RTFList->GetAllInChildren<RechargeGiftViewRecCell>())
        if (row->Object().Name() == "Cell0") first = row;
    ASSERT_TRUE(first && first->BtnOK);
    EXPECT_TRUE(first->BtnOK->Object().IsActive());

    Script<Calls::OnGetRechargeAward>(Server::Fail(10014));
    first->Uix_GetGift();
    RunSeconds(1);
    EXPECT_THAT(TakeMessages(), testing::Contains("已过领奖时间"));
    EXPECT_TRUE(first->BtnOK->IsInteractable());

    // The key is read from the row itself, so the claimed record matches whichever tier the tables
    // put first.
    const int key = first->mData.GiftKey();
    UserRechargeGift after{.TotalRec = 1000, .GiftKeyGetList = {key}};
    Script<Calls::OnGetRechargeAward>(
        Server::Ok(Calls::OnGetRechargeAward::Reply{.Awards = AwardResultData{}, .RecGift = after}));
    first->Uix_GetGift();
    Push(std::string(Calls::OnTolRec::kFunction), {{"RecGift", Body(after)}});
    RunSeconds(1);
    EXPECT_FALSE(first->BtnOK->Object().IsActive());
    EXPECT_EQ(first->TextGetState->GetText(), "已领取");
}

// The second page has no card: the first page's button does not stay. A claim marks the day as claimed.
TEST_F(RechargeRewardsTest, TheMonthCardBoxHidesTheClaimOfAnInactiveCardAndMarksTodaysClaim) {
    User().Level = std::max(User().Level, Tables().GetParameter<int>("各功能开放等级_充值"));
    User().LastGetMCardTime = API().GetSvrTime();
    UserALLMonthCard cards = UserALLMonthCard::CreateUIDEmpty(User().UID);
    // Card1 alone is filled in, which is what makes the second page one without a card. No claim
    // day is given, so today's claim is still open.
    cards.Card1 = UserMonthCard{.State = UserMonthCard::STATE_AVAILABLE, .ResiduceDay = 20, .IKind = 1};
    User().UAMCard = cards;
    ASSERT_TRUE(Open<ShopView>(ViewList::ShopView));
    RunSeconds(1);
    const auto boxes = platform::Stage::Root().GetAllInChildren<ShopviewMonthCardBoxUI>();
    Ref<ShopviewMonthCardBoxUI> box;
    // The search covers the whole stage, so a box that is inactive in the tree is passed over.
    for (const auto& each : boxes)
        if (each->Object().IsActiveInTree()) box = each;
    ASSERT_TRUE(box && box->ObjBtn && box->haveGetText);
    EXPECT_EQ(box->mCurSelIndex, 0);
    EXPECT_TRUE(box->ObjBtn->IsActive());
    box->OnClickRightBtn();
    EXPECT_FALSE(box->ObjBtn->IsActive());
    EXPECT_FALSE(box->haveGetText->Object().IsActive());
    box->OnClickLeftBtn();
    ASSERT_TRUE(box->ObjBtn->IsActive());

    UserALLMonthCard claimed = cards;
    // The claim day comes from the server's clock, so that it counts as today for the box.
    claimed.Card1->GetYMD = UserMonthCard::ToYMD(API().GetSvrTime());
    Script<Calls::OnGiveTodayMonthCard>(Server::Ok({{"MCards", Body(claimed)}}));
    box->Uix_OnClickGetAwardBtn();
    RunSeconds(1);
    EXPECT_FALSE(box->ObjBtn->IsActive());
    EXPECT_TRUE(box->haveGetText->Object().IsActive());
    EXPECT_EQ(box->haveGetText->GetText(), "今日已领取");
    // Turning the page and back makes the box draw the first card again, so the hidden button must
    // follow from the stored record and not just from the click.
    box->OnClickRightBtn();
    box->OnClickLeftBtn();
    EXPECT_FALSE(box->ObjBtn->IsActive()) << "claimed today";
}

}  // namespace
}  // namespace QZ::Game
