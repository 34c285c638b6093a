/*
 * Checks the small values that tables and messages are parsed into: attribute kinds and their
 * sums, resource names and drops. Kind numbers link the attribute tests, since the kind decides
 * whether a number is shown as a percentage, whether it has a slot and how a list entry is
 * counted. The rest covers the byte and text forms, including short or malformed input.
 */
#include <gtest/gtest.h>

#include "tables/store/TabLan.h"
#include "tables/values/ActorAttr.h"
#include "tables/values/DropResult.h"
#include "tables/values/ResourceVO.h"
#include "tables/values/TabSuitPartValue.h"

namespace QZ::Game {
namespace {

using platform::Bytes;

TEST(ALLAttrDef, ShowsTranslatedNamesWithSignAndUnit) {
    // The brackets mark the text that went through translation. The hook is global, so the test
    // clears it at the end.
    TabLan::Translate = [](std::string_view text) { return "<" + std::string(text) + ">"; };
    // Attack speed is a percentage kind by itself, so it gets the % sign even when given as a
    // fixed value.
    EXPECT_EQ(ALLAttrDef::AttrAndValueShow(DefPercent::固定值, ALLAttrDef::攻速, 5), "<攻速>+5%");
    EXPECT_EQ(ALLAttrDef::AttrAndValueShow(DefPercent::固定值, ALLAttrDef::吸蓝, -3), "<吸魔>-3");
    EXPECT_EQ(ALLAttrDef::AttrAndValueShow(DefPercent::百分比, 16, 0), "<未知属性>+0%");
    // A kind without a name gives empty text, not "<>", so nothing is sent to translation.
    EXPECT_EQ(ALLAttrDef::String(ALLAttrDef::特定寻宝值), "");
    TabLan::Translate = nullptr;
}

TEST(ALLAttrDef, KnowsThePercentageKinds) {
    std::vector<int> kinds;
    for (int kind = -5; kind < 1100; ++kind) {
        if (ALLAttrDef::IsPercent(kind)) kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, (std::vector{13, 18, 19, 20, 31, 32, 33, 34, 41, 42, 43, 44, 105, 106, 107, 108, 110}));
}

TEST(ActorAttr, IgnoresKindsWithoutASlotAndWritesWhenReadOnly) {
    ActorAttr attrs;
    attrs.Set(-1, 5);
    // The slots end at 49, so 50 is ignored on writing and reads as 0.
    attrs.Set(50, 5);
    EXPECT_EQ(attrs, ActorAttr());
    EXPECT_EQ(attrs[50], 0);

    attrs.Set(49, 7);
    attrs.ReadOnly = true;
    attrs.Add(49, 1);
    attrs.Clear();
    // A read-only object accepts the bytes and returns true, yet keeps its values.
    EXPECT_TRUE(attrs.FromBytesArr(Bytes(200, 1)));
    EXPECT_EQ(attrs[49], 7);

    ActorAttr clone;
    clone.CloneFrom(attrs);
    // The clone takes the values but not ReadOnly, so 7 + 1 gives 8.
    clone.Add(49, 1);
    EXPECT_EQ(clone[49], 8);

    ActorAttrFloat percents;
    percents.Set(0, 1);
    EXPECT_EQ(percents[0], 0);
}

TEST(ActorAttr, TravelsAsFiftyIntegers) {
    ActorAttr attrs;
    attrs.Set(1, 258);
    attrs.Set(ALLAttrDef::生命, -9);
    Bytes bytes = attrs.ToBytesArr();
    ASSERT_EQ(bytes.size(), 200u);
    // Each kind takes four bytes, highest first, so kind 1 starts at byte 4 and 258 is 1 * 256 +
    // 2.
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 8), (Bytes{0, 0, 1, 2}));
    EXPECT_EQ(attrs.GetCheckDataString(), "-9_0_0_0_0_0_0_0_0");
    EXPECT_TRUE(attrs.DataToString().starts_with("<color=blue>力量</color>：<color=green>258</color> <color"));

