// The battle team's places: wearing takes a companion of the bag into her profession's place and sends its holder
// back to the bag; taking off puts her back; a supporter of a pet, an empty place or a stranger's request changes
// nothing.
#include "protocol/Companions.h"
#include "server/state/Rewards.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "tables/store/TableDef.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::HelperItem;

constexpr char kAda[] = "援助_勇者_艾达";       // a fighter, place 1
constexpr char kVesper[] = "援助_魔女_薇丝珀";  // a fighter, place 2
constexpr char kMira[] = "援助_勇者_米拉";      // of the test's own, place 1 too

std::shared_ptr<HelperItem> Companion(std::string_view key, int level) {
    auto helper = std::make_shared<HelperItem>();
    helper->HelperID = Key(key);
    helper->Quality = 4;
    helper->Level = level;
    return helper;
}

int SlotOf(const PlayerRecord& record, int part) {
    return record.HelperEquip.FindPos([part](const auto& slot) { return slot.Part == part; });
}

class CompanionFormation : public PlayerServer {
protected:
    CompanionFormation() {
        Row(Game::TableDef::HELPER, kAda, {{Game::TABHelper::Parts, 1}});
        Row(Game::TableDef::HELPER, kVesper, {{Game::TABHelper::Parts, 2}});
        Row(Game::TableDef::HELPER, kMira, {{Game::TABHelper::Parts, 1}});
        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        record.HelperBag.SetMaxCount(2);
        record.HelperBag.SetByPos(0, Companion(kAda, 12));
        record.HelperBag.SetByPos(1, Companion(kVesper, 8));
        Save(mUID, record);
        mClient = &LogIn(mUID);
        Settle(*mClient);
    }

    Message Equip(int wear, int pos) {
        return mClient->CellCall(Game::Calls::OnEquipHelper{.Wear = wear, .BPos = pos});
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(CompanionFormation, WearingMovesHerIntoHerPlaceAndPushesBothBagsTogether) {
    const Message reply = Equip(1, 0);
    ASSERT_EQ(Result(reply), 1) << reply.Get<int>("ErrNo");
    PlayerRecord record = Saved(mUID);
    const auto& slot = record.HelperEquip.AllList[SlotOf(record, 1)];
    ASSERT_TRUE(slot.HasData());
    EXPECT_EQ(slot.ItemData->HelperID, Key(kAda));
    EXPECT_FALSE(record.HelperBag.GetByPos(0));
    EXPECT_EQ(record.HelperBag.GetByPos(1)->HelperID, Key(kVesper));

    const auto pushes = Settle(*mClient);
    const auto bags = Named(pushes, "OnUserBag");
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_THAT(Keys(bags[0]), ElementsAre("HBag", "HEquip"));
    // Nothing is paid, so no money comes before it; the power follows in "OnAAttr" when her attributes have rows.
    EXPECT_THAT(Named(pushes, "OnMoney"), IsEmpty());
}

TEST_F(CompanionFormation, ASecondOfThePlaceSwapsWithTheHolderAndTakingOffPutsHerBack) {
    ASSERT_EQ(Result(Equip(1, 0)), 1);
    // Another of her place: the one in the team goes back to the bag where the other was.
    PlayerRecord record = Saved(mUID);
    record.HelperBag.SetByPos(0, Companion(kMira, 40));
    Save(mUID, record);
    ASSERT_EQ(Result(Equip(1, 0)), 1);
    record = Saved(mUID);
    EXPECT_EQ(record.HelperEquip.AllList[SlotOf(record, 1)].ItemData->Level, 40);
    EXPECT_EQ(record.HelperBag.GetByPos(0)->Level, 12);

    // The bag grows to take her back.
    ASSERT_EQ(Result(Equip(0, SlotOf(record, 1))), 1);
    record = Saved(mUID);
    EXPECT_FALSE(record.HelperEquip.AllList[SlotOf(record, 1)].HasData());
    EXPECT_EQ(record.HelperBag.GetByPos(2)->Level, 40);
}

TEST_F(CompanionFormation, RefusalsChangeNothing) {
    PlayerRecord record = Saved(mUID);
    record.PetHelper.AllList[0].HelperID = Key(kVesper);
    Save(mUID, record);
    const auto before = Saved(mUID);
    struct Case {
        int Wear, Pos, ErrNo;
    };
    for (const auto& [wear, pos, errNo] :
         {Case{1, 1, 10012}, Case{1, 5, Errors::kData}, Case{1, -1, Errors::kData},
          Case{0, SlotOf(before, 1), Errors::kData}, Case{0, 16, Errors::kData}, Case{2, 0, Errors::kData}}) {
        EXPECT_EQ(Equip(wear, pos).Get<int>("ErrNo"), errNo) << wear << " " << pos;
    }
    const auto after = Saved(mUID);
    EXPECT_EQ(after.HelperBag.GetByPos(0)->HelperID, Key(kAda));
    EXPECT_EQ(after.HelperBag.GetByPos(1)->HelperID, Key(kVesper));
    EXPECT_FALSE(after.HelperEquip.AllList[SlotOf(after, 1)].HasData());
}

}  // namespace
}  // namespace QZ::Server
