/*
 * Checks the pet and supporter calls against a role whose pets and means are known exactly. The
 * fixture lays the cost rows and parameters, saves a record with three pets, two supporters and
 * limited feed, stones and gold, and only then logs in. Tests send requests through Call, which
 * reduces a reply to one number, and read the outcome from the saved record. The expected amounts
 * all follow from the fixture's rows, so changing a row or a starting amount changes the tests'
 * sums.
 */
#include "protocol/Pets.h"

#include "player/records/PetGrowth.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
using Game::PetItem;
namespace TableDef = Game::TableDef;
using Game::TABFightPet;
using Game::TABHelper;
using Game::TABItem;
using Game::TABItemGroup;
using testing::UnorderedElementsAre;

// A fielded place, not a place in the bag: it is the Pos of a wear call and the BPos of a
// dismissal from "PEbag".
constexpr int kSlot1 = Game::UserPetBag::kFightPos1;

class Pets : public PlayerServer {
protected:
    Pets() {
        Row(TableDef::ITEM, "feed", {{TABItem::MaxCount, 9999}});
        Row(TableDef::ITEM, "stone", {{TABItem::MaxCount, 9999}});
        // These two rows hold all the skills there are, so what a fox can roll beyond its own fire
        // is limited to frost and watch.
        Row(TableDef::FIGHTPET, "fox", {{TABFightPet::Skills, "fire"}, {TABFightPet::Price, 500}});
        Row(TableDef::FIGHTPET, "owl", {{TABFightPet::Skills, "frost|watch"}, {TABFightPet::Price, 0}});
        // The row numbered with the present level pays the step to the next: from 9 to 10 it takes
        // 9 feed and 10 gold.
        for (int level = 1; level <= 12; ++level)
            Row(TableDef::ITEMGROUP, "战宠升级消耗_" + std::to_string(level),
                {{TABItemGroup::Items, "1,feed," + std::to_string(level) + "|1,特殊物品_金币,10"}});
        for (int tier = 0; tier <= 2; ++tier)
            Row(TableDef::ITEMGROUP, "战宠提灵消耗_" + std::to_string(tier),
                {{TABItemGroup::Items, "1,stone," + std::to_string(tier + 1)}});
        Row(TableDef::ITEMGROUP, "战宠洗技能消耗", {{TABItemGroup::Items, "1,特殊物品_金币,100"}});
        Parameter("战宠_灵性_默认消耗档位", "INT", "2");
        // The entry is chosen by quality, counted from 0: the pets below have quality 3 and so a
        // cap of 10.
        Parameter("战宠灵性上限", "INTLIST", "20|20|20|10");
        Row(TableDef::HELPER, "knight", {{TABHelper::Parts, 1}});
        Row(TableDef::HELPER, "teacher", {{TABHelper::Parts, 5}});

        mUID = MakeRole("晨星");
        PlayerRecord record = Saved(mUID);
        record.Level = 30;
        record.Gold = 1000;
        record.ItemBag.AddItemToBag(std::make_shared<Game::BagItem>(Key("feed"), 20));
        record.ItemBag.AddItemToBag(std::make_shared<Game::BagItem>(Key("stone"), 4));
        // The order fixes the places that the tests name: fox at 0, owl at 1, fox at 2.
        for (const char* name : {"fox", "owl", "fox"}) record.PetBag.AddItemToBag(Pet(name));
        record.HelperBag.SetMaxCount(4);
        for (const char* name : {"knight", "teacher"}) {
            auto helper = std::make_shared<Game::HelperItem>();
            helper->HelperID = Key(name);
            record.HelperBag.AddItemToBag(helper);
        }
        Save(mUID, record);
        mClient = &LogIn(mUID);
    }

    // Quality, level and spirit are set by hand after NewPet, so costs, cap and refund can be
    // worked out beforehand. Level 9 lies just below the refund threshold of 10.
    static std::shared_ptr<PetItem> Pet(const char* name) {
        auto pet = std::make_shared<PetItem>(NewPet(Key(name)));
        pet->Quality = 3;
        pet->Level = 9;
        pet->Spiritual = 4;
        return pet;
    }

