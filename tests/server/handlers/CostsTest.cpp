/*
 * Checks the calls that spend or restore a role's goods: stamina items, lucky bags, costs named by
 * a key, and stamina that comes back with time. The fixture lists a few items, one drop and some
 * prices. Each test hands out goods by console command, makes the calls and compares the saved
 * record with sums worked out by hand. Refused calls are followed by a look at the goods or by a
 * call that still needs them, which shows that nothing was taken.
 */
#include "protocol/Costs.h"

#include "protocol/Heroes.h"
#include "protocol/Rewards.h"
#include "server/state/Rewards.h"
#include "tables/codecs/BlobRecords.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::TABItem;
namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;

class Costs : public PlayerServer {
protected:
    Costs() {
        // Pairs of an item and the stamina it restores: 10 for corn, 60 for stew. An item not
        // listed here is no stamina item.
        Parameter("魔能_增加魔能物品", "STRINGLIST", "corn|10|stew|60");
        Parameter("魔能_魔能积聚上限", "INT", "260");
        Parameter("00界面_02角色_福袋等级限制", "INT", "1");
        Parameter("puzzle hint", "INT", "15");
        Row(TableDef::ITEM, "corn");
        Row(TableDef::ITEM, "stew");
        Row(TableDef::ITEM, "purse",
            {{TABItem::ItemKind, static_cast<int>(Game::ItemInnerKind::福袋)}, {TABItem::Script, "241:purse coins:1"}});
        Row(TableDef::ITEM, "特殊物品_金币");
        // Both entries are certain and their ranges have equal ends, so each purse gives 70 gold
        // and 2 corn, without chance.
        Row(TableDef::DROP, "purse coins",
            {{Game::TABDrop::Items,
              Game::DropTabData("items", "").Pack("Item:特殊物品_金币:100000:70:70|Item:corn:100000:2:2", {})},
             {Game::TABDrop::MaxCount, 2}});
        // Costs are kept in three places, and the tests reach each by its key: a parameter
        // ("puzzle hint", 15 diamonds), a game event (this one, 2 corn) and the item groups below.
        Row(TableDef::GAMEEVENT, "the bridge", {{Game::TABGameEvent::Cost, "True,0,corn,2"}});
        Row(TableDef::ITEMGROUP, "filter", {{Game::TABItemGroup::Items, "1,特殊物品_金币,20"}});
        Row(TableDef::ITEMGROUP, "agent", {{Game::TABItemGroup::Items, "1,特殊物品_金币,30|1,corn,1"}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    Message Call(const std::string& function, const QZBase::KeyValues& values = {}) {
        return mClient->CellCall(function, values);
    }
    Message Call(const auto& declared) { return mClient->CellCall(declared); }
    int Count(std::string_view item) { return CountItems(Saved(mUID), Key(item)); }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Costs, StaminaItemsRestoreUpToTheLimit) {
    Command(fmt::format("grant {} item corn 3", mUID));
    Command(fmt::format("grant {} item stew 2", mUID));
    Settle(*mClient);
    // The role starts with 200 stamina, so two corn bring it to 220.
    EXPECT_EQ(Result(Call(Calls::OnAddPhysicalByItem{.ItemID = Key("corn"), .Count = 2})), 1);
    std::vector<Message> pushes = Settle(*mClient);
    EXPECT_THAT(Names(pushes), ElementsAre("OnMoney", "OnUserBag"));
    EXPECT_EQ(pushes[0].Get<int>("Physical"), 220);
    EXPECT_THAT(Keys(pushes[1]), ElementsAre("IBag"));
    EXPECT_EQ(Count("corn"), 1);

    // One corn is left and two are asked for: the call is refused as a whole and does not use up
    // the one.
    EXPECT_EQ(Call(Calls::OnAddPhysicalByItem{.ItemID = Key("corn"), .Count = 2}).Get<int>("ErrNo"), 10021);
    EXPECT_EQ(Call(Calls::OnAddPhysicalByItem{.ItemID = Key("purse"), .Count = 1}).Get<int>("ErrNo"), 10010);
    // 220 and 60 would make 280, but the limit holds it at 260. At the limit the next stew is
    // refused and stays in the bag.
    EXPECT_EQ(Result(Call(Calls::OnAddPhysicalByItem{.ItemID = Key("stew"), .Count = 1})), 1);
    EXPECT_EQ(Saved(mUID).Physical, 260);
    EXPECT_EQ(Call(Calls::OnAddPhysicalByItem{.ItemID = Key("stew"), .Count = 1}).Get<int>("ErrNo"), 10011);
    EXPECT_EQ(Count("stew"), 1);
}

TEST_F(Costs, ALuckyBagGivesWhatItsDropRolls) {
    Command(fmt::format("grant {} item purse 2", mUID));
    // Asking for more than the two held opens none, or the next call could not open both.
    EXPECT_EQ(Call(Calls::OnOpenLuckyBag{.ItemID = Key("purse"), .Count = 3}).Get<int>("ErrNo"), 10021);
    const Message opened = Call(Calls::OnOpenLuckyBag{.ItemID = Key("purse"), .Count = 2});
    const auto awards = Calls::ReplyOf<Calls::OnOpenLuckyBag>(opened).Awards->value();
    // Two purses at 70 gold each. Their corn is added up into a single entry of 4.
    EXPECT_EQ(awards.Gold, 140);
    std::vector<Game::BagItem> items;
    awards.ForAllBagItem([&](const Game::BagItem& item) { items.push_back(item); });
    EXPECT_THAT(items, ElementsAre(Game::BagItem{Key("corn"), 4}));
    const PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.Gold, 140);
    EXPECT_EQ(CountItems(record, Key("corn")), 4);
    EXPECT_EQ(CountItems(record, Key("purse")), 0);
    EXPECT_EQ(Call(Calls::OnOpenLuckyBag{.ItemID = Key("corn"), .Count = 1}).Get<int>("ErrNo"), 10010);
}

TEST_F(Costs, ACostIsNamedByItsKeyAndJudgingItPaysNothing) {
    Command(fmt::format("grant {} diamond 20", mUID));
    Command(fmt::format("grant {} item corn 2", mUID));
    // Judging leaves the 20 diamonds alone, so the payment of 15 still goes through. With 5 left,
    // both calls refuse alike.
    EXPECT_EQ(Result(Call(Calls::OnJudgeCostItemEnough{.Sys = "puzzle hint"})), 1);
    EXPECT_EQ(Result(Call(Calls::OnComCost{.Sys = "puzzle hint"})), 1);
    EXPECT_EQ(Call(Calls::OnJudgeCostItemEnough{.Sys = "puzzle hint"}).Get<int>("ErrNo"), 10022);
    EXPECT_EQ(Call(Calls::OnComCost{.Sys = "puzzle hint"}).Get<int>("ErrNo"), 10022);
    EXPECT_EQ(Saved(mUID).Diamond, 5);

    EXPECT_EQ(Result(Call(Calls::OnComCost{.Sys = "the bridge"})), 1);
    EXPECT_EQ(Count("corn"), 0);
    EXPECT_EQ(Call(Calls::OnComCost{.Sys = "no such cost"}).Get<int>("ErrNo"), 10010);
    // A call that names no cost at all fails too.
    EXPECT_EQ(Result(Call(Calls::OnComCost{})), 0);
}

TEST_F(Costs, APriceOfTheItemGroupsIsPaidWholeOrNotAtAll) {
    Command(fmt::format("grant {} gold 50", mUID));
    EXPECT_EQ(Result(Call(Calls::OnComCost{.Sys = "filter"})), 1);
    EXPECT_EQ(Saved(mUID).Gold, 30);
    // Gold enough, but no corn: neither is taken.
    EXPECT_EQ(Call(Calls::OnComCost{.Sys = "agent"}).Get<int>("ErrNo"), 10021);
    EXPECT_EQ(Saved(mUID).Gold, 30);
    // The corn was the only thing lacking: now 30 gold and 1 corn go together.
    Command(fmt::format("grant {} item corn 1", mUID));
    EXPECT_EQ(Result(Call(Calls::OnComCost{.Sys = "agent"})), 1);
    EXPECT_EQ(Saved(mUID).Gold, 0);
    EXPECT_EQ(Count("corn"), 0);
    EXPECT_EQ(Call(Calls::OnComCost{.Sys = "filter"}).Get<int>("ErrNo"), 10021);
}

TEST_F(Costs, StaminaRecoversByItselfUpToItsNaturalLimit) {
    // One point every 30 seconds, so the five minutes below bring 10 points: 100 becomes 110.
    Parameter("魔能_时间恢复体力", "INTLIST", "30|1");
    Command(fmt::format("stamina {} 100", mUID));
    Settle(*mClient);
    Command("clock +5m");
    const std::vector<Message> pushes = Named(Settle(*mClient), "OnMoney");
    ASSERT_THAT(pushes, testing::SizeIs(1));
    EXPECT_EQ(pushes[0].Get<int>("Physical"), 110);
    EXPECT_EQ(Saved(mUID).Physical, 110);

    // What items bring beyond the limit stays, and does not grow.
    Command("clock +1d");
    // A day would be enough for 2880 points, but recovery stops at 200.
    EXPECT_EQ(Saved(mUID).Physical, 200);
    Command(fmt::format("grant {} item corn 1", mUID));
    EXPECT_EQ(Result(Call(Calls::OnAddPhysicalByItem{.ItemID = Key("corn"), .Count = 1})), 1);
    Command("clock +1h");
    // 200 and the 10 from the corn. The hour would have brought 120 more if recovery went on above
    // its limit.
    EXPECT_EQ(Saved(mUID).Physical, 210);
}

}  // namespace
}  // namespace QZ::Server
