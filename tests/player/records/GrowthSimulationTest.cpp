// How far one key carries a companion and a pet with what the bag holds.
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "player/records/PetGrowth.h"
#include "staticdata/companions/HelperGrowthCosts.h"
#include "tables/store/TableDef.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;

class GrowthSimulation : public testing::Test {
protected:
    void SetUp() override { mTables.Load(); }

    void Group(const std::string& name, const std::string& items) {
        mTables.Push(TableDef::ITEMGROUP, name, {{TABItemGroup::Items, items}});
    }

    int Held(int itemId) const { return mHeld.contains(itemId) ? mHeld.at(itemId) : 0; }

    TestTables mTables;
    std::map<int, int> mHeld;
};

// Every step draws on one running balance; an entry that is no item is reported with its level, and is looked up among
// the held items like any other.
TEST_F(GrowthSimulation, OneKeyClimbsWhileTheBagPaysAndReportsWhatIsNoItem) {
    for (const std::string prefix : {"援助升级消耗_", "战宠升级消耗_"}) {
        SCOPED_TRACE(prefix);
        Group(prefix + "1", "1,奶昔,2");
        Group(prefix + "2", "1,奶昔,3|2,特殊物品_金币,5");
        Group(prefix + "3", "1,奶昔,4");
        Group(prefix + "99", "1,奶昔,100");
        mHeld[QZBase::StringEx::ToInt("奶昔")] = 9;
        mHeld[QZBase::StringEx::ToInt("特殊物品_金币")] = 5;
        std::vector<int> heard;
        const auto hear = [&heard](int level) { heard.push_back(level); };
        const auto held = [this](int itemId) { return Held(itemId); };
        const int most = prefix == "援助升级消耗_" ? HelperGrowthCosts::MaxAffordableLevel(1, held, hear)
                                                   : PetGrowth::MaxLevel(1, held, hear);
        // 2 + 3 + 4 pays levels 1 to 3; the fallback row for 4 is beyond the bag.
        EXPECT_EQ(most, 4);
        EXPECT_THAT(heard, ElementsAre(2));
        mHeld[QZBase::StringEx::ToInt("奶昔")] = 1;
        EXPECT_EQ(
            prefix == "援助升级消耗_" ? HelperGrowthCosts::MaxAffordableLevel(1, held) : PetGrowth::MaxLevel(1, held),
            1)
            << "short of the first step";
    }
}

}  // namespace
}  // namespace QZ::Game
