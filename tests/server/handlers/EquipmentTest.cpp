/*
 * Tests wearing, taking off, switching, locking and selling equipment with a warrior role. The
 * fixture writes rows for pieces that share one growth row, then makes the role and logs it in.
 * The tests grant pieces, send a call, and compare the reply, the pushes from Settle and the saved
 * record. Positions matter throughout: grants fill the bag from position 0 in their order, and
 * later calls name a piece by its position together with its id.
 */
#include "protocol/Equipment.h"

#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::ActorAttr;
using Game::Calls::ReplyOf;
namespace Calls = Game::Calls;
using Game::TABEquip;
namespace TableDef = Game::TableDef;

class Equipment : public PlayerServer {
protected:
    Equipment() {
        // The 6 is the attribute that Life reads back and the 300 is what a piece adds to it: a
        // coat takes it from 600 to 900.
        Growth("armour", "1,0,6,300");
        Piece("coat");
        // This piece and the next each miss the role in one respect, the work here and the level
        // there, so their refusals can be told apart as 10012 and 10151.
        Piece("mage_coat", Game::EquipParts::衣服, 2);
        Piece("heavy_coat", Game::EquipParts::衣服, kWarrior, 5);
        Piece("ring", Game::EquipParts::戒指);
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    // By default clothes of the warrior. Each gives 300 life, and has a price of 40.
    void Piece(std::string_view name, Game::EquipParts part = Game::EquipParts::衣服, int work = kWarrior,
               int useLevel = 1) {
        Row(TableDef::EQUIP, name,
            {{TABEquip::Parts, static_cast<int>(part)},
             {TABEquip::Work, work},
             {TABEquip::UseLevel, useLevel},
             {TABEquip::Attrgroup, "armour"},
             {TABEquip::Price, 40}});
    }

    Message Call(const auto& call) { return mClient->CellCall(call); }
    // BagPos has two meanings: with wear 1 it is a place in EquipBag, with wear 0 a place in
    // EquipList, which the tests find with FindPos. CurEquipIdx stays 1, so the call fits only
    // while the first set is in use.
    Message Wear(int bagPos, std::string_view name, int wear = 1) {
        return Call(Calls::OnTryWearEquip{.Wear = wear, .BagPos = bagPos, .EquipID = Key(name), .CurEquipIdx = 1});
    }
    Message Switch(int set) { return Call(Calls::OnTrySwitchCurUseEquip{.SwitchEquip = set}); }
    static int Life(const Message& push) {
        ActorAttr attr;
        attr.FromBytesArr(push.Get<platform::Bytes>("AAttr"));
        return attr[6];
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Equipment, WearingAndSwitchingSetsChangeTheAttributes) {
    Command(fmt::format("grant {} equip coat 2", mUID));
    Settle(*mClient);
    EXPECT_EQ(Result(Wear(1, "coat")), 1);
    std::vector<Message> pushes = Settle(*mClient);
    EXPECT_THAT(Names(pushes), ElementsAre("OnUserBag", "OnAAttr"));
    EXPECT_THAT(Keys(pushes[0]), ElementsAre("EBag", "EEquip"));
    // 600 life and 300 of the coat. Power: (900 / 30 + 3 × 0.5) × 5.25.
    EXPECT_EQ(Life(pushes[1]), 900);
    EXPECT_EQ(pushes[1].Get<int>("Power"), 165);
    // The first coat has not moved.
    EXPECT_TRUE(Saved(mUID).EquipBag.GetByPos(0));
    EXPECT_FALSE(Saved(mUID).EquipBag.GetByPos(1));

    // The second set is empty.
    EXPECT_EQ(Result(Switch(2)), 1);
    pushes = Settle(*mClient);
    // Switching moves no piece between bag and body, so EBag is not sent.
    EXPECT_THAT(Keys(pushes.at(0)), ElementsAre("EEquip"));
    EXPECT_EQ(Life(pushes.at(1)), 600);
    // (600 / 30 + 1.5) × 5.25 is 112.875 and the push says 112: the power is cut to a whole
    // number, not rounded.
    EXPECT_EQ(pushes.at(1).Get<int>("Power"), 112);
    EXPECT_EQ(Result(Wear(0, "coat")), 0);  // for the set in use, which the call must name
    EXPECT_EQ(Result(Switch(3)), 0);

    // The coat is worn in the first set, and Wear names that set.
    Switch(1);
    const int worn = Saved(mUID).EquipList.FindPos([](const auto& slot) { return slot.ItemData1 != nullptr; });
    EXPECT_EQ(Result(Wear(worn, "coat", 0)), 1);
    // Position 0 still holds the other coat, so the one taken off goes to the first free place,
    // which it had left.
    EXPECT_TRUE(Saved(mUID).EquipBag.GetByPos(1));
    EXPECT_EQ(Saved(mUID).EquipList.WornPieces().size(), 0u);
}

TEST_F(Equipment, RefusesWhatDoesNotFit) {
    // The order of the three grants gives the pieces the positions 0, 1 and 2 that the cases use.
    Command(fmt::format("grant {} equip mage_coat", mUID));
    Command(fmt::format("grant {} equip heavy_coat", mUID));
    Command(fmt::format("grant {} equip coat", mUID));
    const PlayerRecord before = Saved(mUID);
    Settle(*mClient);
    // The third case names the mage's coat at the place where the plain coat lies, and the fourth
    // an empty place; both get 10010.
    const struct {
        int BagPos;
        const char* Name;
        int ErrNo;
    } cases[] = {{0, "mage_coat", 10012}, {1, "heavy_coat", 10151}, {2, "mage_coat", 10010}, {7, "coat", 10010}};
    for (const auto& [pos, name, errNo] : cases) {
        const Message reply = Wear(pos, name);
        EXPECT_EQ(Result(reply), 0) << name;
        EXPECT_EQ(reply.Get<int>("ErrNo"), errNo) << name;
    }
    EXPECT_THAT(Settle(*mClient), IsEmpty());
    // Stamina recovers by itself meanwhile, and its clock moves on; nothing else may change.
    PlayerRecord after = Saved(mUID);
    after.Physical = before.Physical;
    after.StaminaSince = before.StaminaSince;
    // Comparing the serialized records also covers saved fields that no single check names.
    EXPECT_EQ(QZBase::MemoryStreamEx::ConvertObjToBytes(after), QZBase::MemoryStreamEx::ConvertObjToBytes(before));
}

TEST_F(Equipment, TakingOffNeedsRoomInTheBag) {
    Command(fmt::format("grant {} equip coat", mUID));
    Wear(0, "coat");
    // Each case starts from this copy, so the rings of the first case are gone in the second.
    const PlayerRecord dressed = Saved(mUID);
    const int worn = dressed.EquipList.FindPos([](const auto& slot) { return slot.ItemData1 != nullptr; });
    const auto ring = [] { return std::make_shared<Game::EquipItem>(Game::EquipItem::MakeClnEquip(Key("ring"))); };
    // A bag of one place: full with its one piece, and past it with two pieces beside a slot that a sale emptied,
    // as a record from before the bag was capped may be.
    const struct {
        const char* Bag;
        int Pieces;
        bool SoldFirst;
    } cases[] = {{"full", 1, false}, {"past its capacity", 3, true}};
    for (const auto& [bag, pieces, soldFirst] : cases) {
        PlayerRecord record = dressed;
        record.EquipBag.NormalCount = 1;
        // The forced add goes past NormalCount. In the second case three rings go into a bag of
        // one place and the first is removed; the hole must not count as room, because the two
        // rings left already exceed the capacity.
        for (int i = 0; i < pieces; ++i) record.EquipBag.AddItemToBagForce(ring());
        if (soldFirst) record.EquipBag.SetByPos(0, nullptr);
        Save(mUID, record);
        EXPECT_EQ(Wear(worn, "coat", 0).Get<int>("ErrNo"), 10011) << bag;
        EXPECT_TRUE(Saved(mUID).EquipList.Item(worn)->ItemData1) << bag << ": the coat stays worn";
    }
}

TEST_F(Equipment, SellsForThePriceOfItsPowerUnlessLocked) {
    Command(fmt::format("grant {} equip coat 3", mUID));
    Settle(*mClient);
    const auto sell = [&](int pos) {
        return Call(Calls::SellItem{.BKind = "EBag", .BPos = pos, .ID = Key("coat"), .Count = 1});
    };
    EXPECT_EQ(Result(Call(Calls::OnLockOrUnLockEquipItem{.BPos = 1, .Type = 1, .EquipID = Key("coat")})), 1);
    EXPECT_EQ(sell(1).Get<int>("ErrNo"), 10500);
    Settle(*mClient);

    // 300 life weigh 300 / 10, and the price of 40 makes a factor of 40 × 0.025.
    const Message sold = sell(0);
    // 300 / 10 is 30, and 40 × 0.025 is 1, so the price is 30 × 1.
    EXPECT_EQ(ReplyOf<Calls::SellItem>(sold).Money, 30);
    std::vector<Message> pushes = Settle(*mClient);
    EXPECT_THAT(Names(pushes), ElementsAre("OnMoney", "OnUserBag"));
    EXPECT_THAT(Keys(pushes[0]), ElementsAre("Gold"));
    EXPECT_EQ(pushes[0].Get<int>("Gold"), 30);
    EXPECT_THAT(Keys(pushes[1]), ElementsAre("EBag"));
    const PlayerRecord record = Saved(mUID);
    EXPECT_FALSE(record.EquipBag.GetByPos(0));
    EXPECT_EQ(record.EquipBag.GetByPos(1)->LockFlag, 1);
    EXPECT_TRUE(record.EquipBag.GetByPos(2));

    // By quality, the locked one stays.
    EXPECT_EQ(ReplyOf<Calls::OnSellSelectEquipItem>(Call(Calls::OnSellSelectEquipItem{.Qualitys = {{0}}})).Money, 30);
    // After the first sale the locked coat at 1 and the free one at 2 remained. The sale by
    // quality takes the free one for another 30.
    EXPECT_EQ(Saved(mUID).Gold, 60);
    EXPECT_TRUE(Saved(mUID).EquipBag.GetByPos(1));
    EXPECT_EQ(Call(Calls::SellItem{.BKind = "PBag", .BPos = 0, .ID = 1, .Count = 1}).Get<int>("ErrNo"), 10009);
    // The forge comes with its screen.
    EXPECT_EQ(Result(Call(Calls::OnUpEquipAppendLv{.BPos = 1, .Type = 1, .EquipID = Key("coat")})), 0);
}

}  // namespace
}  // namespace QZ::Server
