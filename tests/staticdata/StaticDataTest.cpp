/*
 * Checks the life of cached static rows and the calculations built on buffs and suits. Rows are
 * pushed into fresh tables and fetched through their caches; the first tests settle when a push, a
 * table load or a new table manager replaces a cached row, and that references handed out earlier
 * stay readable, also across threads. The later tests rely on this while they trace buff
 * enhancement by level and stack, cover groups, suit tiers and translated texts.
 */
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "staticdata/buffs/BuffStaticInfo.h"
#include "staticdata/buffs/UStaticBuff.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tables/store/TabLan.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class StaticData : public testing::Test {
protected:
    void SetUp() override { mTables.Load(); }

    TestTables mTables;
};

TEST_F(StaticData, APushedRowReplacesTheCachedOneWhichItsHoldersKeep) {
    // Id 0 has no row, and the lookup answers with a null row instead of failing.
    EXPECT_TRUE(BuffStaticInfo::Get(0).IsNull());
    const int id = mTables.Push(TableDef::BUFF, "怒火", {{TABBuff::MaxCount, 3}});
    const BuffStaticInfo& before = BuffStaticInfo::Get(id);
    EXPECT_EQ(&before, &BuffStaticInfo::Get("怒火"));

    mTables.Push(TableDef::BUFF, "怒火", {{TABBuff::MaxCount, 5}});
    EXPECT_EQ(BuffStaticInfo::Get(id).MaxCount, 5);
    // The old row must outlive its replacement, since callers keep plain references to it.
    EXPECT_EQ(before.MaxCount, 3);
}

TEST_F(StaticData, ALoadRefreshesOnlyTheCachesThatListenAndANewManagerAllOfThem) {
    const auto& buff = BuffStaticInfo::Get(mTables.Push(TableDef::BUFF, "怒火", {}));
    const auto& suit = SuitStaticInfo::Get(mTables.Push(TableDef::SUIT, "林", {}));
    Tables().NotifyTabLoadOK(TableDef::BUFF);
    Tables().NotifyTabLoadOK(TableDef::SUIT);
    // A new address means the row was read again. The suit keeps its address, because its cache
    // does not react to the load of its table.
    EXPECT_NE(&BuffStaticInfo::Get("怒火"), &buff);
    EXPECT_EQ(&SuitStaticInfo::Get("林"), &suit);

    TestTables others;
    others.Load();
    // In the new tables the row does not exist, so the text key is empty; the numeric key is still
    // set, as it follows from the name alone.
    EXPECT_EQ(SuitStaticInfo::Get("林").SKey, "");
    EXPECT_EQ(SuitStaticInfo::Get("林").IKey, suit.IKey);
}

TEST_F(StaticData, WorkersReadRowsWhileTheyArePushed) {
    constexpr int kLast = 200;
    // jthread joins when the vector is destroyed, after the pushes below. The last push must
    // therefore become visible to the readers, or the test would never end.
    std::vector<std::jthread> readers;
    for (int reader = 0; reader < 4; ++reader) {
        // Each ends only if no old row is left in the cache.
        readers.emplace_back([] {
            while (BuffStaticInfo::Get("怒火").MaxCount != kLast) EXPECT_TRUE(BuffStaticInfo::Get(0).IsNull());
        });
    }
    for (int count = 1; count <= kLast; ++count) mTables.Push(TableDef::BUFF, "怒火", {{TABBuff::MaxCount, count}});
}

