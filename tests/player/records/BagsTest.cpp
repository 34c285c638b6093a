/*
 * Short scenarios build a bag, change it through its own calls, then check the return values and
 * the slots left behind. For item bags, BagOf turns a list of stacks into slots and StacksOf turns
 * the slots back into a list, so one comparison covers order, counts and gaps. Steps within a test
 * build on each other, so moving one changes what the later expectations see.
 */
#include "player/records/UserEquipBag.h"
#include "player/records/UserHelperBag.h"
#include "player/records/UserItemBag.h"
#include "player/records/UserPetBag.h"
#include "player/records/UserStarSoulBag.h"
#include "tests/player/records/RecordsTest.h"

namespace QZ::Game {
namespace {

using Stacks = std::vector<BagItem>;

auto Stack(int id, int count) { return std::make_shared<BagItem>(id, count); }

// An invalid stack stands for an empty slot in both.
UserItemBag BagOf(const Stacks& stacks) {
    UserItemBag bag;
    // The size has to come first, because SetByPos refuses a position outside the bag.
    bag.SetMaxCount(static_cast<int>(stacks.size()));
    for (int pos = 0; const BagItem& stack : stacks)
        bag.SetByPos(pos++, stack.IsValid() ? std::make_shared<BagItem>(stack) : nullptr);
    return bag;
}

Stacks StacksOf(const UserItemBag& bag) {
    Stacks stacks;
    // An empty slot becomes a default BagItem, so gaps and trailing slots take part in the
    // comparison.
    bag.ForAll([&](int, const auto& stack) { stacks.push_back(stack ? *stack : BagItem()); });
    return stacks;
}

TEST(Bag, PositionsOutsideItAreRefused) {
    UserItemBag bag = BagOf({{1, 3}, {}});
    // None of these sizes is taken: position 2 stays outside the bag and position 1 stays inside.
    for (const int count : {0, -5, 1000}) bag.SetMaxCount(count);
    EXPECT_FALSE(bag.SetByPos(2, Stack(2, 1)));
    EXPECT_FALSE(bag.ExchangePos(0, 0));
    EXPECT_FALSE(bag.ExchangePos(0, -1));
    EXPECT_TRUE(bag.ExchangePos(0, 1));
    EXPECT_EQ(StacksOf(bag), (Stacks{{}, {1, 3}}));

    // The exchange moved the stack to position 1, so shrinking to one slot drops it.
    bag.SetMaxCount(1);
    EXPECT_FALSE(bag.GetByPos(1));
    EXPECT_FALSE(bag.IsHasItem(1));
}

TEST(Bag, AReceivedBagKeepsItsGapsAndChangesToItsItemsLast) {
    const UserItemBag bag = QZBase::MemoryStreamEx::CloneNewData(BagOf({{1, 3}, {}, {2, 4}})).value();
    // GetByPos hands out the stored stack itself, so the edit shows up in the bag even though the
    // bag is const.
    bag.GetByPos(0)->Count = 9;
    EXPECT_EQ(StacksOf(bag), (Stacks{{1, 9}, {}, {2, 4}}));
}

TEST(Bag, CompactingLeavesNoCopyBehind) {
    UserItemBag bag = BagOf({{}, {1, 3}, {2, 4}});
    bag.ConvertDataToTAndCalcCount();
    EXPECT_EQ(bag.MaxCount(), 2);
    // Growing back exposes the third slot, which would still show {2, 4} if compacting had only
    // copied it forward.
    bag.SetMaxCount(3);
    EXPECT_EQ(StacksOf(bag), (Stacks{{1, 3}, {2, 4}, {}}));
}

TEST(ItemBag, StacksThenFillsAGapThenGrowsUpToTheLimit) {
    UserItemBag bag = BagOf({{}, {1, 7}});
    // A stack with id 0 and count 0 still counts as a gap: id 2 lands here, while id 1 merges to 7
    // + 5 = 12 and id 3 gets a new slot.
    bag.SetByPos(0, Stack(0, 0));
    EXPECT_FALSE(bag.AddItemToBag(bag.GetByPos(1)));
    EXPECT_FALSE(bag.AddItemToBag(Stack(1, 0)));
    EXPECT_FALSE(bag.AddItemToBag(nullptr));
    for (const int id : {1, 2, 3}) EXPECT_TRUE(bag.AddItemToBag(Stack(id, 5)));
    EXPECT_EQ(StacksOf(bag), (Stacks{{2, 5}, {1, 12}, {3, 5}}));

    // With 999 full slots a new id has nowhere to go, but id 1 can still join an existing stack.
    bag = BagOf(Stacks(999, {1, 1}));
    EXPECT_FALSE(bag.AddItemToBag(Stack(2, 1)));
    EXPECT_TRUE(bag.AddItemToBag(Stack(1, 1)));
}

TEST(ItemBag, DeletesFromTheFirstStackOnlyUntilTheyAreMerged) {
    UserItemBag bag = BagOf({{1, 9}, {2, 1}, {1, 20}});
    // The bag holds 29 of id 1, but the first stack has 9, which is short of 10.
    EXPECT_FALSE(bag.RealDeleteItem(bag.PreDeleteItem(1, 10)));
    EXPECT_TRUE(bag.CheckItemStacking());
    EXPECT_FALSE(bag.CheckItemStacking());

    // PreDeleteItem only prepares the removal; the count drops from 29 to 19 once RealDeleteItem
    // gets it.
    const auto removal = bag.PreDeleteItem(1, 10);
    EXPECT_EQ(StacksOf(bag), (Stacks{{1, 29}, {2, 1}}));
    EXPECT_TRUE(bag.RealDeleteItem(removal));
    EXPECT_TRUE(bag.RealDeleteItem(bag.PreDeleteItem(2, 1)));
    EXPECT_EQ(StacksOf(bag), (Stacks{{1, 19}, {}}));
    EXPECT_FALSE(bag.GetByPos(1));
}

TEST(ItemBag, GoldAndDiamondsComeFromThePurse) {
    UserItemBag::CurrentPurse = [] { return UserItemBag::Purse{.Gold = 70, .Diamond = 3}; };
    const UserItemBag bag;
    EXPECT_EQ(bag.GetItemByItemID(Key("特殊物品_金币"))->Count, 70);
    EXPECT_EQ(bag.GetItemByItemID(Key("特殊物品_钻石"))->Count, 3);
    EXPECT_EQ(bag.GetItemAndPosByItemID(Key("特殊物品_金币")).Pos, -1);
    // CurrentPurse is shared by all item bags, so it is reset to keep this purse out of other
    // tests.
    UserItemBag::CurrentPurse = nullptr;
}

TEST(EquipBag, MonthCardsRaiseTheCapacity) {
    const auto piece = [] { return Make(&EquipItem::EquipID, 5); };
    UserEquipBag bag;
    for (const auto& [card, capacity] : Slots{{0, 72}, {1, 100}, {2, 72}, {3, 200}, {999, 200}}) {
        bag.MaxMonthCard = card;
        EXPECT_EQ(bag.MaxCapacity(), capacity);
    }

    // The loop left MaxMonthCard at 999, so the limit of 72 below relies on Clear undoing that
    // too.
    bag.Clear();
    for (int i = 0; i < 72; ++i) ASSERT_TRUE(bag.AddItemToBag(piece()));
    EXPECT_FALSE(bag.AddItemToBag(piece()));
    // The full bag is not reflected here until ConvertDataToT has run.
    EXPECT_TRUE(bag.CanDropNewEquip());
    bag.ConvertDataToT();
    EXPECT_FALSE(bag.CanDropNewEquip());

    bag.RemoveByPos(10);
    EXPECT_TRUE(bag.AddItemToBag(piece()));
    EXPECT_EQ(bag.MaxCount(), 72);
    // The forced add goes past 72 to 73 pieces; card 1 then lifts the limit to 100, so a plain add
    // makes 74.
    EXPECT_TRUE(bag.AddItemToBagForce(piece()));
    bag.MaxMonthCard = 1;
    EXPECT_TRUE(bag.AddItemToBag(piece()));
    EXPECT_EQ(bag.MaxCount(), 74);

    bag.GetByPos(0)->LockFlag = 1;
    EXPECT_EQ(bag.GetItemAndPosByEquipID(5, false).Pos, 0);
    EXPECT_EQ(bag.GetItemAndPosByEquipID(5, true).Pos, 1);
}

TEST(HelperBag, HoldsEachCompanionOnce) {
    UserHelperBag bag;
    for (const int id : {1, 2}) bag.AddItemToBag(Make(&HelperItem::HelperID, id));
    bag.RemoveByPos(0);
    // A slot is free, so the refusal comes from id 2 being held already; id 3 then takes that
    // slot.
    EXPECT_FALSE(bag.AddItemToBag(Make(&HelperItem::HelperID, 2)));
    EXPECT_TRUE(bag.AddItemToBag(Make(&HelperItem::HelperID, 3)));
    EXPECT_EQ(bag.GetItemAndPosByID(3).Pos, 0);
}

TEST(PetBag, TheCapacityOnlyStopsDropsAndFightersLieOutsideTheSlots) {
    UserPetBag bag;
    bag.NormalCount = 1;
    bag.CurPet2 = Make(&PetItem::PetID, 9);
    // Both adds succeed although NormalCount is 1.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(bag.AddItemToBag(Make(&PetItem::PetID, 1)));
    bag.ConvertDataToT();
    EXPECT_FALSE(bag.CanDropNewPet());

    EXPECT_FALSE(bag.GetByPos(-1001));
    // Position -1002 reaches CurPet2, which IsHasPet counts but GetItemByPetID does not find.
    EXPECT_EQ(bag.GetByPos(-1002), bag.CurPet2);
    EXPECT_TRUE(bag.IsHasPet(9));
    EXPECT_FALSE(bag.GetItemByPetID(9));
}

TEST(StarSoulBag, OffersTheUnlockedCheapestFirstAndNeverHoldsOneTwice) {
    UserStarSoulBag bag;
    for (const StarSoulItem& soul : {StarSoulItem{1, 2, 3}, {1, 4, 2}, {1, 2, 1, 0, 0, 1}, {1, 3, 2}})
        bag.AddItemToBag(std::make_shared<StarSoulItem>(soul));
    std::vector<int> places;
    for (const StarSoulBagData& entry : bag.GetAllUnLockItem()) places.push_back(entry.BagPos);
    // Slot 2, the one with a sixth value of 1, is left out. The third values then give 2, 2, 3,
    // with {1, 3, 2} ahead of {1, 4, 2}.
    EXPECT_THAT(places, ElementsAre(3, 1, 0));

    bag.RemoveByPos(1);
    EXPECT_FALSE(bag.AddItemToBag(bag.GetByPos(2)));
    EXPECT_EQ(bag.GetBagCount().Current, 3);
}

}  // namespace
}  // namespace QZ::Game
