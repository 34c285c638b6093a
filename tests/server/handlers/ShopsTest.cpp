/*
 * Buys goods through the shop call and checks price, goods, counters and refusals against the
 * saved record. The fixture writes one row for each limit, currency and show condition, then gives
 * the role a known purse before it logs in. The tests first show a purchase that succeeds, then a
 * table of refusals that must leave the record as it was, and last two purchases competing for one
 * limit.
 */
#include "protocol/Shops.h"

#include <limits>

#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;
using Game::TABItem;
using Game::TABShopItem;

// Goods of 50 gold for two apples, each under one limit; goods for diamonds and crystals; goods that the show limits
// keep from a role of level 1 today; and a black market's goods.
class ShopCalls : public PlayerServer {
protected:
    ShopCalls() {
        for (const char* item : {"apple", "通用物品_援助_留念水晶"})
            Row(TableDef::ITEM, item, {{TABItem::MaxCount, 9999}});
        // Writes one shop row whose goods are two apples. The limit holds four numbers, for all
        // time, the day, the week and the month; a 0 sets no limit.
        const auto goods = [&](std::string_view name, std::string currency, std::string limit, std::string show = "",
                               std::string group = "金币商店") {
            Row(TableDef::SHOPITEM, name,
                {{TABShopItem::Group, group},
                 {TABShopItem::Currency, currency},
                 {TABShopItem::Items, "1|apple|2"},
                 {TABShopItem::BuyLimit, limit},
                 {TABShopItem::ShowLimit, show}});
        };
        goods("bread", "1|50|60", "0|0|0|0");
        goods("daily", "1|50|60", "0|2|0|0");
        goods("weekly", "1|50|60", "0|0|2|0");
        goods("monthly", "1|50|60", "0|0|0|2");
        goods("once", "1|50|60", "1|0|0|0");
        // The first number of the currency picks what is paid: 1 gold, 2 diamonds, 11 the crystal
        // item. The second is the price charged, here 10 diamonds.
        goods("gem", "2|10|10", "0|0|0|0");
        goods("crystal", "11|3|3", "0|0|0|0");
        // Show limits are pairs of kind and value: 1 is a least level, 2 a highest level and 3 a
        // day of the week. A level 1 role fails both 1:99 and 2:0.
        goods("elder", "1|50|60", "0|0|0|0", "1:99");
        goods("novice", "1|50|60", "0|0|0|0", "2:0");
        const QZBase::DateTime now = mServer.With([](LocalServer& server) { return server.Now(); });
        // The remainder wraps the week: on day 6 tomorrow is day 0.
        goods("tomorrow", "1|50|60", "0|0|0|0", "3:" + std::to_string((now.DayOfWeek() + 1) % 7));
        // Two conditions joined by a bar, both of which the role meets today.
        goods("today", "1|50|60", "0|0|0|0", "3:" + std::to_string(now.DayOfWeek()) + "|1:1");
        goods("market", "1|50|60", "0|0|0|0", "", "黑市");

        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        // Enough for twenty purchases at 50 gold but only one at 10 diamonds; the refusals below
        // depend on these sums.
        record.Gold = 1000;
        record.Diamond = 15;
        Save(mUID, record);
        mClient = &LogIn(mUID);
    }

