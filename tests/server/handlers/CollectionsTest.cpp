/*
 * Checks two claims for collecting: the award of an owned companion and the award of the equipment
 * book at a number of points. The fixture writes small tables and a saved role before the login,
 * then the tests send calls and read the saved record back. Each claim leaves its key in the
 * record, and that key is what refuses a repeat. Book points grow when equipment is granted, once
 * for each piece.
 */
#include "protocol/Companions.h"
#include "protocol/RecordPushes.h"
#include "protocol/Rewards.h"
#include "server/state/Rewards.h"
#include "server/state/Treasures.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;
using Game::TABEquip;
using Game::TABHelper;
using Game::TABItemGroup;

class Collections : public PlayerServer {
protected:
    Collections() {
        Row(TableDef::ITEM, "gem", {{Game::TABItem::MaxCount, 9999}});
        // The last of the five parts is the amount given: 7 gems here. The other rows vary one
        // thing each: the teacher has the same text but is not put into the bag, the scout's text
        // stops at four parts and the cook's at three.
        Row(TableDef::HELPER, "knight", {{TABHelper::CollectionAward, "1:gem:100000:2:7"}});
        Row(TableDef::HELPER, "teacher", {{TABHelper::CollectionAward, "1:gem:100000:2:7"}});
        Row(TableDef::HELPER, "scout", {{TABHelper::CollectionAward, "1:gem:100000:2"}});
        Row(TableDef::HELPER, "cook", {{TABHelper::CollectionAward, "1:gem:100000"}});
        // An entry of the book is worth its quality, at least one point.
        Row(TableDef::EQUIP, "starblade", {{TABEquip::Quality, 5}, {TABEquip::Groupkind, "星陨装备|6|0|装备"}});
        Row(TableDef::EQUIP, "rag", {{TABEquip::Quality, 0}, {TABEquip::Groupkind, "旅人装备|0|0|装备"}});
        Row(TableDef::EQUIP, "stick", {{TABEquip::Quality, 3}});
        Row(TableDef::ITEMGROUP, "book_1", {{TABItemGroup::Items, "1,gem,3"}});
        Row(TableDef::ITEMGROUP, "book_2", {{TABItemGroup::Items, "1,gem,9|1,特殊物品_钻石,50"}});
        // Reads as pairs of points and item group: 5 gives book_1 and 20 gives book_2. The closing
        // 40 has no group and so is no award.
        Parameter("宝鉴_收集奖励", "STRINGLIST", "5|book_1|20|book_2|40");

        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        record.HelperBag.SetMaxCount(4);
        for (const char* name : {"knight", "scout", "cook"}) {
            auto helper = std::make_shared<Game::HelperItem>();
            helper->HelperID = Key(name);
            record.HelperBag.AddItemToBag(helper);
        }
        // Six lies between the two thresholds, so 5 can be claimed and 20 cannot.
        record.Treasure.CurPoints = 6;
        Save(mUID, record);
        mClient = &LogIn(mUID);
    }

