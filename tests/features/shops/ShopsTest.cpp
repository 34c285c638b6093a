/*
 * Checks the shop from its counting rules up to its screens. The rules are called directly with a
 * limit, a remainder and a kind of goods, while the record of purchases comes through a scripted
 * server reply. The screen tests open the shop, look for a cell by its item on the whole stage and
 * click it, which leads to the dialog and on to the purchase. After a purchase the flight of the
 * goods and its mask have to end together. The last suite runs the stock texts once for each
 * language.
 */
#include "protocol/Shops.h"

#include "app/GlobalAPI.h"
#include "features/shops/ShopCells.h"
#include "features/shops/ShopGoods.h"
#include "features/shops/ShopView.h"
#include "platform/scene/Stage.h"
#include "tests/player/RequestTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using QZBase::DateTime;
using StringEx::ToInt;

class ShopsTest : public RequestTest {};

TEST_F(ShopsTest, TheDialogLetsNoMoreBeChosenThanIsLeftAndTheBlackMarketOne) {
    constexpr int kItem = static_cast<int>(ShopItemKind::Item);
    constexpr int kDrop = static_cast<int>(ShopItemKind::DropTab);
    constexpr int kEquip = static_cast<int>(ShopItemKind::Equip);
    const struct {
        int Kind;
        LimitBuyType Type;
        int Residue;
        bool BlackShop;
        int Most;
    } cases[] = {
        {kItem, LimitBuyType::DayLimit, 3, false, 3},     {kItem, LimitBuyType::DayLimit, 0, false, 0},
        {kItem, LimitBuyType::WeekLimit, -2, false, 0},   {kItem, LimitBuyType::NotLimit, 0, false, 100},
        {kDrop, LimitBuyType::MonthLimit, 40, false, 10}, {kEquip, LimitBuyType::ForeverLimit, 5, false, 1},
        {kItem, LimitBuyType::DayLimit, 5, true, 1},      {kItem, LimitBuyType::NotLimit, 0, true, 1},
        {kDrop, LimitBuyType::NotLimit, 0, true, 1},      {kItem, LimitBuyType::DayLimit, 0, true, 0},
    };
    // A limit allows no more than its remainder, and a negative remainder counts as 0. Without a
    // limit the remainder is ignored. The kind sets a cap as well: 100 for items, 10 for drops and
    // 1 for equipment, so 40 drops left still give 10. The black market lowers the result to one,
    // but a remainder of 0 stays 0.
    for (const auto& [kind, type, residue, blackShop, most] : cases) {
        EXPECT_EQ(MostAtOnce(kind, type, residue, blackShop), most)
            << kind << " " << static_cast<int>(type) << " " << residue << " " << blackShop;
    }
    // A cell with no units or fewer left is sold out, and opens no dialog.
    for (const int residue : {0, -1, -7}) {
        // The inner parentheses are needed: the preprocessor would otherwise split the braced list
        // at its commas into several macro arguments.
        EXPECT_TRUE((GoodsLimit{.Type = LimitBuyType::DayLimit, .Limit = 5, .Residue = residue}.IsSoldOut()));
    }
    EXPECT_FALSE((GoodsLimit{.Type = LimitBuyType::DayLimit, .Limit = 5, .Residue = 1}.IsSoldOut()));
    // A default limit has no type set that could run out, so such goods remain on sale.
    EXPECT_FALSE(GoodsLimit{}.IsSoldOut());
}

TEST_F(ShopsTest, ACountersReplyWithoutTheRecordKeepsTheOneHeld) {
    const int goods = ToInt("金币_烤玉米");
    UserShopLimitData held;
    // The purchase is stamped with the present time so that it counts for the current day. One
    // bought and one left means that these goods are limited to two a day.
    held.DayLimitDic.Set(goods, UShopLimit{.BuyCount = 1, .LogDateTick = DateTime::Now().Ticks()});
    std::optional<UserShopLimitData> seen;
    const auto ask = [&] {
        return API().MyUser->OnGetShopLimit([&](const std::optional<UserShopLimitData>& record) { seen = record; });
    };
    Answer<Calls::GetBuyCount>(Server::Ok({{"Limit", Body(held)}}), ask());
    ASSERT_TRUE(seen);
    EXPECT_EQ(LimitOf(goods, &*seen).Residue, 1);
    // Clearing the result makes sure that the second reply calls back too; the record of the first
    // would otherwise satisfy the checks.
    seen.reset();
    Answer<Calls::GetBuyCount>(Server::Ok(), ask());
    ASSERT_TRUE(seen);
    EXPECT_EQ(LimitOf(goods, &*seen).Residue, 1) << "the goods must not read as unlimited";
    EXPECT_EQ(LimitOf(goods, nullptr).Type, LimitBuyType::NotLimit) << "what a lost record would show";
}