TEST_F(StaticData, AnEnhancementWithoutALimitTakesThatOfTheOneBefore) {
    const auto& buff =
        BuffStaticInfo::Get(mTables.Push(TableDef::BUFF, "疾风",
                                         {{TABBuff::Attr, "2,13,5|1,101,10|1,x,9"},
                                          {TABBuff::LevelEnhance, "1:1:1:0.125:2|2:1:1:9|1:1:0:9|1:1:1:0.125"}}));
    // The first entry stops at level 2 and gives 2 * 0.125 = 0.25. The last one has no limit,
    // takes over the 2 and gives another 0.25; unlimited, it would give 5 * 0.125. The entry of
    // kind 2 does not count here, and the one with a step of 0 is ignored.
    EXPECT_EQ(buff.GetAddEnhanceRate(5, BUFFLevelEnhance::属性增强), 0.5f);

    BuffFinalData sum;
    buff.AddCalc(sum, 5, false, 2);
    // A percentage gets the rate added, not multiplied: (5 + 50) * 2 stacks = 110 points. The
    // plain amount is multiplied: 10 * 1.5 * 2 = 30.
    EXPECT_EQ(sum.Fixed(ALLAttrDef::攻速), 110);  // a percentage kind gains points
    EXPECT_EQ(sum.Fixed(ALLAttrDef::吸血), 30);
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
    // The fraction is cut only after stacking: 101 * 1.5 * 3 = 454.5 gives 454, where cutting each
    // stack first would give 453. The share is (0.1 + 0.5) * 3 = 1.8.
    EXPECT_EQ(sum.Fixed(kAmount), 454);
    EXPECT_FLOAT_EQ(sum.Percent(kShare), 1.8f);
    EXPECT_EQ(sum.State(), 4);

    // Passing true takes the buff out again, its state included; the stack count of 0 does not
    // stop the full amount from being removed.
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
    // The weaker buff stays in the group, merely out of use, so that it can take over once the
    // stronger one is removed.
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
    // The helmet and the armour name the suit in their own rows; the staff names none and must not
    // be counted.
    for (const char* piece : {"盔", "甲"})
        wearer.Worn.push_back({mTables.Push(TableDef::EQUIP, piece, {{TABEquip::Suit, "林"}}), ""});
    wearer.Worn.push_back({mTables.Push(TableDef::EQUIP, "杖", {}), ""});

    const auto& suit = SuitStaticInfo::Get(
        mTables.Push(TableDef::SUIT, "林", {{TABSuit::Parts, "盔|甲|靴"}, {TABSuit::Attr2, "2:6:5||"}}));
    // Two of the three parts are worn, so the helmet and the armour show in green and the boots in
    // grey. Only the tier for two pieces has a bonus.
    EXPECT_EQ(suit.GetActiveSuitCount(wearer), 2);
    EXPECT_NE(suit.GetPartAttr(2), nullptr);
    EXPECT_EQ(suit.GetPartAttr(3), nullptr);
    EXPECT_THAT(
        suit.GetEquipPartNameList(wearer),
        ElementsAre(StartsWith("<color=#24d41e>"), StartsWith("<color=#24d41e>"), StartsWith("<color=#7C7C7C>")));

    mTables.Push(TableDef::BUFF, "荆棘", {{TABBuff::Des, "反弹"}});
    const auto& grove = SuitStaticInfo::Get(
        mTables.Push(TableDef::SUIT, "森", {{TABSuit::Attr3, "1:8:7|荆棘|"}, {TABSuit::Attr4, "||只有说明"}}));
    // The suit named on a worn piece is set directly here. Two pieces name 森, one short of its
    // tier of three, so the tier shows in grey; passing a count of 5 turns it green.
    wearer.Worn[0].Suit = wearer.Worn[2].Suit = "森";
    // The fourth tier has a description but neither attribute nor buff, so it does not raise the
    // maximum.
    EXPECT_EQ(grove.GetMaxSuitCount(), 3);
    EXPECT_THAT(grove.GetAllPartAttrList(wearer, 0, false), ElementsAre("<color=#7C7C7C>3件：物攻+7 反弹</color>"));
    EXPECT_THAT(grove.GetAllPartAttrList(wearer, 5, false), ElementsAre("<color=#24d41e>3件：物攻+7 反弹</color>"));

    const auto dynamic = SuitStaticInfo::Get("星", {{1, {9, "1:8:1||"}}, {2, {9, "1:8:2||"}}, {3, {0, "1:8:3||"}}});
    // The entry whose first number is 0 is not counted, which leaves two of the three.
    EXPECT_EQ(dynamic.TolCount, 2);
    EXPECT_THAT(dynamic.GetAllPartAttrList(wearer, 0, true), ElementsAre("<color=#fcfc6c>物攻+1</color>"));
}

TEST_F(StaticData, ACachedRowShowsItsTextsInTheLanguageOfTheMoment) {
    const auto& suit = SuitStaticInfo::Get(mTables.Push(TableDef::SUIT, "林", {{TABSuit::Attr2, "2:6:5||林说明"}}));
    // A description, when there is one, is shown in place of the attributes.
    EXPECT_EQ(suit.GetPartAttr(2)->GetAttrShow(), "2件：林说明");

    TabLan::TranslateDes = [](std::string_view) { return "Of the wood"; };
    // The same cached row gives the new text, so the translation must be looked up at each display
    // and not stored with the row.
    EXPECT_EQ(suit.GetPartAttr(2)->GetAttrShow(), "2件：Of the wood");
    // The hook is global, so it is cleared for the tests that follow.
    TabLan::TranslateDes = nullptr;
}

}  // namespace
}  // namespace QZ::Game
