#include <gtest/gtest.h>

#include "player/records/UserPowerCalc.h"
#include "player/records/UserStaticBuffManager.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

ActorAttr AttrOf(const std::map<int, int>& values) {
    ActorAttr attr;
    for (const auto& [kind, value] : values) attr.Set(kind, value);
    return attr;
}

const std::map<int, int> kEveryKind = {{6, 12345}, {7, 678},  {8, 901},  {9, 234},  {10, 567}, {11, 89},  {12, 123},
                                       {13, 145},  {14, 456}, {15, 789}, {31, 150}, {32, 160}, {33, 170}, {34, 185}};

TEST(PowerTest, AFightersPowerCapsItsLevelSpeedAndResistance) {
    const struct {
        std::map<int, int> Attr;
        int Level;
        int Power;
    } cases[] = {
        {{}, 50, 0},
        {{{6, 3000}}, 20, 1000},
        {{{6, 3000}}, 120, 2975},
        {{{6, 3000}, {13, 500}}, 20, 1750},
        {{{6, 3000}, {31, 1000}, {32, 1000}, {33, 1000}, {34, 1000}}, 20, 2250},
        {kEveryKind, 37, 29098},
    };
    for (const auto& [attr, level, power] : cases) EXPECT_EQ(UserPowerCalc::CalcUserPower(AttrOf(attr), level), power);
}

TEST(PowerTest, ItemsCountHitTwiceAndDivideWithoutRounding) {
    EXPECT_EQ(UserPowerCalc::CalcHelperActorAttrPower(AttrOf({{10, 60}})), 20 + 30);
    EXPECT_EQ(UserPowerCalc::CalcHelperActorAttrPower(AttrOf(kEveryKind)), 4765);
    EXPECT_EQ(UserPowerCalc::CalcEquipActorAttrPower(AttrOf({{9, 1}}), 100), 60);
}

TEST(StaticBuffTest, OnlyTheHighestOfACoverGroupCountsAndStacksCountOnce) {
    TestTables tables;
    tables.Load();
    const auto buff = [&](std::string_view name, int life, int group, int cover) {
        return tables.Push(TableDef::BUFF, name,
                           {{TABBuff::Attr, fmt::format("1,6,{}", life)},
                            {TABBuff::MaxCount, 3},
                            {TABBuff::CoverGroup, group},
                            {TABBuff::CoverLv, cover}});
    };
    const int low = buff("low", 1, 7, 3);
    const int high = buff("high", 10, 7, 5);
    const int middle = buff("middle", 100, 7, 4);
    const int alone = buff("alone", 1000, 0, 0);
    UserStaticBuffManager buffs;
    const auto life = [&] { return buffs.BuildBuffCache().Fixed(ALLAttrDef::生命); };

    for (const int id : {low, high, middle, alone, alone, 0}) buffs.AddBuff({id, 1});
    EXPECT_EQ(life(), 1010);

    for (const int count : {0, -2, 1}) buffs.RemoveBuff(alone, count);
    EXPECT_EQ(life(), 1010);
    buffs.RemoveBuff("alone", 1);
    EXPECT_EQ(life(), 10);

    buffs.RemoveBuff(high, UserStaticBuffManager::kAllStacks);
    EXPECT_EQ(life(), 100);
    buffs.Clear();
    buffs.AddBuff({low, 1});
    EXPECT_EQ(life(), 1);
}

}  // namespace
}  // namespace QZ::Game