TEST_F(ShopsTest, ARebuildRefillsTheBoxesItHasAndAddsNone) {
    API().ViewMgr->Open(ViewList::ShopView, ViewParams::NotCloseOher());
    RunFrames();
    const auto view = API().ViewMgr->TryGetView<ShopView>(ViewList::ShopView);
    ASSERT_TRUE(view && view->ShopViewMainPanel);
    // Counts over the whole stage and not just within the panel, so boxes added anywhere would
    // show up.
    const auto counted = [] {
        return std::pair(platform::Stage::Root().GetAllInChildren<ShopViewBuyItemBoxUI>().size(),
                         platform::Stage::Root().GetAllInChildren<ShopViewSellItemUI>().size());
    };
    const auto before = counted();
    // Without these two checks a shop that had built nothing would pass, as 0 equals 0.
    EXPECT_GT(before.first, 0u);
    EXPECT_GT(before.second, 0u);
    // Three rounds make even one extra box per rebuild visible in the total.
    for (int rebuild = 0; rebuild < 3; ++rebuild) view->ShopViewMainPanel->InitMainPanel(UserShopLimitData{});
    RunFrames();
    EXPECT_EQ(counted(), before);
}

TEST_F(ShopsTest, TheDialogShowsThePictureOfTheGoods) {
    // The common cells have loaded.
    RunSeconds(2);
    API().ViewMgr->Open(ViewList::ShopView, ViewParams::NotCloseOher());
    RunFrames();
    const int corn = ToInt("补给_烤玉米");
    Ref<ShopViewSellItemUI> cell;
    for (const Ref<ShopViewSellItemUI>& each : platform::Stage::Root().GetAllInChildren<ShopViewSellItemUI>()) {
        // The corn must be an active cell, since cells that are switched off can still carry an
        // item.
        if (each->ShopItemID() == corn && each->Object().IsActive()) cell = each;
    }
    ASSERT_TRUE(cell);
    cell->Uix_OnClickItemBtn();
    RunFrames();
    const auto dialog = API().ViewMgr->TryGetView<ShopTipView>(ViewList::ShopTipView);
    ASSERT_TRUE(dialog && dialog->ShopTipViewMainPanel);
    const Ref<QZAwardItem> shown = dialog->ShopTipViewMainPanel->ShopItem;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->Object().IsActiveInTree());
    // The picture has to hang in the dialog's own box, not in the cell that was clicked.
    EXPECT_EQ(shown->Object().Parent(), dialog->ShopTipViewMainPanel->RTFBox);
    ASSERT_TRUE(shown->Face.Icon);
    EXPECT_TRUE(shown->Face.Icon->GetSprite());
    // Checks the parents too: an icon can be switched on and still be hidden by something above
    // it.
    EXPECT_TRUE(shown->Face.Icon->Object().IsActiveInTree());
}

// A weekly pack shows what its bundle holds, each thing with its picture and count, in place of one picture.
TEST_F(ShopsTest, AWeeklyPackShowsWhatItsBundleHolds) {
    RunSeconds(2);
    API().MyUser->Level = 15;
    API().ViewMgr->Open(ViewList::ShopView, ViewParams::NotCloseOher());
    RunFrames();
    for (const char* pack : {"周礼包_同伴", "周礼包_锻造", "周礼包_战宠"}) {
        Ref<ShopViewSellItemUI> cell;
        for (const Ref<ShopViewSellItemUI>& each : platform::Stage::Root().GetAllInChildren<ShopViewSellItemUI>()) {
            if (each->ShopItemID() == ToInt(pack) && each->Object().IsActiveInTree()) cell = each;
        }
        ASSERT_TRUE(cell) << pack;
        ASSERT_TRUE(cell->RectAwardRoot && cell->RectAwardRoot->IsActiveInTree()) << pack;
        // The single picture must be off while the list of awards is on, or the two would be shown
        // together.
        EXPECT_FALSE(cell->ObjItems->IsActiveInTree()) << pack;
        int shown = 0;
        for (const auto& award : cell->RectAwardRoot->GetAllInChildren<QZAwardItem>()) {
            // Award cells that are hidden are passed over, so the three counted below are the ones
            // a player sees.
            if (!award->Object().IsActiveInTree()) continue;
            ++shown;
            ASSERT_TRUE(award->Face.Icon && award->Face.Icon->GetSprite()) << pack;
            EXPECT_TRUE(award->Face.Icon->Object().IsActiveInTree()) << pack;
            EXPECT_FALSE(award->Face.TextNumber->GetText().empty()) << pack;
        }
        EXPECT_EQ(shown, 3) << pack;
    }
}

