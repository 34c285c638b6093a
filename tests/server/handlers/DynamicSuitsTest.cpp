/*
 * Tests setting gems into the slots of a suit, taking them out again and smelting them for a drop,
 * by the calls that a logged-in client sends. The fixture writes its table rows, makes a role,
 * logs it in and grants it a helm whose row carries the suit's name. The tests then look in three
 * places: the reply, the pushes that Settle returns and the saved role record. Settle is also
 * called before an action whose pushes are compared, so that the list afterwards holds what that
 * action caused and not what the grants did.
 */
#include "protocol/Equipment.h"
#include "server/state/Rewards.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;
using Game::ItemInnerKind;
using Game::TABEquip;
using Game::TABItem;

class DynamicSuits : public PlayerServer {
protected:
    DynamicSuits() {
        // Wear, Unwear and GemIn name the suit by this row's DynamicSuitName, so the literal has
        // to stay the same in all four places.
        Row(TableDef::EQUIP, "star_helm",
            {{TABEquip::Parts, static_cast<int>(Game::EquipParts::头盔)},
             {TABEquip::Work, kWarrior},
             {TABEquip::IsDynamicSuit, 1},
             {TABEquip::DynamicSuitName, "星陨"}});
        Row(TableDef::EQUIP, "plain_helm", {{TABEquip::Parts, static_cast<int>(Game::EquipParts::头盔)}});
        Row(TableDef::DynamicSuitEffect, "red", {{Game::TABDynamicSuitEffect::Attr, "2:8:8||"}});
        // IsLegendBuff divides the gems by slot: slot 1 takes gold_gem and refuses red_gem, slot 4
        // refuses gold_gem, and both refusals are 10014.
        Row(TableDef::DynamicSuitEffect, "gold",
            {{Game::TABDynamicSuitEffect::IsLegendBuff, 1}, {Game::TABDynamicSuitEffect::Attr, "|blaze|"}});
        // The third argument is the smelt script. This one names the drop row smelt_red and the
        // count 3, and a smelt that asks for 2 is refused.
        Gem("red_gem", "red", "241:smelt_red:3");
        Gem("blue_gem", "red", "");
        Gem("gold_gem", "gold", "");
        Row(TableDef::ITEM, "dust");
        Row(TableDef::ITEM, "特殊物品_金币");
        // Equal lower and upper counts, 5:5 and 50:50, and a MaxCount of 2 for two entries make
        // the drop fixed, so the smelt test can demand exactly 5 dust and 50 gold.
        Row(TableDef::DROP, "smelt_red",
            {{Game::TABDrop::Items,
              Game::DropTabData("items", "").Pack("Item:dust:100000:5:5|Item:特殊物品_金币:100000:50:50", {})},
             {Game::TABDrop::MaxCount, 2}});
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
        Command(fmt::format("grant {} equip star_helm 1", mUID));
    }

