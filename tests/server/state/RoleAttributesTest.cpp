/*
 * Checks what is worked out from a stored player record: the attributes and power of a role and
 * its pet, and the record that it fights with. A test writes the table rows that it needs, makes a
 * role, edits a copy of its record and saves that, so that the results rest on stored state.
 */
#include "server/state/RoleAttributes.h"

#include "server/core/Database.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace TableDef = Game::TableDef;

class RoleAttributesOf : public PlayerServer {};

TEST_F(RoleAttributesOf, ARoleAndItsFightingPetAreWorkedOutFromItsSavedState) {
    // An entry reads as first level, step, slot and amount. The step of 0 gives slot 6 its 1000
    // once; the step of 5 gives slot 8 its 20 again at later levels.
    Growth("wolf", "1,0,6,1000|1,5,8,20");
    Row(TableDef::FIGHTPET, "wolf", {{Game::TABFightPet::GrowKind, "wolf"}});
    const int uid = MakeRole("晨星");
    PlayerRecord record = Saved(uid);
    record.Level = 11;
    record.AddPoint.AttrStrength = 8;
    const auto wolf = std::make_shared<Game::PetItem>();
    wolf->PetID = Key("wolf");
    wolf->Level = 11;
    record.PetBag.CurPet1 = wolf;
    Save(uid, record);

    // The power expected below is 42.5 × 7.75 = 329.375, kept as the whole number 329.
    const RoleAttributes attributes =
        mServer.With([uid](LocalServer& server) { return server.State<Players>().Attributes(uid); }).value();
    // 2 strength at each of 11 levels and 8 points: 30, which give 45 attack.
    EXPECT_EQ(Game::SlotsOf(attributes.Role), (Game::Slots{{1, 30}, {6, 600}, {8, 45}}));
    // (600 / 30 + 45 × 0.5) × ((1.1 + 0 + 2) × 2.5)
    EXPECT_EQ(attributes.Power, 329);
    // Asserted, because the next check dereferences it.
    ASSERT_TRUE(attributes.Pet1);
    // 20 attack at the levels 1, 6 and 11.
    EXPECT_EQ(Game::SlotsOf(*attributes.Pet1), (Game::Slots{{6, 1000}, {8, 60}}));
    EXPECT_FALSE(attributes.Pet2);
    EXPECT_FALSE(mServer.With([](LocalServer& server) { return server.State<Players>().Attributes(4242); }));

    // A deleted role takes its state along.
    const int left = mServer.With([uid](LocalServer& server) {
        server.State<Roles>().Delete(uid);
        Game::SqlStatement rows = server.State<Database>().Prepare("SELECT COUNT(*) FROM players");
        // The statement has to be stepped to its row before a cell can be read; COUNT(*) gives a
        // row even for an empty table.
        rows.Read();
        return Game::CellToInt(rows.Cell(0));
    });
    EXPECT_EQ(left, 0);
}

TEST_F(RoleAttributesOf, TheFightingRecordCarriesTheBattleTeamAndLendsEachPetItsFightingSupportersSkills) {
    Row(TableDef::FIGHTPET, "wolf");
    Row(TableDef::SKILL, "黎明斩");
    Row(TableDef::SKILL, "夜影");
    Row(TableDef::HELPER, "艾达", {{Game::TABHelper::Skill, "黎明斩:skillicon:dawn"}, {Game::TABHelper::Parts, 1}});
    Row(TableDef::HELPER, "夜见", {{Game::TABHelper::Skill, "夜影"}, {Game::TABHelper::Parts, 7}});
    const int uid = MakeRole("晨星");
    PlayerRecord record = Saved(uid);
    const auto helper = [](std::string_view key) {
        auto item = std::make_shared<Game::HelperItem>();
        item->HelperID = Key(key);
        item->Level = 1;
        return item;
    };
    record.HelperEquip.AllList[0].ItemData = helper("艾达");
    // She goes into the bag first, since SetHelper is handed the bag along with her key.
    record.HelperBag.AddItemToBag(helper("夜见"));
    // Place 21 belongs to the second pet, as the checks on FPet1 and FPet2 show.
    record.PetHelper.SetHelper(record.HelperBag, 21, Key("夜见"));
    // The addresses let the loop fill the record's own two pointers; a list of the pointers
    // themselves would hold copies.
    for (const auto& pet : {&record.PetBag.CurPet1, &record.PetBag.CurPet2}) {
        *pet = std::make_shared<Game::PetItem>();
        (*pet)->PetID = Key("wolf");
        (*pet)->Level = 1;
    }
    Save(uid, record);

    record = Saved(uid);
    const Game::UserMyData data = FightingRecord(record, kWarrior, true);
    ASSERT_TRUE(data.HelperList && data.FPet1 && data.FPet2);
    EXPECT_TRUE(data.HelperList->AllList[0].HasData());
    // The skills of the fighting supporter go to her pet alone.
    EXPECT_THAT(data.FPet1->HelperSkills, IsEmpty());
    EXPECT_THAT(data.FPet2->HelperSkills, ElementsAre(Key("夜影")));
    // With false as the last argument the second pet is left out, though the record still holds
    // one.
    EXPECT_FALSE(FightingRecord(record, kWarrior, false).FPet2);
}

}  // namespace
}  // namespace QZ::Server
