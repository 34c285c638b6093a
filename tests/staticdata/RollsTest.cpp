#include <deque>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/util/QZRandom.h"
#include "staticdata/drops/DropCenter.h"
#include "staticdata/drops/DropGroupCache.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "staticdata/monsters/NPCGroupCache.h"
#include "staticdata/monsters/NPCMakerStaticInfo.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using testing::ElementsAre;

class Rolls : public testing::Test {
protected:
    void SetUp() override { mTables.Load(); }
    void TearDown() override { EXPECT_TRUE(mDraws.empty()) << "fewer draws than expected"; }

    double NextDraw() {
        const double draw = mDraws.at(0);
        mDraws.pop_front();
        return draw;
    }

    TestTables mTables;
    std::deque<double> mDraws;
    QZBase::RandomStream mLuck{std::function<double()>([this] { return NextDraw(); })};
    QZBase::QZRandom::Redirect mRedirect{mLuck};
};

TEST_F(Rolls, TreasureFindingRaisesAChanceInSinglePrecision) {
    EXPECT_EQ(DropStaticInfo::CalcRealProrate(50000, 2.5f), 85365);
    EXPECT_EQ(DropStaticInfo::CalcRealProrate(50000, 0), 50000);
    EXPECT_EQ(DropStaticInfo::CalcRealProrate(100000, 9), 100000);
    EXPECT_EQ(DropStaticInfo::GetMFValueRate(1000), DropStaticInfo::GetMFValueRate(16));
}

TEST_F(Rolls, ADropDrawsChanceThenMemberThenCountAndStopsAtItsLimit) {
    DropGroupCache::Get("矿")->Add(DropKind::Item, 1, 30, 1, 1);
    DropGroupCache::Get("矿")->Add(DropKind::Item, 2, 70, 2, 6);
    DropStaticInfo drop(0);
    drop.MaxCount = 2;
    drop.List = {{DropKind::Item, "草", 7, 1, 2, 50000},
                 {DropKind::DropGroup, "矿", 8, 1, 1, 50000},
                 {DropKind::Equip, "剑", 9, 1, 11, 100000},
                 {DropKind::Equip, "盾", 10, 1, 2, 100000}};

    // The same luck misses the herb and, thanks to treasure finding, hits the group.
    mDraws = {0.8, 0.8, 0.5, 0.99, 0.0, 0.5};
    EXPECT_THAT(drop.GetDrop({.ComMFValue = 250}),
                ElementsAre(DropResult{DropKind::Item, 2, 5}, DropResult{DropKind::Equip, 9, 6}));
}

TEST_F(Rolls, MakersShareTheRoomOfOneFight) {
    NPCGroupCache::Get("狼群")->Add("灰狼", 1);
    NPCGroupCache::Get("狼群")->Add("白狼", 1);
    const auto& maker = NPCMakerStaticInfo::Get(mTables.Push(
        TableDef::NPCMaker, "林间",
        {{TABNPCMaker::MaxCount, 4}, {TABNPCMaker::NPCList, "1,熊,100000,2|1,鹿,10000|2,狼群,100000,9|1,狐,100000"}}));

    mDraws = {0.5, 0.9, 0.1};
    using Made = NPCMakerStaticInfo::Result;
    EXPECT_THAT(maker.MakeNPCList(), ElementsAre(Made{ToInt("熊"), 2}, Made{ToInt("灰狼"), 1}, Made{ToInt("白狼"), 1}));
}

TEST_F(Rolls, SixWorkersFillTheGroupsWhileTheyAreRead) {
    constexpr int kRows = 40;
    const std::pair<std::string_view, TabColumn> tables[] = {
        {TableDef::ITEM, TABItem::DropGroup},         {TableDef::EQUIP, TABEquip::DropGroup},
        {TableDef::HELPER, TABHelper::DropGroup},     {TableDef::FIGHTPET, TABFightPet::DropGroup},
        {TableDef::StarSoul, TABStarSoul::DropGroup}, {TableDef::NPC, TABNPC::NPCGroup}};
    for (const auto& [table, column] : tables) {
        for (int row = 0; row < kRows; ++row) mTables.Push(table, "行" + std::to_string(row), {{column, "全部:3|坏"}});
    }

    DropCenter center;
    for (const auto& [table, column] : tables) Tables().NotifyTabLoadOK(table);
    EXPECT_EQ(DropGroupCache::Get("全部")->TotalWeight() % 3, 0);
    center.WaitUntilFilled();
    EXPECT_EQ(DropGroupCache::Get("全部")->TotalWeight(), 5 * kRows * 3);
    EXPECT_EQ(NPCGroupCache::Get("全部")->TotalWeight(), kRows * 3);
    EXPECT_EQ(DropGroupCache::Get("坏")->TotalWeight(), 0);
}

}  // namespace
}  // namespace QZ::Game