    // Folds a reply into one number, 0 for success and otherwise its ErrNo, so that a test can
    // compare both outcomes in the same way.
    template <class Declared>
    int Call(const Declared& call) {
        const Message reply = mClient->CellCall(call);
        return Result(reply) == 1 ? 0 : reply.Get<int>("ErrNo");
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Collections, ACompanionsAwardIsItsMostOnceAndOnlyForOneWhoIsOwned) {
    EXPECT_EQ(Call(Calls::OnGetCollectionAward{.HelperID = Key("teacher")}), 10011);  // not owned
    EXPECT_EQ(Call(Calls::OnGetCollectionAward{.HelperID = Key("cook")}), 10011);     // no award
    EXPECT_EQ(Call(Calls::OnGetCollectionAward{.HelperID = Key("nobody")}), 10011);
    EXPECT_EQ(CountItems(Saved(mUID), Key("gem")), 0);
    EXPECT_THAT(Saved(mUID).HelperCollections, IsEmpty());

    Settle(*mClient);
    EXPECT_EQ(Call(Calls::OnGetCollectionAward{.HelperID = Key("knight")}), 0);
    const auto lists = Named(Settle(*mClient), "OnCollectionList");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(Calls::Read<Calls::OnCollectionList>(lists[0]).HID.Value, Key("knight"));
    EXPECT_EQ(CountItems(Saved(mUID), Key("gem")), 7);

    EXPECT_EQ(Call(Calls::OnGetCollectionAward{.HelperID = Key("knight")}), 10010);
    EXPECT_EQ(CountItems(Saved(mUID), Key("gem")), 7);
    EXPECT_THAT(Saved(mUID).HelperCollections, ElementsAre(Key("knight")));
}

TEST_F(Collections, AnAwardTextOfFourPartsIsClaimedAndGivesNothing) {
    // A text of four parts passes the check that refuses the cook's three, so the claim succeeds
    // and is recorded although no gem arrives.
    EXPECT_EQ(Call(Calls::OnGetCollectionAward{.HelperID = Key("scout")}), 0);
    EXPECT_EQ(CountItems(Saved(mUID), Key("gem")), 0);
    EXPECT_THAT(Saved(mUID).HelperCollections, ElementsAre(Key("scout")));
}

TEST_F(Collections, TheBooksAwardNeedsItsPointsAndIsClaimedOnce) {
    using Award = Calls::OnGetTreasureCollectAward;
    EXPECT_EQ(Call(Award{.GetLvPoints = 20}), Award::kTooFewPoints);
    EXPECT_EQ(Call(Award{.GetLvPoints = 40}), Award::kNoAward);  // the unpaired last text
    // The number must equal a threshold: 6 points are held, yet asking for 6 finds no award and
    // does not fall back to 5.
    EXPECT_EQ(Call(Award{.GetLvPoints = 6}), Award::kNoAward);
    EXPECT_EQ(CountItems(Saved(mUID), Key("gem")), 0);
    EXPECT_THAT(Saved(mUID).Treasure.AwardKeyGetList, IsEmpty());

    const Message reply = mClient->CellCall(Award{.GetLvPoints = 5});
    ASSERT_EQ(Result(reply), 1);
    const Award::Reply got = Calls::Read<Award::Reply>(reply);
    ASSERT_TRUE(*got.UTD);
    // What is remembered is the key of the item group, not the number of points.
    EXPECT_THAT((*got.UTD)->AwardKeyGetList, ElementsAre(Key("book_1")));
    EXPECT_EQ(CountItems(Saved(mUID), Key("gem")), 3);
    EXPECT_EQ(Call(Award{.GetLvPoints = 5}), Award::kClaimed);
    EXPECT_EQ(CountItems(Saved(mUID), Key("gem")), 3);
    EXPECT_EQ(Saved(mUID).Treasure.CurPoints, 6);  // a claim spends no points
}

TEST_F(Collections, APieceOnceHeldCountsOnceWithItsQualityAndTheBookIsPushed) {
    EXPECT_EQ(TreasurePoints(Key("starblade")), 5);
    EXPECT_EQ(TreasurePoints(Key("rag")), 1);
    EXPECT_EQ(TreasurePoints(Key("stick")), 0);  // in no group of the book
    Settle(*mClient);
    // The second starblade adds nothing and the stick belongs to no group, so the points go from 6
    // to 6 + 5 + 1 = 12.
    for (const char* piece : {"starblade", "rag", "stick", "starblade"})
        Command(fmt::format("grant {} equip {}", mUID, piece));
    const PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.Treasure.CurPoints, 6 + 5 + 1);
    EXPECT_THAT(record.Treasure.HaveTreasureIDs, ElementsAre(Key("starblade"), Key("rag")));
    EXPECT_FALSE(Named(Settle(*mClient), "OnRefrashTreasureData").empty());
}

}  // namespace
}  // namespace QZ::Server
