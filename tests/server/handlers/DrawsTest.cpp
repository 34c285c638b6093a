/*
 * Checks the helper draws from payment to reward: keys before diamonds, the daily limit,
 * duplicates with their material, the record list and tokens combined into helpers. The fixture
 * fixes what each draw brings, so the tests can work out every count beforehand. A duplicate ties
 * the tests together: the draw gives its material at once and leaves a numbered choice in the
 * record, which a later call decides. Diamonds, keys and the day's count go on from one draw to
 * the next within a test.
 */
#include "server/state/Draws.h"

#include "player/records/HelperCardRecordData.h"
#include "protocol/Companions.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;
using Game::HelperItem;
using Game::TABHelper;
using Game::TABItem;

// The pool draws lyra, then mira; ten draws bring lyra, mira and eight more of lyra.
class DrawCalls : public PlayerServer {
protected:
    DrawCalls() {
        for (const char* item :
             {Draws::kKey.data(), Draws::kKeyString.data(), "通用物品_援助_留念水晶", "特殊物品_钻石"})
            Row(TableDef::ITEM, item, {{TABItem::MaxCount, 9999}});
        Row(TableDef::HELPER, "lyra", {{TABHelper::Quality, 4}, {TABHelper::Price, 300}, {TABHelper::Parts, 5}});
        Row(TableDef::HELPER, "mira", {{TABHelper::Quality, 6}, {TABHelper::Price, 600}, {TABHelper::Parts, 6}});
        // The entry is certain, so a single draw is always lyra, and from the second one on she is
        // a duplicate.
        Row(TableDef::DROP, "one",
            {{Game::TABDrop::Items, Pack("Helper:lyra:100000:1:1")}, {Game::TABDrop::MaxCount, 1}});
        std::string ten = "Helper:lyra:100000:1:1|Helper:mira:100000:1:1";
        for (int i = 0; i < 8; ++i) ten += "|Helper:lyra:100000:1:1";
        Row(TableDef::DROP, "ten", {{Game::TABDrop::Items, Pack(ten)}, {Game::TABDrop::MaxCount, 10}});
        // The pool's text holds the days it is open and, at its end, the names of the drops for
        // one and for ten draws. The span is wide enough for the tests to move the clock.
        Parameter(Draws::kPool, "SHOPPING_PRIZEDRAW", "bg|cages|2020-01-01 00:00:00|2099-12-31 23:59:59|one|ten");
        Parameter(Draws::kOnePrice, "INT", "100");
        Parameter(Draws::kTenPrice, "INT", "900");
        // Two entries with different prices, 10 and 30, show which of them counts.
        Row(TableDef::ITEM, "token",
            {{TABItem::ItemKind, static_cast<int>(Game::ItemInnerKind::援助信物)},
             {TABItem::Script, "3:mira:10|3:mira:30"},
             {TABItem::MaxCount, 9999}});
        Row(TableDef::FIGHTPET, "fox");
        Row(TableDef::ITEM, "fox egg",
            {{TABItem::ItemKind, static_cast<int>(Game::ItemInnerKind::援助信物)},
             {TABItem::Script, "5:fox:5"},
             {TABItem::MaxCount, 9999}});
        Row(TableDef::ITEM, "apple");

        // The goods are saved before the login. One key and 1000 diamonds pay for a single draw
        // and then one more, and leave 900, just the price of ten.
        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        record.Diamond = 1000;
        record.HelperBag.SetMaxCount(4);
        Give(record, Draws::kKey, 1);
        Save(mUID, record);
        mClient = &LogIn(mUID);
    }

    static Game::TabCell Pack(const std::string& items) { return Game::DropTabData("items", "").Pack(items, {}); }
    static void Give(PlayerRecord& record, std::string_view item, int count) {
        record.ItemBag.AddItemToBag(std::make_shared<Game::BagItem>(Key(item), count));
    }