    Message Buy(std::string_view goods, int count) {
        return mClient->CellCall(Calls::OnShopBuy{.ShopID = Key(goods), .Count = count});
    }
    // Gives 0 when the reply carries no error number.
    static int ErrNo(const Message& reply) { return reply.Find<int>("ErrNo").value_or(0); }
    int Apples() { return CountItems(Saved(mUID), Key("apple")); }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(ShopCalls, ABuyChargesTheTablesPriceGivesTheGoodsAndCountsTheBuyInOne) {
    const Message reply = Buy("daily", 2);
    ASSERT_EQ(Result(reply), 1);
    int given = 0;
    Calls::ReplyOf<Calls::OnShopBuy>(reply).Awards->value().ForAllBagItem(
        [&](const Game::BagItem& item) { given += item.ItemID == Key("apple") ? item.Count : 0; });
    // Two purchases of two apples each.
    EXPECT_EQ(given, 4);
    const PlayerRecord record = Saved(mUID);
    // 1000 less 2 × 50.
    EXPECT_EQ(record.Gold, 900);
    EXPECT_EQ(CountItems(record, Key("apple")), 4);
    // Counters hold purchases and not apples: 2, though 4 apples were given. The total is counted
    // too, even for goods limited only by the day.
    EXPECT_EQ(record.ShopLimits.DayLimitDic.Get<Game::UShopLimit>(Key("daily"))->BuyCount, 2);
    EXPECT_EQ(record.ShopLimits.TotalLimitDic.Get<Game::UShopLimit>(Key("daily"))->BuyCount, 2);
    const auto pushes = Settle(*mClient);
    // Other pushes may come as well; only these two are required.
    EXPECT_THAT(Names(pushes), testing::IsSupersetOf({"OnUserBag", "OnRefrashShopItemLimitData"}));
    EXPECT_EQ(Named(pushes, "OnRefrashShopItemLimitData")
                  .back()
                  .Get<Game::UserShopLimitData>("Limit")
                  ->DayLimitDic.Get<Game::UShopLimit>(Key("daily"))
                  ->BuyCount,
              2);
    // What the client asks for next: the same counters.
    const Message counted = mClient->Call(Calls::GetBuyCount{}, {{"UID", mUID}});
    ASSERT_EQ(Result(counted), 1);
    EXPECT_EQ(Calls::ReplyOf<Calls::GetBuyCount>(counted)
                  .Limit->value()
                  .TotalLimitDic.Get<Game::UShopLimit>(Key("daily"))
                  ->BuyCount,
              2);
    EXPECT_EQ(ErrNo(mClient->Call(Calls::GetBuyCount{}, {{"UID", mUID + 1}})), 10010) << "another role's counters";

    ASSERT_EQ(Result(Buy("gem", 1)), 1);
    // 15 diamonds less 10.
    EXPECT_EQ(Saved(mUID).Diamond, 5);
    PlayerRecord rich = Saved(mUID);
    // Seven crystals, of which two purchases at 3 take six and leave one.
    rich.ItemBag.AddItemToBag(std::make_shared<Game::BagItem>(Key("通用物品_援助_留念水晶"), 7));
    Save(mUID, rich);
    ASSERT_EQ(Result(Buy("crystal", 2)), 1);
    EXPECT_EQ(CountItems(Saved(mUID), Key("通用物品_援助_留念水晶")), 1);
    EXPECT_EQ(Result(Buy("today", 1)), 1) << "the show limits admit it today";
}

TEST_F(ShopCalls, ARefusedBuyChangesNothing) {
    // Uses up the limits of the week, the month and all time, and half of the day's. The four
    // purchases cost 300 gold and leave 700.
    ASSERT_EQ(Result(Buy("daily", 1)), 1);
    ASSERT_EQ(Result(Buy("weekly", 2)), 1);
    ASSERT_EQ(Result(Buy("monthly", 2)), 1);
    ASSERT_EQ(Result(Buy("once", 1)), 1);
    // Clears the pushes of the purchases that succeeded, so that a counter push found at the end
    // could only come from a refused one.
    Settle(*mClient);
    const PlayerRecord before = Saved(mUID);
    // Each row names the goods, the count and the expected error. Twenty loaves cost 1000 against
    // 700 gold. Fifty million would cost 2,500,000,000, more than an int can hold, and are refused
    // with 10013 rather than as a lack of gold. Two of the daily goods would make three against a
    // limit of two. Goods of the black market get the same answer as goods that do not exist.
    const struct {
        std::string_view Goods;
        int Count;
        int Error;
    } cases[] = {
        {"bread", 0, 10012},
        {"bread", -1, 10012},
        {"bread", std::numeric_limits<int>::min(), 10012},
        {"bread", std::numeric_limits<int>::max(), 10013},
        {"bread", 50'000'000, 10013},
        {"bread", 20, 10021},
        {"gem", 2, 10022},
        {"crystal", 1, 10024},
        {"daily", 2, 10102},
        {"weekly", 1, 10103},
        {"monthly", 1, 10104},
        {"once", 1, 10101},
        {"elder", 1, 10151},
        {"novice", 1, 10152},
        {"tomorrow", 1, 10013},
        {"market", 1, 10010},
        {"no such goods", 1, 10010},
    };
    for (const auto& [goods, count, error] : cases) {
        EXPECT_EQ(ErrNo(Buy(goods, count)), error) << goods << " " << count;
    }
    const PlayerRecord after = Saved(mUID);
    EXPECT_EQ(after.Gold, before.Gold);
    EXPECT_EQ(after.Diamond, before.Diamond);
    EXPECT_EQ(CountItems(after, Key("apple")), CountItems(before, Key("apple")));
    for (const char* goods : {"bread", "daily", "weekly", "monthly", "once", "market"}) {
        const auto counted = [&](const PlayerRecord& record) {
            const auto counter = record.ShopLimits.TotalLimitDic.Get<Game::UShopLimit>(Key(goods));
            // Goods never bought have no counter, which is taken as 0.
            return counter ? counter->BuyCount : 0;
        };
        EXPECT_EQ(counted(after), counted(before)) << goods;
    }
    EXPECT_THAT(Names(Settle(*mClient)), testing::Not(testing::Contains("OnRefrashShopItemLimitData")));

    // A new day lifts the day's limit only; a new week the week's.
    Command("clock +1d");
    // Takes the full two again, so the one bought the day before no longer counts.
    EXPECT_EQ(Result(Buy("daily", 2)), 1);
    Command("clock +7d");
    EXPECT_EQ(Result(Buy("weekly", 2)), 1);
    EXPECT_EQ(ErrNo(Buy("once", 1)), 10101);
}

TEST_F(ShopCalls, OfTwoBuysSentTogetherOnlyOneIsWithinTheLimit) {
    // Both calls are sent before either reply is awaited, so the second is on its way while the
    // first may still be unanswered.
    const auto first = mClient->SendCell(Calls::OnShopBuy{.ShopID = Key("once"), .Count = 1});
    const auto second = mClient->SendCell(Calls::OnShopBuy{.ShopID = Key("once"), .Count = 1});
    const Message replies[] = {mClient->Await(*first), mClient->Await(*second)};
    EXPECT_EQ(Result(replies[0]), 1);
    EXPECT_EQ(ErrNo(replies[1]), 10101);
    // One purchase paid for, 1000 less 50, and its two apples given.
    EXPECT_EQ(Saved(mUID).Gold, 950);
    EXPECT_EQ(Apples(), 2);
}

}  // namespace
}  // namespace QZ::Server