    // Empty input is refused and leaves the values alone.
    EXPECT_FALSE(attrs.FromBytesArr({}));
    EXPECT_EQ(attrs[ALLAttrDef::生命], -9);
    // 26 bytes hold six whole integers and two spare bytes. Kind 1 is among the six; the values
    // beyond them become 0.
    bytes.resize(26);
    EXPECT_TRUE(attrs.FromBytesArr(bytes));
    EXPECT_EQ(attrs[1], 258);
    EXPECT_EQ(attrs[ALLAttrDef::生命], 0);
}

TEST(ActorAttrEx, SumsByKindInTheOrderOfFirstUse) {
    ActorAttrEx bonuses;
    // Kind 0 is ignored. The second 101 adds to the first, giving 10 in the first one's place, and
    // the percentage for 8 is kept apart from its fixed 5.
    for (const int kind : {101, 0, 8, 101}) bonuses.AddFixed(kind, 5);
    bonuses.AddPercent(8, 0.5f);

    std::vector<std::pair<int, int>> seen;
    bonuses.ForAllFixed([&](int kind, int value) { seen.emplace_back(kind, value); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{101, 10}, {8, 5}}));
    EXPECT_EQ(bonuses.Percent(8), 0.5f);
    EXPECT_EQ(bonuses.Percent(101), 0);
}

TEST(DBStringAttrList, CountsAPercentageKindAsFixed) {
    DBStringAttrList list;
    // An entry is mode, kind and value: mode 1 is fixed, 2 a percentage, and 3 is ignored. Kind 8
    // sums to 100 + 1 fixed and 15 / 100 as a percentage, while kind 13 is a percentage kind
    // itself, so its 5 counts as fixed.
    list.Init("1:8:100,2:8:15,2:13:5,3:8:1,1:8:1");
    list.BuildCache();
    EXPECT_EQ(list.FixedValue(8), 101);
    EXPECT_EQ(list.Percent(8), 0.15f);
    EXPECT_EQ(list.FixedValue(13), 5);
    EXPECT_EQ(list.Percent(13), 0);
}

TEST(ResourceVO, NamesItsFile) {
    const auto scene = CombineResVO::Analyze("3:stone|5:rainy");
    EXPECT_EQ(scene.at(0).GetResourcesPath(), "prefibs/sceneobj/gameinfloors/stone");
    EXPECT_EQ(scene.at(1).GetResourcesPath(), "");
    EXPECT_EQ(ReadRecord<AudioResVO>("0:0:horn:9").FileEx(), "wav");
}

TEST(DropResult, MergesAndSubtractsByKindAndKey) {
    using Drops = std::vector<DropResult>;
    const Drops drops = {{DropKind::Item, 7, 2}, {DropKind::Equip, 7, 1}, {DropKind::Item, 7, 3}};
    const Drops taken = {{DropKind::Equip, 7, 1}, {DropKind::Item, 7, 1}, {DropKind::Equip, 7, 1}};
    // Items come to 2 + 3 - 1 = 4 and equipment to 1 - 1 - 1 = -1; the last argument decides
    // whether a negative rest is kept. The shared key 7 does not mix the two kinds.
    EXPECT_EQ(DropResult::SubDropList(drops, taken, false), (Drops{{DropKind::Item, 7, 4}}));
    EXPECT_EQ(DropResult::SubDropList(drops, taken, true), (Drops{{DropKind::Item, 7, 4}, {DropKind::Equip, 7, -1}}));
}

TEST(DropResult, ReadsBackItsBytesAndItsText) {
    const std::vector<DropResult> drops = {{DropKind::ShopTab, 258, -1}, {DropKind::Item, 7, 3}};
    Bytes bytes = DropResult::ListToBytes(drops);
    // A drop takes ten bytes: two for the kind, four for the key 258 and four for the count -1.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), (Bytes{0xFC, 242, 0, 0, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(DropResult::BytesToList(bytes), drops);
    // Without its last byte the second drop is incomplete and is left out, while the first is
    // still read.
    bytes.pop_back();
    EXPECT_EQ(DropResult::BytesToList(bytes), std::vector{drops[0]});

    EXPECT_EQ(DropResult::ListIntIDToStr(drops), "ShopTab,258,-1|Item,7,3");
    // The kind may be given by name or by number. The empty entry and the one whose key is no
    // number are skipped.
    EXPECT_EQ(DropResult::StrToListIntID("ShopTab,258,-1||1,x,1|1,7,3"), drops);
}

}  // namespace
}  // namespace QZ::Game
