/*
 * Checks the alchemy box by sending combinations over a logged-in link and comparing the saved
 * role before and after. The fixture sets up formulas that succeed, fail their roll, are closed or
 * need a higher level, and the tests grant the inputs through the console. A combination names its
 * formula and, for each cost of that formula in the same order, the kind and bag place to take it
 * from. The tests cover a success, a failed roll that still costs its inputs, and refusals that
 * must leave the role untouched.
 */
#include "protocol/Equipment.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;
using Game::AlchemyBoxCost;
using Game::TABAlchemyBox;

class Alchemy : public PlayerServer {
protected:
    Alchemy() {
        Row(TableDef::ITEM, "ore");
        Row(TableDef::ITEM, "ingot");
        Row(TableDef::ITEM, "特殊物品_金币");
        Row(TableDef::EQUIP, "sword", {{Game::TABEquip::Parts, static_cast<int>(Game::EquipParts::武器)}});
        Row(TableDef::FIGHTPET, "wolf");
        Row(TableDef::DROP, "an ingot",
            {{Game::TABDrop::Items, Game::DropTabData("items", "").Pack("Item:ingot:100000:1:1", {})},
             {Game::TABDrop::MaxCount, 1}});
        // Each cost gives a kind, a name and an amount: kind 1 is an item, with gold among them, 2
        // an equip and 5 a pet. So this takes 3 ore, 20 gold, one sword and one wolf.
        Formula("ingot", "1:ore:3:100000|1:特殊物品_金币:20:100000|2:sword:1:100000|5:wolf:1:100000");
        // A proportion of 0 makes the roll fail each time, so the failure can be tested without
        // chance.
        Formula("never", "1:ore:1:100000", 0);
        Formula("closed", "1:ore:1:100000", 100000, "2");
        // The fourth part of the group is the level that the formula asks for, far above that of a
        // new role.
        Formula("high", "1:ore:1:100000", 100000, "", "材料|1|1|30");
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    // The defaults describe a formula that is open and succeeds; a caller changes just the part
    // that its case is about.
    void Formula(std::string_view name, std::string costs, int proportion = 100000, std::string flag = "",
                 std::string group = "材料|1|1") {
        Row(TableDef::AlchemyBox, name,
            {{TABAlchemyBox::Cost, std::move(costs)},
             {TABAlchemyBox::Proportion, proportion},
             {TABAlchemyBox::Drop, "an ingot"},
             {TABAlchemyBox::Flag, std::move(flag)},
             {TABAlchemyBox::GroupKind, std::move(group)}});
    }
    void Grant(std::string what) { Command(fmt::format("grant {} {}", mUID, what)); }
    // The ore, the gold, the second sword and the pet, as the box names them.
    static AlchemyBoxCost Inputs(std::string_view formula, int swordPos = 1, int petPos = 0) {
        AlchemyBoxCost cost{.SysID = Key(formula)};
        cost.SetAlchemyBoxCostVO(0, 1, 0);
        cost.SetAlchemyBoxCostVO(1, 1, -1);
        cost.SetAlchemyBoxCostVO(2, 2, swordPos);
        cost.SetAlchemyBoxCostVO(3, 5, petPos);
        return cost;
    }
    Message Combine(const AlchemyBoxCost& cost) { return mClient->CellCall(Calls::OnAlchemyCombine{.ACost = cost}); }
    static int ErrNo(const Message& reply) { return reply.Get<int>("ErrNo"); }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Alchemy, ACombinationTakesTheChosenInputsAndGivesTheFormulasDrop) {
    Grant("item ore 5");
    Grant("gold 30");
    Grant("equip sword 2");
    Grant("pet wolf 1");
    Settle(*mClient);
    // Kept from before the combination, to compare with what is in that place afterwards.
    const auto sword = Saved(mUID).EquipBag.GetByPos(0);
    const Message reply = Combine(Inputs("ingot"));
    ASSERT_EQ(Result(reply), 1);
    const auto combined = Calls::ReplyOf<Calls::OnAlchemyCombine>(reply);
    EXPECT_EQ(combined.Success, 1);
    std::vector<Game::BagItem> made;
    combined.Awards->value().ForAllBagItem([&](const Game::BagItem& item) { made.push_back(item); });
    EXPECT_THAT(made, ElementsAre(Game::BagItem{Key("ingot"), 1}));
    const Game::AwardResultData taken = combined.CostAwards->value();
    EXPECT_EQ(taken.Gold, 20);
    int equips = 0, pets = 0;
    taken.ForAllEquipItem([&](const Game::EquipItem&) { ++equips; });
    taken.ForAllPetItem([&](const Game::PetItem&) { ++pets; });
    EXPECT_EQ(equips, 1);
    EXPECT_EQ(pets, 1);

    const std::vector<Message> pushes = Settle(*mClient);
    // ElementsAre also fixes the order: the money first, then one bag push that carries all three
    // changed bags.
    ASSERT_THAT(Names(pushes), testing::ElementsAre("OnMoney", "OnUserBag"));
    EXPECT_THAT(Keys(pushes[1]), ElementsAre("EBag", "IBag", "PBag"));
    const PlayerRecord record = Saved(mUID);
    // From the grants, 5 - 3 ore and 30 - 20 gold are left.
    EXPECT_EQ(CountItems(record, Key("ore")), 2);
    EXPECT_EQ(CountItems(record, Key("ingot")), 1);
    EXPECT_EQ(record.Gold, 10);
    // The piece that was chosen went; the other stayed where it was.
    EXPECT_FALSE(record.EquipBag.GetByPos(1));
    ASSERT_TRUE(record.EquipBag.GetByPos(0));
    EXPECT_EQ(record.EquipBag.GetByPos(0)->EquipID, sword->EquipID);
    EXPECT_FALSE(record.PetBag.GetByPos(0));
}

TEST_F(Alchemy, AFailedRollStillTakesTheInputs) {
    Grant("item ore 2");
    EXPECT_EQ(CountItems(Saved(mUID), Key("ore")), 2);
    AlchemyBoxCost cost{.SysID = Key("never")};
    cost.SetAlchemyBoxCostVO(0, 1, 0);
    const Message reply = Combine(cost);
    // The call itself succeeds although the roll fails: Result is 1, and Success carries the
    // outcome.
    ASSERT_EQ(Result(reply), 1);
    EXPECT_EQ(Calls::ReplyOf<Calls::OnAlchemyCombine>(reply).Success, 0);
    // Even then the awards hold a value, an empty one.
    EXPECT_FALSE(Calls::ReplyOf<Calls::OnAlchemyCombine>(reply).Awards->value().IsHasAnyItem());
    EXPECT_EQ(CountItems(Saved(mUID), Key("ore")), 1);
    EXPECT_EQ(CountItems(Saved(mUID), Key("ingot")), 0);
}

TEST_F(Alchemy, RefusesAndTakesNothing) {
    Grant("item ore 5");
    // Half of the 20 gold that "ingot" costs. The ill-formed inputs below still get 10010 and not
    // 10021, so the entries are checked before the price.
    Grant("gold 10");
    Grant("equip sword 2");
    Grant("pet wolf 1");
    Settle(*mClient);
    // Reads the role when it is called, not here. It must run after the last gold grant, or saving
    // its record would take that gold back.
    const auto lockedSword = [&] {
        PlayerRecord record = Saved(mUID);
        record.EquipBag.GetByPos(1)->LockFlag = 1;
        return record;
    };
    AlchemyBoxCost missingEntry = Inputs("ingot");
    missingEntry.AllList[3].reset();
    AlchemyBoxCost wrongKind = Inputs("ingot");
    // Kind 2 is an equip, where the fourth cost of the formula asks for a pet.
    wrongKind.SetAlchemyBoxCostVO(3, 2, 0);
    AlchemyBoxCost one{.SysID = Key("closed")};
    one.SetAlchemyBoxCostVO(0, 1, 0);
    AlchemyBoxCost high = one;
    high.SysID = Key("high");
    const std::vector<std::pair<AlchemyBoxCost, int>> cases{
        {Inputs("ingot"), 10021},  // ten gold short
        {AlchemyBoxCost{.SysID = 5}, 10010},
        {missingEntry, 10010},
        {wrongKind, 10010},
        {Inputs("ingot", 5), 10010},     // no sword there
        {Inputs("ingot", 1, 3), 10010},  // no pet there
        {one, 10011},                    // not open
        {high, 10011},                   // above the role's level
    };
    for (const auto& [cost, errNo] : cases) EXPECT_EQ(ErrNo(Combine(cost)), errNo) << cost.SysID;
    // With 20 gold the price can now be paid, so the refusal that follows comes from the lock
    // alone.
    Grant("gold 10");
    Save(mUID, lockedSword());
    EXPECT_EQ(ErrNo(Combine(Inputs("ingot"))), 10010);
    // The box itself waits for its level, even for a formula open to all.
    AlchemyBoxCost open{.SysID = Key("never")};
    open.SetAlchemyBoxCostVO(0, 1, 0);
    // One level above the role's, so the box stays shut for it. The same formula with the same
    // input is served in the test of the failed roll.
    Parameter("各功能开放等级_炼金盒", "INT", std::to_string(Saved(mUID).Level + 1));
    EXPECT_EQ(ErrNo(Combine(open)), 10011);
    // The gold is the two grants of 10, and the sword and the pet are still in their places.
    const PlayerRecord record = Saved(mUID);
    EXPECT_EQ(CountItems(record, Key("ore")), 5);
    EXPECT_EQ(record.Gold, 20);
    EXPECT_TRUE(record.EquipBag.GetByPos(1));
    EXPECT_TRUE(record.PetBag.GetByPos(0));
}

}  // namespace
}  // namespace QZ::Server