// The goods fly under a mask over the shop, which goes with the flight: when the goods land, when the dialog closes
// while they fly, and at a log-out.
TEST_F(ShopsTest, TheMaskOverTheShopGoesWithTheFlightOfTheGoods) {
    RunSeconds(2);
    // Enough of both currencies for three purchases, so none is refused for lack of money.
    API().MyUser->CurGold = 1'000'000;
    API().MyUser->CurDiamond = 1'000'000;
    const auto masked = [] { return API().ViewMgr->IsViewOpen(ViewList::AnimMaskView); };
    // Makes one whole purchase and returns true once the mask is up. A missing cell or dialog, or
    // a mask that does not appear within two seconds, gives false and stops the test at its
    // ASSERT.
    const auto buy = [&] {
        // Past the throttle of the last buy.
        RunSeconds(0.6f);
        API().ViewMgr->Open(ViewList::ShopView, ViewParams::NotCloseOher());
        RunFrames();
        Ref<ShopViewSellItemUI> cell;
        for (const Ref<ShopViewSellItemUI>& each : platform::Stage::Root().GetAllInChildren<ShopViewSellItemUI>()) {
            if (each->ShopItemID() == ToInt("补给_烤玉米") && each->Object().IsActiveInTree()) cell = each;
        }
        if (!cell) return false;
        cell->Uix_OnClickItemBtn();
        RunFrames();
        const auto dialog = API().ViewMgr->TryGetView<ShopTipView>(ViewList::ShopTipView);
        if (!dialog || !dialog->ShopTipViewMainPanel) return false;
        AwardResultData award;
        // Three slots make three pictures, which sets the length of the flight that the waits
        // below rely on.
        for (int i = 0; i < 3; ++i)
            award.AwardDic.Set(AwardResultData::START_POS_ITEM + i,
                               BagItem{.ItemID = ToInt("通用物品_体力_玉米"), .Count = 5});
        Script<Calls::OnShopBuy>(Server::Ok(Calls::OnShopBuy::Reply{.Awards = award}));
        dialog->ShopTipViewMainPanel->Uix_OnClickBuyBtn();
        // Returns as soon as the mask appears, so the times below are counted from the start of
        // the flight.
        return RunUntil(masked, 2);
    };

    ASSERT_TRUE(buy());
    EXPECT_TRUE(API().ViewMgr->IsViewOpen(ViewList::ShopView)) << "the mask opens over the shop";
    // Three pictures 0.2 s apart, then 0.8 s.
    RunSeconds(0.9f);
    // Even with only the two gaps between the pictures counted, the flight takes 0.4 + 0.8 = 1.2
    // seconds, so at 0.9 the mask must still be there.
    EXPECT_TRUE(masked());
    ASSERT_TRUE(RunUntil([&] { return !masked(); }, 2));
    EXPECT_FALSE(API().ViewMgr->IsViewOpen(ViewList::ShopTipView));

    ASSERT_TRUE(buy());
    // Closing the dialog has to take the mask away within the call, as no frame runs before the
    // check. The 1.5 seconds afterwards outlast the flight, so a late step that opened the mask
    // again would be noticed.
    API().ViewMgr->Close(ViewList::ShopTipView, ViewParams::NotCloseOher());
    EXPECT_FALSE(masked());
    RunSeconds(1.5f);
    EXPECT_FALSE(masked());

    ASSERT_TRUE(buy());
    // The log-out gets a few frames to clear the views, and then the same wait past the end of the
    // flight.
    GlobalAPI::ClearByLoginOut();
    RunFrames();
    EXPECT_FALSE(masked());
    RunSeconds(1.5f);
    EXPECT_FALSE(masked());
}

// The expected texts for one language; the amounts are the same in each set, so only the labels
// differ.
struct StockTexts {
    Language Lang;
    std::string Day, Week, Month, Forever;
};

// The language is passed to the base constructor, so it is chosen before the body of the test
// runs.
class ShopStockTextTest : public RequestTest, public testing::WithParamInterface<StockTexts> {
protected:
    ShopStockTextTest() : RequestTest(GetParam().Lang) {}
};

// The label of each limit is a text of its own, translated, and the counts follow it as they are.
TEST_P(ShopStockTextTest, EachLimitWritesItsLabelAndThenTheStockAndTheLimit) {
    const StockTexts& want = GetParam();
    // The first number is what is left and the second the limit. A remainder of 0 is still written
    // out as 0/5.
    EXPECT_EQ(StockText(LimitBuyType::DayLimit, 0, 5), want.Day);
    EXPECT_EQ(StockText(LimitBuyType::WeekLimit, 3, 4), want.Week);
    EXPECT_EQ(StockText(LimitBuyType::MonthLimit, 12, 30), want.Month);
    EXPECT_EQ(StockText(LimitBuyType::ForeverLimit, 1, 1), want.Forever);
    // Goods without a limit get no text, whatever numbers are passed along.
    EXPECT_EQ(StockText(LimitBuyType::NotLimit, 7, 9), "");
}

// The last argument names each run after its language instead of a number. Google Test accepts
// only letters, digits and underscores in such names, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Languages, ShopStockTextTest,
                         testing::Values(StockTexts{Language::Chinese, "今日库存：0/5", "本周库存：3/4",
                                                    "本月库存：12/30", "永久限购：1/1"},
                                         StockTexts{Language::English, "Left today: 0/5", "Left this week: 3/4",
                                                    "Left this month: 12/30", "Left in all: 1/1"}),
                         [](const testing::TestParamInfo<StockTexts>& info) { return LanguageName(info.param.Lang); });

}  // namespace
}  // namespace QZ::Game
