#include <gtest/gtest.h>

#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/buffs/UStaticBuff.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

class StaticData : public testing::Test {
protected:
    void SetUp() override { mTables.Load(); }

    TestTables mTables;
};

TEST_F(StaticData, APushedRowReplacesTheCachedOneWhichItsHoldersKeep) {
    EXPECT_TRUE(BuffStaticInfo::Get(0).IsNull());
    const int id = mTables.Push(TableDef::BUFF, "怒火", {{TABBuff::MaxCount, 3}});
    const BuffStaticInfo& before = BuffStaticInfo::Get(id);
    EXPECT_EQ(&before, &BuffStaticInfo::Get("怒火"));

    mTables.Push(TableDef::BUFF, "怒火", {{TABBuff::MaxCount, 5}});
    EXPECT_EQ(BuffStaticInfo::Get(id).MaxCount, 5);
    EXPECT_EQ(before.MaxCount, 3);
}

TEST_F(StaticData, ABuffAddsItsStacksEnhancedByItsLevel) {
    constexpr int kAmount = 6;
    constexpr int kShare = 8;
    const auto& buff = BuffStaticInfo::Get(mTables.Push(
        TableDef::BUFF, "怒火",
        {{TABBuff::Attr, "1,6,101|2,8,10"}, {TABBuff::State, 4}, {TABBuff::LevelEnhance, "1:1:2:0.25:8"}}));

    // A quarter for every two levels, up to level 8.
    EXPECT_EQ(buff.GetAddEnhanceRate(5, BUFFLevelEnhance::属性增强), 0.5f);
    EXPECT_EQ(buff.GetAddEnhanceRate(99, BUFFLevelEnhance::属性增强), 1.0f);

    BuffFinalData sum;
    buff.AddCalc(sum, 5, false, 3);
    EXPECT_EQ(sum.Fixed(kAmount), 454);
    EXPECT_FLOAT_EQ(sum.Percent(kShare), 1.8f);
    EXPECT_EQ(sum.State(), 4);

    buff.AddCalc(sum, 5, true, 0);
    EXPECT_EQ(sum.Fixed(kAmount), 0);
    EXPECT_EQ(sum.State(), 0);
}

TEST_F(StaticData, OnlyTheHighestBuffOfACoverGroupCountsUntilItIsRemoved) {
    const auto make = [&](std::string_view name, int level) {
        const int id = mTables.Push(TableDef::BUFF, name, {{TABBuff::CoverGroup, 7}, {TABBuff::CoverLv, level}});
        return std::make_shared<UStaticBuffVO>(nullptr, id);
    };
    UStaticBuffGroup group(7, nullptr);
    const auto weak = group.AddBuff(make("小盾", 1));
    const auto strong = group.AddBuff(make("大盾", 2));
    EXPECT_FALSE(weak->IsInUse());
    EXPECT_EQ(group.CurBuff(), strong);

    group.RemoveBuff(*strong);
    EXPECT_TRUE(weak->IsInUse());
    EXPECT_EQ(group.CurBuff(), weak);
}

TEST_F(StaticData, ASuitCountsItsWornParts) {
    struct Wearer : SuitWearer {
        std::vector<WornEquip> WornEquips() const override { return Worn; }
        std::vector<int> WornHelperIDs() const override { return {}; }
        bool IsHasEquip(int) const override { return false; }
        bool IsHelperInBag(int) const override { return false; }
        std::vector<WornEquip> Worn;
    } wearer;
    for (const char* piece : {"盔", "甲"})
        wearer.Worn.push_back({mTables.Push(TableDef::EQUIP, piece, {{TABEquip::Suit, "林"}}), ""});
    wearer.Worn.push_back({mTables.Push(TableDef::EQUIP, "杖", {}), ""});

    const auto& suit = SuitStaticInfo::Get(
        mTables.Push(TableDef::SUIT, "林", {{TABSuit::Parts, "盔|甲|靴"}, {TABSuit::Attr2, "2:6:5||"}}));
    EXPECT_EQ(suit.GetActiveSuitCount(wearer), 2);
    EXPECT_NE(suit.GetPartAttr(2), nullptr);
    EXPECT_EQ(suit.GetPartAttr(3), nullptr);
}

}  // namespace
}  // namespace QZ::Game