    // Returns 0 for success and the reply's ErrNo otherwise, so one comparison tells both that a
    // call was refused and why.
    template <class Declared>
    int Call(const Declared& call) {
        const Message reply = mClient->CellCall(call);
        return Result(reply) == 1 ? 0 : reply.Get<int>("ErrNo");
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Pets, LevelUpPaysEachStepsRowAndARefusalSpendsNothing) {
    // Levels 9, 10 and 11 cost 9 + 10 + 11 feed and 30 gold.
    EXPECT_EQ(Call(Calls::OnLevelUpPet{.BPos = 0, .PetID = Key("fox"), .Level = 12}), 10021);
    EXPECT_EQ(CountItems(Saved(mUID), Key("feed")), 20);
    // The steps from 9 and 10 cost 19 feed and 20 gold, which leaves 1 of 20 and 980 of 1000. The
    // refusal before took nothing, or this would not be affordable.
    EXPECT_EQ(Call(Calls::OnLevelUpPet{.BPos = 0, .PetID = Key("fox"), .Level = 11}), 0);
    PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.PetBag.GetByPos(0)->Level, 11);
    EXPECT_EQ(CountItems(record, Key("feed")), 1);
    EXPECT_EQ(record.Gold, 980);
    // The client is sent only the bags that the call changed, items and pets.
    EXPECT_THAT(Keys(Named(Settle(*mClient), "OnUserBag").at(0)), ElementsAre("IBag", "PBag"));

    // The pet is at level 11 already, and a target that is not above the present level is refused.
    EXPECT_EQ(Call(Calls::OnLevelUpPet{.BPos = 0, .PetID = Key("fox"), .Level = 11}), 10012);
    EXPECT_EQ(Call(Calls::OnLevelUpPet{.BPos = 1, .PetID = Key("fox"), .Level = 10}), 10051);  // another pet
    EXPECT_EQ(Call(Calls::OnLevelUpPet{.BPos = 1, .PetID = Key("owl"), .Level = 20}), 10010);  // past one key
}

TEST_F(Pets, SpiritRisesToItsCapByTheTiersRows) {
    // Spirit 4 of 10: three raises reach it, at tiers 0, 1 and 2, of 1 + 2 + 3 stones; the owned 4 pay two.
    EXPECT_EQ(Call(Calls::OnSpiritualUpPet{.BPos = 0, .PetID = Key("fox"), .ToCount = 4}), 10010);
    EXPECT_EQ(Call(Calls::OnSpiritualUpPet{.BPos = 0, .PetID = Key("fox"), .ToCount = 3}), 10021);
    EXPECT_EQ(Call(Calls::OnSpiritualUpPet{.BPos = 0, .PetID = Key("fox"), .ToCount = 2}), 0);
    PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.PetBag.GetByPos(0)->UpSpiritualCount, 2);
    // Two raises cost 1 + 2 stones of the 4.
    EXPECT_EQ(CountItems(record, Key("stone")), 1);
}

TEST_F(Pets, AGivenPetRollsItsLaterSkillsAndAWashRerollsOnlyThose) {
    // Every skill of a row is innate; a pet is given with the other pets' innate skills after its own.
    const PetItem born = BornPet(Key("fox"));
    EXPECT_THAT(born.SkillList, UnorderedElementsAre(Key("fire"), Key("frost"), Key("watch")));
    EXPECT_EQ(born.SkillList.front(), Key("fire"));
    // NewPet gives the innate skills alone; the later ones come from BornPet.
    EXPECT_THAT(NewPet(Key("owl")).SkillList, ElementsAre(Key("frost"), Key("watch")));

    PlayerRecord record = Saved(mUID);
    // A known list, with innate fire at 0 and one later skill at 1, so just place 1 can be washed.
    // Place 2 lies past its end.
    record.PetBag.GetByPos(0)->SkillList = {Key("fire"), Key("watch")};
    Save(mUID, record);
    EXPECT_EQ(Call(Calls::OnRandomPetSkill{.BPos = 0, .PetID = Key("fox"), .SPos = 0}), 10012);
    EXPECT_EQ(Call(Calls::OnRandomPetSkill{.BPos = 0, .PetID = Key("fox"), .SPos = 2}), 10011);
    // The owl's two are both innate: nothing of it can be washed.
    EXPECT_EQ(Call(Calls::OnRandomPetSkill{.BPos = 1, .PetID = Key("owl"), .SPos = 1}), 10012);
    // None of the three refusals took the 100 gold of a wash.
    EXPECT_EQ(Saved(mUID).Gold, 1000);
    EXPECT_EQ(Call(Calls::OnRandomPetSkill{.BPos = 0, .PetID = Key("fox"), .SPos = 1}), 0);
    record = Saved(mUID);
    EXPECT_EQ(record.Gold, 900);
    // The only innate skill of another pet that this one lacks.
    EXPECT_THAT(record.PetBag.GetByPos(0)->SkillList, ElementsAre(Key("fire"), Key("frost")));
}