    Message One() { return mClient->CellCall(Calls::OnHelperPrizeDrawOne{.SysID = Key(Draws::kPool)}); }
    Message Ten() { return mClient->CellCall(Calls::OnHelperPrizeDrawTen{.SysID = Key(Draws::kPool)}); }
    // Reads the awards by the reply type of the ten draws. The tests pass it replies of single
    // draws as well.
    static std::vector<HelperItem> Drawn(const Message& reply) {
        std::vector<HelperItem> drawn;
        Calls::ReplyOf<Calls::OnHelperPrizeDrawTen>(reply).Awards->value().ForAllHelperItem(
            [&](const HelperItem& helper) { drawn.push_back(helper); });
        return drawn;
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(DrawCalls, ADrawTakesAKeyFirstThenDiamondsAndCountsTheDayDown) {
    Message reply = One();
    ASSERT_EQ(Result(reply), 1);
    // The day allows 9999 draws, so one draw leaves 9998.
    EXPECT_EQ(Calls::ReplyOf<Calls::OnHelperPrizeDrawOne>(reply).CardTimes, 9998);
    PlayerRecord record = Saved(mUID);
    // The key alone paid: the diamonds are untouched.
    EXPECT_EQ(CountItems(record, Key(Draws::kKey)), 0);
    EXPECT_EQ(record.Diamond, 1000);
    EXPECT_TRUE(record.HelperBag.GetItemByHelperID(Key("lyra")));
    EXPECT_THAT(Names(Settle(*mClient)), testing::Contains("OnUserBag"));

    // No key left: the price in diamonds, and lyra again is a duplicate whose material is given at once.
    reply = One();
    ASSERT_EQ(Result(reply), 1);
    record = Saved(mUID);
    EXPECT_EQ(record.Diamond, 900);
    const auto again = Drawn(reply).at(0);
    ASSERT_TRUE(again.ReplaceInfo);
    // The key by which the choice over this duplicate is decided later. It has to be found among
    // the pending replacements below.
    EXPECT_NE(again.ReplaceInfo->ReplaceKey, 0);
    EXPECT_EQ(again.ReplaceInfo->ConvertItemCount, 30);
    EXPECT_EQ(CountItems(record, Key("通用物品_援助_留念水晶")), 30);
    EXPECT_TRUE(record.PendingReplacements.Find<HelperItem>(again.ReplaceInfo->ReplaceKey));

    // Ten draws without a key string cost 900, which leaves nothing for another.
    reply = Ten();
    ASSERT_EQ(Result(reply), 1);
    // 1 + 1 + 10 draws are 12, and 9999 less 12 is 9987.
    EXPECT_EQ(Calls::ReplyOf<Calls::OnHelperPrizeDrawTen>(reply).CardTimes, 9987);
    EXPECT_EQ(Saved(mUID).Diamond, 0);
    EXPECT_EQ(Ten().Get<int>("ErrNo"), 10022);
    EXPECT_EQ(One().Get<int>("ErrNo"), 10022);
    // The two refused draws are not counted.
    EXPECT_EQ(Saved(mUID).DrawsThatDay, 12);
}

TEST_F(DrawCalls, TenDrawsMarkEveryDuplicateAlsoOfTheSameDrawAndRecordTheLatestFirst) {
    PlayerRecord record = Saved(mUID);
    Give(record, Draws::kKeyString, 1);
    Save(mUID, record);
    const Message reply = Ten();
    ASSERT_EQ(Result(reply), 1);
    const auto drawn = Drawn(reply);
    ASSERT_EQ(drawn.size(), 10u);
    // Lyra and mira are new. The eight that follow are duplicates of the lyra that came first in
    // this very draw.
    EXPECT_FALSE(drawn[0].ReplaceInfo);
    EXPECT_FALSE(drawn[1].ReplaceInfo);
    std::set<int> keys;
    for (std::size_t i = 2; i < drawn.size(); ++i) keys.insert(drawn[i].ReplaceInfo.value().ReplaceKey);
    // Each duplicate has its own key, so that each can be decided by itself.
    EXPECT_EQ(keys.size(), 8u);
    record = Saved(mUID);
    EXPECT_EQ(CountItems(record, Key(Draws::kKeyString)), 0);
    // The key string pays for ten draws, and the single key is not used in its place.
    EXPECT_EQ(CountItems(record, Key(Draws::kKey)), 1);
    EXPECT_EQ(CountItems(record, Key("通用物品_援助_留念水晶")), 8 * 30);

    ASSERT_EQ(Result(One()), 1);
    const auto list = Calls::ReplyOf<Calls::OnGetCardRecordList>(mClient->CellCall(Calls::OnGetCardRecordList{}))
                          .CardRecordDataList->ToIMSList<Game::HelperCardRecordData>();
    // Ten and one. The single draw stands at the head, as it came last, while the ten behind it
    // keep the order they were drawn in.
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0]->isNew, 0);
    EXPECT_EQ(list[1]->helperId, Key("lyra"));
    EXPECT_EQ(list[1]->isNew, 1);
    EXPECT_EQ(list[2]->helperId, Key("mira"));
    EXPECT_EQ(list[2]->quality, 6);
    EXPECT_FALSE(list[0]->time.empty());

    // Asked again before another draw, the records held are still the latest; a draw or a new login sends them.
    EXPECT_EQ(mClient->CellCall(Calls::OnGetCardRecordList{}).Get<int>("ErrNo"), 20008);
    ASSERT_EQ(Result(One()), 1);
    EXPECT_EQ(Result(mClient->CellCall(Calls::OnGetCardRecordList{})), 1);
    mClient = &LogIn(mUID);
    EXPECT_EQ(Result(mClient->CellCall(Calls::OnGetCardRecordList{})), 1);
}