    void Gem(std::string_view name, std::string_view effect, std::string_view script) {
        Row(TableDef::ITEM, name,
            {{TABItem::ItemKind, static_cast<int>(ItemInnerKind::动态套装宝石)},
             {TABItem::DynamicSuitEffect, std::string(effect)},
             {TABItem::Script, std::string(script)}});
    }
    Message Wear(int slot, std::string_view gem, std::string suit = "星陨") {
        return mClient->CellCall(Calls::OnWearSuitEffectItem{.SName = suit, .SlotID = slot, .ItemID = Key(gem)});
    }
    Message Unwear(int slot) {
        return mClient->CellCall(Calls::OnUnwearSuitEffectItem{.SName = "星陨", .SlotID = slot});
    }
    // Gives 0 for a slot without an effect, so that callers can compare the result with a gem's
    // key directly.
    int GemIn(int slot) {
        const auto effect = Saved(mUID).DynamicSuits.GetSuitEffectItem("星陨", slot);
        return effect ? effect->SourceEffectItemID : 0;
    }
    int Count(std::string_view item) { return CountItems(Saved(mUID), Key(item)); }
    static int ErrNo(const Message& reply) { return reply.Get<int>("ErrNo"); }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(DynamicSuits, AGemGoesIntoItsSlotOnceAndComesBackWhenTakenOut) {
    Command(fmt::format("grant {} item red_gem 2", mUID));
    Command(fmt::format("grant {} item gold_gem 1", mUID));
    Settle(*mClient);
    EXPECT_EQ(Result(Wear(2, "red_gem")), 1);
    std::vector<Message> pushes = Settle(*mClient);
    // The piece lies in the bag, so the role's attributes stay.
    EXPECT_THAT(Names(pushes), ElementsAre("OnUserBag"));
    EXPECT_THAT(Keys(pushes[0]), ElementsAre("DynSuits", "IBag"));
    EXPECT_EQ(GemIn(2), Key("red_gem"));
    EXPECT_EQ(Count("red_gem"), 1);

    // The same effect twice, a filled slot, the legend gem in a normal slot and a normal one in the legend slot.
    EXPECT_EQ(ErrNo(Wear(3, "red_gem")), 10013);
    // One red_gem still lies in the bag, so the refusals come from the rules for slots and effects
    // and not from a lack of gems.
    EXPECT_EQ(ErrNo(Wear(2, "red_gem")), 10011);
    EXPECT_EQ(ErrNo(Wear(4, "gold_gem")), 10014);
    EXPECT_EQ(ErrNo(Wear(1, "red_gem")), 10014);
    EXPECT_EQ(Result(Wear(1, "gold_gem")), 1);
    EXPECT_EQ(Count("gold_gem"), 0);

    EXPECT_EQ(Result(Unwear(2)), 1);
    EXPECT_EQ(GemIn(2), 0);
    EXPECT_EQ(Count("red_gem"), 2);
    // Slot 2 was emptied just above, and an empty slot has nothing to give back.
    EXPECT_EQ(ErrNo(Unwear(2)), 10012);
    EXPECT_EQ(GemIn(1), Key("gold_gem"));
}

TEST_F(DynamicSuits, RefusesWhatTheRoleCannotForge) {
    Command(fmt::format("grant {} item red_gem 1", mUID));
    Command(fmt::format("grant {} item dust 1", mUID));
    // The calls are sent while this list is built, in its order; the loop below just compares the
    // replies.
    const std::vector<std::pair<Message, int>> cases{
        {Wear(2, "red_gem", "无名"), 10010},  // no piece of that suit
        {Wear(7, "red_gem"), 10010},
        {Wear(0, "red_gem"), 10010},
        {Wear(2, "dust"), 10010},      // not an effect gem
        {Wear(2, "blue_gem"), 10021},  // none in the bag
    };
    for (const auto& [reply, errNo] : cases) EXPECT_EQ(ErrNo(reply), errNo);
    EXPECT_EQ(Count("red_gem"), 1);
    // A refusal must not leave even an empty entry for the suit in the record, so the entries are
    // counted instead of reading one slot.
    EXPECT_EQ(Saved(mUID).DynamicSuits.DynamicSuitDic.Count(), 0);

    // Below the level from which the equipment tip opens the forge, neither in nor out.
    Parameter("各功能开放等级_装备_五帝塑造", "INT", std::to_string(Saved(mUID).Level + 1));
    // The level is judged before the slot: slot 2 is empty, yet Unwear answers 10015 here and not
    // the 10012 that the first test gets for an empty slot.
    EXPECT_EQ(ErrNo(Wear(2, "red_gem")), 10015);
    EXPECT_EQ(ErrNo(Unwear(2)), 10015);
    EXPECT_EQ(Count("red_gem"), 1);
}

TEST_F(DynamicSuits, ASmeltTakesTheScriptsCountAndGivesItsDrop) {
    Command(fmt::format("grant {} item red_gem 4", mUID));
    Command(fmt::format("grant {} item blue_gem 4", mUID));
    Settle(*mClient);
    const auto smelt = [&](std::string_view gem, int count) {
        return mClient->CellCall(Calls::OnOpenDynSuitEffectItem{.ItemID = Key(gem), .Count = count});
    };
    EXPECT_EQ(ErrNo(smelt("red_gem", 2)), 10010);   // the script says three
    EXPECT_EQ(ErrNo(smelt("blue_gem", 1)), 10010);  // no script
    const Message reply = smelt("red_gem", 3);
    ASSERT_EQ(Result(reply), 1);
    const auto awards = Calls::ReplyOf<Calls::OnOpenDynSuitEffectItem>(reply).Awards->value();
    // Gold has its own field in the award, which is why the item list below holds dust alone and
    // the pushes include OnMoney.
    EXPECT_EQ(awards.Gold, 50);
    std::vector<Game::BagItem> items;
    awards.ForAllBagItem([&](const Game::BagItem& item) { items.push_back(item); });
    EXPECT_THAT(items, ElementsAre(Game::BagItem{Key("dust"), 5}));
    const std::vector<Message> pushes = Settle(*mClient);
    EXPECT_THAT(Names(pushes), ElementsAre("OnMoney", "OnUserBag"));
    EXPECT_THAT(Keys(pushes[1]), ElementsAre("IBag"));
    EXPECT_EQ(Count("red_gem"), 1);
    EXPECT_EQ(Count("dust"), 5);
    // One gem is left, so the count that the script wants is now more than the bag holds, and the
    // refusal must not take that one.
    EXPECT_EQ(ErrNo(smelt("red_gem", 3)), 10021);
    EXPECT_EQ(Count("red_gem"), 1);
}

}  // namespace
}  // namespace QZ::Server
