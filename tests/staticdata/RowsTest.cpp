/*
 * Checks how table cells written as delimited text become static rows, and what happens to entries
 * that are short, unreadable or out of range: some are dropped, some mended, and some kept as
 * empty places. The Rows fixture loads fresh tables, and its Make pushes one row and reads it back
 * through the row type's own cache. Further tests cover lists derived from several rows, which
 * must follow later pushes or wait for table loads. The GameConstants tests need no tables and
 * check number shortening and lookups at their bounds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "staticdata/adventure/EventDropCenter.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/attributes/AttrGrowthStaticInfo.h"
#include "staticdata/attributes/AttrTransStaticInfo.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "staticdata/companions/RuneStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "staticdata/guide/NoviceGuideStaticInfo.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "staticdata/shop/ShopItemStaticInfo.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/codecs/BlobRecords.h"
#include "tables/store/TabLan.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

class Rows : public testing::Test {
protected:
    void SetUp() override { mTables.Load(); }

    // Uses one fixed name per table, so a second call for the same Row replaces the row of the
    // first.
    template <class Row>
    const Row& Make(TestTables::Cells cells) {
        return Row::Get(mTables.Push(Row::kTable, "行", cells));
    }

    TestTables mTables;
};

TEST_F(Rows, ItemsKeepTheirWellFormedEntries) {
    // The attribute with the unreadable amount is dropped. The script entry without its third
    // field stays as a blank with ID 0, so the entries after it keep their index.
    const auto& item = Make<ItemStaticInfo>({{TABItem::InsetAttr, "1,8,x|2,9,5"}, {TABItem::Script, "3:她|3:她:40"}});
    EXPECT_THAT(item.InsetAttr->AttrList, ElementsAre(AttrData{DefPercent::百分比, 9, 5}));
    ASSERT_EQ(item.ScriptDBList.size(), 2u);
    EXPECT_EQ(item.ScriptDBList[0].ID, 0);
    EXPECT_EQ(item.ScriptDBList[1].NeedCount, 40);

    // Entries with the same kind and item are merged, 2 + 3 = 5, while the same item under kind 2
    // stays separate. An empty item, an unreadable kind or a missing count drops the entry.
    EXPECT_THAT(ItemGroupVO::AnalyzeItemStr("1,草,2|2,草,1|1,,4|x,草,4|1,草|1,草,3"),
                ElementsAre(FieldsAre(_, 1, ToInt("草"), 5), FieldsAre(_, 2, ToInt("草"), 1)));
}

TEST_F(Rows, CompanionsAndRunesMendWhatIsMalformed) {
    // Only one of the two affixes remains, with 1 as its data. The short customized entry is kept
    // at index 0 with level 0, and the long one takes 6 of its 7 affixes.
    const auto& helper = Make<HelperStaticInfo>(
        {{TABHelper::Affix, "锋|利,x"}, {TABHelper::Customized, "2:5:9:0|2:5:9:0:0:a,1:b,1:c,1:d,1:e,1:f,1:g,1"}});
    ASSERT_EQ(helper.DefAffixList.size(), 1u);
    EXPECT_EQ(helper.DefAffixList[0].AffixData, 1);
    EXPECT_EQ(helper.CustomizedAffixList.at(0).Level, 0);
    EXPECT_EQ(helper.CustomizedAffixList.at(1).AffixList.size(), 6u);

    const auto& rune =
        Make<RuneStaticInfo>({{TABRune::Attr, "8,5,3|8,1|9,-2,10"}, {TABRune::ResetCost, "TRUE,x,砂,-1"}});
    // A maximum below the minimum is raised to it, so 5 to 3 becomes 5 to 5, and a negative
    // minimum becomes 0. The entry with two fields is dropped.
    ASSERT_THAT(rune.AttrList, ElementsAre(FieldsAre(8, 5, 5), FieldsAre(9, 0, 10)));
    // The value lies between the bounds and is cut, not rounded: 0.55 of the way from 0 to 10 is
    // 5.5, which gives 5.
    EXPECT_EQ(rune.AttrList[1].AttrValue(0.55f), 5);
    EXPECT_TRUE(rune.ResetIsItemCostRequired);
    EXPECT_EQ(rune.ResetCurrencyCount, 0);
}

TEST_F(Rows, GrowthIsSummedAndEachTransferReadsTheOneBefore) {
    // Packed into the binary form first, so the row is read from records instead of text.
    const TabCell records = BlobListCodec<AttrGrowthVO>("growth", "").Pack("1,1,3,5|9,2,3,2", {});
    ActorAttr attr;
    // The transfers write to the attributes, so they work on a copy and leave the cached row as it
    // was.
    attr.CloneFrom(Make<AttrGrowthStaticInfo>({{TABAttrGrowth::Growth, records}}).Attr);
    Make<AttrTransStaticInfo>({{TABAttrTrans::Trans, "3,2,8,1.5|3,0,8,9|8,1,9,2"}}).TransActorAttr(attr);
    // The two records for attribute 3 add up to 5 + 2 = 7, which the transfers read without using
    // it up. The first makes 5 of attribute 8, the one with a divisor of 0 adds nothing, and the
    // last sees that new 5 and doubles it to 10.
    EXPECT_THAT((std::array{attr[3], attr[8], attr[9]}), ElementsAre(7, 5, 10));
}

TEST_F(Rows, AConstellationBonusListsItsAttributes) {
    const auto& bonus = Make<ConstellationAttrStaticInfo>({{TABConstellationAttr::Attrs, "1:8:3,2:6:5||"}});
    // The first number of an attribute decides its look: 1 shows a plain amount, 2 a percentage.
    EXPECT_EQ(bonus.ConstelltionAttrs->GetAttrShow("/"), "物攻+3/生命+5%");
    EXPECT_EQ(bonus.ConstelltionAttrs->GetAttrValueShow(), "3\r\n5%");
    // With one separator too few the bonus is not built at all, and the pointer stays null.
    EXPECT_FALSE(Make<ConstellationAttrStaticInfo>({{TABConstellationAttr::Attrs, "1:8:3|"}}).ConstelltionAttrs);
}

TEST_F(Rows, PassiveSkillsFollowTheClassTheLevelAndPushes) {
    // Returns the row's id, which depends on the name alone; pushing a name again changes the row
    // but keeps the id.
    const auto push = [&](std::string_view name, int target, int level) {
        return mTables.Push(TableDef::SKILL, name,
                            {{TABSkill::Target, target}, {TABSkill::Work, 2}, {TABSkill::Level, level}});
    };
    // Two rows that must not be listed: the first differs by its target, the second has the
    // passive target but a monster skill's name.
    push("角色技能_火球", 101, 1);
    push("怪物技能_厚皮", 400, 1);
    const int passive = push("角色技能_冥想", 400, 10);
    // Level 10 is out of reach at level 9, and class 1 does not get the skill even at level 10.
    EXPECT_THAT(SkillInfoStaticInfo::GetBeSkillList(2, 9), ElementsAre());
    EXPECT_THAT(SkillInfoStaticInfo::GetBeSkillList(1, 10), ElementsAre());
    // The list has been asked for before this push, so the skill appearing now shows that the push
    // reaches lists already built. A level equal to the player's is enough.
    push("角色技能_冥想", 400, 9);
    EXPECT_THAT(SkillInfoStaticInfo::GetBeSkillList(2, 9), ElementsAre(passive));

    // A skill without a row is skipped, and only the part before the first colon names the skill.
    const int helper = mTables.Push(TableDef::HELPER, "她", {{TABHelper::Skill, "无此技能|怪物技能_厚皮:图集:图"}});
    EXPECT_THAT(TabHelperSkillAnalyze::GetSkillSysList(helper), ElementsAre("怪物技能_厚皮"));
}

TEST_F(Rows, AShopGroupIsSortedAndFollowsPushes) {
    const auto push = [&](std::string_view name, int sort) {
        return mTables.Push(
            TableDef::SHOPITEM, name,
            {{TABShopItem::Group, "杂货"}, {TABShopItem::GroupSort, sort}, {TABShopItem::Currency, "1"}});
    };
    const int potion = push("药", 2);
    const int bread = push("饼", 1);
    EXPECT_THAT(ShopItemCacheCenter::Ins().GetGroupList("杂货"),
                ElementsAre(FieldsAre(1, bread), FieldsAre(2, potion)));
    // The new sort value moves the bread behind the potion; its old place must vanish, or it would
    // be listed twice.
    push("饼", 3);
    EXPECT_THAT(ShopItemCacheCenter::Ins().GetGroupList("杂货"),
                ElementsAre(FieldsAre(2, potion), FieldsAre(3, bread)));

    // A price without its amount.
    EXPECT_EQ(ShopItemStaticInfo::Get(bread).CurrencyKind, ShopCurrency::钻石);
    EXPECT_EQ(ShopItemStaticInfo::Get(bread).Currency, 1);
}

TEST_F(Rows, EventPoolsAreBuiltOnceBothTablesHaveLoaded) {
    const int chapter = mTables.Push(
        TableDef::CHAPTER, "林", {{TABChapter::Weight, 2000}, {TABChapter::EventPool, "狼:1|熊:50000:|鹿:0|狼:25000"}});
    EventDropCenter& center = EventDropCenter::Ins();
    center.OnInit();
    Tables().NotifyTabLoadOK(TableDef::CHAPTER);
    // One table is not enough. Building now could use events that have not been loaded yet, so the
    // chapter stays unknown.
    EXPECT_EQ(center.GetChapter(chapter), nullptr);

    Tables().NotifyTabLoadOK(TableDef::GAMEEVENT);
    ASSERT_NE(center.GetChapter(chapter), nullptr);
    // An event's weight is its share of the chapter's, out of 100000: 2000 * 25000 / 100000 = 500
    // and 2000 * 50000 / 100000 = 1000. The wolf is listed once despite its two entries, the
    // deer's 0 leaves it out, and a trailing colon does no harm.
    EXPECT_THAT(center.GetChapter(chapter)->AllEvent(),
                ElementsAre(EPEvent{ToInt("狼"), 500}, EPEvent{ToInt("熊"), 1000}));
}

TEST_F(Rows, EventsAndGuideStepsTakeTheirDefaults) {
    const auto& event =
        Make<GameEventStaticInfo>({{TABGameEvent::ResetCost, "3|1001|"}, {TABGameEvent::ShowCondition, "1:20|"}});
    EXPECT_EQ(event.MaxResetTime, 0);
    EXPECT_EQ(event.ResetCostKind, GameEventResetCostKind::Item);
    EXPECT_EQ(event.ShowConditionList.at(0).GetInt(), 20);
    // The empty part after the separator still takes a place in the list, as a condition of kind
    // Null.
    EXPECT_EQ(event.ShowConditionList.at(1).Kind, GameEventShowCondition::Null);

    const auto& step = Make<NoviceGuideStaticInfo>(
        {{TABNoviceGuide::Trigger, "1|x:开场"}, {TABNoviceGuide::OverKind, "3"}, {TABNoviceGuide::Position, "0.5|"}});
    // The trigger without a parameter is dropped, while the one with an unreadable kind falls back
    // to 完成引导.
    EXPECT_THAT(step.Trigger, ElementsAre(FieldsAre(NoviceGuideTrigger::完成引导, "开场")));
    EXPECT_EQ(step.Over.OverKind, NoviceGuideOverKind::点击屏幕任意位置);
    // A missing coordinate reads as 0.
    EXPECT_EQ(step.Position, platform::Vec2(0.5f, 0));
}

TEST(GameConstants, CountsAreShortenedWithoutRounding) {
    // The brief form starts shortening at 10'000, the briefer one earlier, and it drops the
    // decimal only from exact multiples: 10'000 gives 10K, but 1050 gives 1.0K. Both change to M
    // at 10'000'000, so 9'999'999 is still 9999.9K.
    const std::tuple<std::int64_t, const char*, const char*> cases[] = {
        {999, "999", "999"},          {1050, "1050", "1.0K"},
        {10'000, "10.0K", "10K"},     {9'999'999, "9999.9K", "9999.9K"},
        {10'000'000, "10.0M", "10M"}, {10'500'000'000, "10.5G", "10.5G"}};
    for (const auto& [count, brief, briefer] : cases) {
        EXPECT_EQ(DEFCurrency::MakeShortCountStr(count), brief);
        EXPECT_EQ(DEFCurrency::MakeMoreShortCountStr(count), briefer);
    }
}

// Chinese counts power in ten-thousands ("w"); English never shows that unit, but thousands and millions.
TEST(GameConstants, PowerIsShortenedInTheUnitsOfThePlayersLanguage) {
    // Digits are cut here too: 2'450'000 is 2.4M, and 999'999 stays 999.9k instead of reaching 1M.
    // Below ten thousand both languages use k.
    const std::tuple<int, const char*, const char*> cases[] = {
        {999, "999", "999"},         {1299, "1.2k", "1.2k"},       {30'000, "3w", "30k"},
        {61'234, "6.1w", "61.2k"},   {999'999, "99.9w", "999.9k"}, {1'000'000, "100w", "1M"},
        {2'450'000, "245w", "2.4M"}, {12'000'000, "1200w", "12M"}};
    for (const auto& [count, chinese, english] : cases) {
        TabLan::InTenThousands = [] { return true; };
        EXPECT_EQ(DEFCurrency::MakePowerShortCountStr(count), chinese);
        TabLan::InTenThousands = [] { return false; };
        EXPECT_EQ(DEFCurrency::MakePowerShortCountStr(count), english);
    }
    // The hook is global and would carry over into later tests. Without one, the ten-thousands
    // form applies.
    TabLan::InTenThousands = nullptr;
    EXPECT_EQ(DEFCurrency::MakePowerShortCountStr(30'000), "3w");
}

TEST(GameConstants, BoundsAndUnlistedValues) {
    // A rank group starts exactly at its bound, and a negative value falls into the first one.
    EXPECT_EQ(DEFLadder::CalcLadderRankGroup(-1), 1);
    EXPECT_EQ(DEFLadder::CalcLadderRankGroup(2'399'999), 2);
    EXPECT_EQ(DEFLadder::CalcLadderRankGroup(2'400'000), 3);
    // Values outside the lists give an empty result instead of failing: a colour with alpha 0, or
    // an empty name.
    EXPECT_EQ(DEFQuality::GetQualityColor(7).A, 0);
    EXPECT_EQ(DEFHelperParts::GetPartName(16), "厨师");
    EXPECT_EQ(DEFHelperParts::GetPartName(17), "");
    EXPECT_EQ(EquipPartsDef::GetPartIcon(15), "roleinfoviewui:part_stone");
}

}  // namespace
}  // namespace QZ::Game