TEST_F(DrawCalls, ARefusedDrawChangesNothingAndANewDayCountsFromTheTop) {
    EXPECT_EQ(mClient->CellCall(Calls::OnHelperPrizeDrawOne{.SysID = Key("another pool")}).Get<int>("ErrNo"), 10010);
    // The key pays for this draw, which is why all 1000 diamonds must still be there below.
    ASSERT_EQ(Result(One()), 1);
    PlayerRecord record = Saved(mUID);
    // Five draws are left for the day. Ten are refused as a whole, not cut down to five, and cost
    // nothing.
    record.DrawsThatDay = Draws::kADay - 5;
    Save(mUID, record);
    EXPECT_EQ(Ten().Get<int>("ErrNo"), 10014);
    EXPECT_EQ(Saved(mUID).Diamond, 1000);
    EXPECT_EQ(Saved(mUID).DrawsThatDay, Draws::kADay - 5);

    Command("clock +1d");
    const Message reply = Ten();
    ASSERT_EQ(Result(reply), 1);
    // Only today's ten are taken off; the count of the day before no longer matters.
    EXPECT_EQ(Calls::ReplyOf<Calls::OnHelperPrizeDrawTen>(reply).CardTimes, Draws::kADay - 10);
}

TEST_F(DrawCalls, TheChoiceOverADuplicateOnlyDecidesHerValues) {
    ASSERT_EQ(Result(One()), 1);
    PlayerRecord record = Saved(mUID);
    // The owned lyra gets values that differ from a fresh one, whose quality is 4, so that keeping
    // and replacing can be told apart.
    record.HelperBag.GetItemByHelperID(Key("lyra"))->Level = 30;
    record.HelperBag.GetItemByHelperID(Key("lyra"))->Quality = 2;
    record.HelperBag.GetItemByHelperID(Key("lyra"))->AppendLv = 3;
    Save(mUID, record);
    // Two duplicates of the same helper wait at once, and the test decides one each way.
    const int keep = Drawn(One()).at(0).ReplaceInfo->ReplaceKey;
    const HelperItem drawn = Drawn(One()).at(0);
    const int replace = drawn.ReplaceInfo->ReplaceKey;
    // Dealt at the owned one's level and training, so that her values are what replacing gives.
    EXPECT_EQ(drawn.Level, 30);
    EXPECT_EQ(drawn.AppendLv, 3);
    const int material = CountItems(Saved(mUID), Key("通用物品_援助_留念水晶"));

    const auto decide = [&](int key, bool take) {
        return mClient->CellCall(Calls::OnReplaceHelperData{.ReplaceKey = key, .Replace = std::uint8_t{take}});
    };
    EXPECT_EQ(Result(decide(keep, false)), 1);
    // Declining leaves the owned one as she was, with quality 2.
    EXPECT_EQ(Saved(mUID).HelperBag.GetItemByHelperID(Key("lyra"))->Quality, 2);
    EXPECT_EQ(Result(decide(replace, true)), 1);
    record = Saved(mUID);
    const auto lyra = record.HelperBag.GetItemByHelperID(Key("lyra"));
    EXPECT_EQ(lyra->Quality, 4);
    EXPECT_EQ(lyra->Level, 30);
    EXPECT_EQ(lyra->MakeAttrShow(), drawn.MakeAttrShow());
    EXPECT_FALSE(lyra->ReplaceInfo);
    // The material was given with the draw, so neither choice gives more or takes it back.
    EXPECT_EQ(CountItems(record, Key("通用物品_援助_留念水晶")), material);
    // Declining uses up a key just as replacing does, so a choice cannot be made twice.
    EXPECT_THAT(record.PendingReplacements.GetAllKey(), IsEmpty());
    EXPECT_EQ(decide(replace, true).Get<int>("ErrNo"), 10010);
}

TEST_F(DrawCalls, TokensCombineByTheirLastScriptEntry) {
    PlayerRecord record = Saved(mUID);
    Give(record, "token", 40);
    Give(record, "fox egg", 5);
    Give(record, "apple", 50);
    Save(mUID, record);
    const auto combine = [&](std::string_view item) {
        return mClient->CellCall(Calls::OnFragmentToHelper{.ItemID = Key(item)});
    };
    const Message made = combine("token");
    ASSERT_EQ(Result(made), 1);
    EXPECT_TRUE(Calls::ReplyOf<Calls::OnFragmentToHelper>(made).Awards->value().IsHasAnyHelper());
    // The last entry asks for 30 of the 40.
    EXPECT_EQ(CountItems(Saved(mUID), Key("token")), 10);
    EXPECT_TRUE(Saved(mUID).HelperBag.GetItemByHelperID(Key("mira")));
    // The 10 left would be enough for the first entry of the script, but that one does not count.
    EXPECT_EQ(combine("token").Get<int>("ErrNo"), 10021);
    // The role holds 50 apples, so the refusal is due to their kind and not to their number.
    EXPECT_EQ(combine("apple").Get<int>("ErrNo"), 10011);
    EXPECT_EQ(combine("nothing").Get<int>("ErrNo"), 10010);
    // The egg's script leads to a pet, so it goes into the pet bag, and the tokens stay as they
    // were.
    ASSERT_EQ(Result(combine("fox egg")), 1);
    EXPECT_EQ(Saved(mUID).PetBag.ValidCount(), 1);
    EXPECT_EQ(CountItems(Saved(mUID), Key("token")), 10);
}

}  // namespace
}  // namespace QZ::Server