TEST_F(Pets, FieldingSwapsIntoTheSameBagSlotAndDismissalPaysItsPreview) {
    EXPECT_EQ(Call(Calls::OnWearPet{.Wear = 1, .Pos = kSlot1, .BagPos = 1}), 0);
    // The second fox leaves place 2 for the fight, and the owl it replaces goes into that place,
    // not back to place 1.
    EXPECT_EQ(Call(Calls::OnWearPet{.Wear = 1, .Pos = kSlot1, .BagPos = 2}), 0);
    PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.PetBag.CurPet1->PetID, Key("fox"));
    EXPECT_EQ(record.PetBag.GetByPos(2)->PetID, Key("owl"));
    EXPECT_FALSE(record.PetBag.GetByPos(1));

    // A fielded pet cannot be dismissed, even with the right place and ID.
    EXPECT_EQ(Call(Calls::TryDismissPetBagItem{.BKind = "PEbag", .BPos = kSlot1, .ID = Key("fox"), .Count = 1}), 10013);
    // Level 9 is below the threshold of 10: the fox gives back its price alone.
    const auto preview = Game::PetGrowth::DismissRefund(*record.PetBag.GetByPos(0));
    ASSERT_EQ(preview.size(), 1u);
    const Message reply =
        mClient->CellCall(Calls::TryDismissPetBagItem{.BKind = "PIbag", .BPos = 0, .ID = Key("fox"), .Count = 1});
    ASSERT_EQ(Result(reply), 1);
    EXPECT_EQ((*Calls::ReplyOf<Calls::TryDismissPetBagItem>(reply).Awards)->Gold, 500);
    record = Saved(mUID);
    // The fox's price of 500 on top of the 1000 at the start.
    EXPECT_EQ(record.Gold, 1500);
    EXPECT_FALSE(record.PetBag.GetByPos(0));
    EXPECT_EQ(record.PetBag.GetByPos(2)->PetID, Key("owl"));  // the others keep their places
    // A price of 0 does not stop a dismissal.
    EXPECT_EQ(Call(Calls::TryDismissPetBagItem{.BKind = "PIbag", .BPos = 2, .ID = Key("owl"), .Count = 1}), 0);
}

// A supporter's Parts decide where it may stand: the knight, 1, fits positions 1 and 21, and the
// teacher, 5, fits 35. Position 7 is refused with another number than a wrong kind.
TEST_F(Pets, SupportersGoOnlyWhereTheirKindFights) {
    EXPECT_EQ(Call(Calls::OnWearPetHelper{.WearPos = 1, .HelperID = Key("teacher")}), 10055);
    EXPECT_EQ(Call(Calls::OnWearPetHelper{.WearPos = 11, .HelperID = Key("knight")}), 10055);
    EXPECT_EQ(Call(Calls::OnWearPetHelper{.WearPos = 7, .HelperID = Key("teacher")}), 10010);
    EXPECT_EQ(Call(Calls::OnWearPetHelper{.WearPos = 21, .HelperID = Key("knight")}), 0);
    EXPECT_EQ(Call(Calls::OnWearPetHelper{.WearPos = 1, .HelperID = Key("knight")}), 0);  // she moves
    EXPECT_EQ(Call(Calls::OnWearPetHelper{.WearPos = 35, .HelperID = Key("teacher")}), 0);
    const PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.PetHelper.FindHelperPos(Key("knight")), 1);
    // The position that the knight left remains, with a HelperID of 0.
    EXPECT_EQ(record.PetHelper.FindHelperByPos(21)->HelperID, 0);
    EXPECT_EQ(record.PetHelper.FindHelperPos(Key("teacher")), 35);
    // A HelperID of 0 clears the position.
    EXPECT_EQ(Call(Calls::OnWearPetHelper{.WearPos = 35, .HelperID = 0}), 0);
    EXPECT_EQ(Saved(mUID).PetHelper.FindHelperPos(Key("teacher")), -1);
}

}  // namespace
}  // namespace QZ::Server
