/*
 * Builds small game tables, puts equipment and helpers made from them into worn sets, teams and
 * supporter lists, and checks the sums, buffs, skills and suit bonuses that result. Attribute sums
 * come from running CalcAttr or ReCalcAAttr after a change. Suit bonuses take another path:
 * members are counted into a cache, and the calculation reads that cache. Table rows have to exist
 * before the items that refer to them are made.
 */
#include "player/records/UserAttrSuitCalc.h"
#include "player/records/UserDynamicSuit.h"
#include "player/records/UserEquipEquipList.h"
#include "player/records/UserHelperEquipList.h"
#include "player/records/UserHelperPetEquipList.h"
#include "tests/player/records/RecordsTest.h"

namespace QZ::Game {
namespace {

class WornSets : public RecordsTest {
protected:
    WornSets() {
        Growth("attack", "1,0,8,10");
        Growth("life", "1,0,6,100");
        Row(TableDef::BUFF, "known");
        Row(TableDef::SKILL, "slash");
        // Tiers add up: two members give +1 to attribute 8 and the buff, three add 15 percent, and
        // four add another 100 and the buff a second time. "unknown" has no BUFF row, so it yields
        // no buff.
        Row(TableDef::SUIT, "ember",
            {{TABSuit::Attr2, "1:8:1|known,unknown|"},
             {TABSuit::Attr3, "2:8:15,2:13:15||"},
             {TABSuit::Attr4, "1:8:100|known|"}});
    }

    auto Piece(std::string_view name, TestTables::Cells cells) {
        return Make(&EquipItem::EquipID, Row(TableDef::EQUIP, name, cells));
    }

    auto Helper(std::string_view name) {
        // The skill "forgotten" has no SKILL row, so a helper contributes one skill, not two.
        const int id =
            Row(TableDef::HELPER, name,
                {{TABHelper::BaseAttr, "attack"}, {TABHelper::Suit, "ember"}, {TABHelper::Skill, "slash:3|forgotten"}});
        return Make(&HelperItem::HelperID, id);
    }

    // As a battle sets a fighter up.
    UserAttrSuitCalc Suits(const UserDynamicSuit* dynamicSuits = nullptr) const {
        // The cache must hold the member counts and the lendable counts before BuildData reads it.
        // It is rebuilt on every call, so a test sees a change to mWorn at once, without running
        // CalcAttr.
        UserAttrSuitCalcCache cache;
        cache.InitCount(&mTeam, &mWorn);
        cache.SetEquipSuitSubCount(mWorn.GetSuitSubCount().Equip);
        cache.SetHelperSuitSubCount(mWorn.GetSuitSubCount().Helper);
        UserAttrSuitCalc suits;
        suits.BuildData(cache, dynamicSuits);
        return suits;
    }

    UserEquipEquipList mWorn;
    UserHelperEquipList mTeam;
};

TEST_F(WornSets, SwitchingTheSetChangesSumsBuffsAndSuits) {
    const auto ember = Piece("ember", {{TABEquip::Attrgroup, "attack"}, {TABEquip::Suit, "ember"}});
    const auto robe = Piece("robe", {{TABEquip::Attrgroup, "life"}, {TABEquip::Buff, "legend"}});
    mWorn.AllList[0].ItemData1 = mWorn.AllList[1].ItemData1 = ember;
    // The leading 2 marks a percentage: 50 for attribute 8 reads as 0.5. Attribute 13 is the
    // exception, as its 3 lands among the plain sums. Attribute 101 is read from the extras passed
    // to CalcAttr.
    mWorn.AllList[0].Baoshi[0] = Row(TableDef::ITEM, "gem", {{TABItem::InsetAttr, "1,9,5|2,8,50|2,13,3|2,101,25"}});
    mWorn.AllList[1].ItemData2 = robe;

    ActorAttrEx extras;
    mWorn.CalcAttr(&extras);
    EXPECT_EQ(SlotsOf(mWorn.ActAttr), (Slots{{8, 20}, {9, 5}, {13, 3}}));
    EXPECT_EQ(mWorn.Percent(8), 0.5f);
    EXPECT_EQ(extras.Percent(101), 0.25f);
    EXPECT_THAT(mWorn.AllBuffList, IsEmpty());
    EXPECT_EQ(Suits().FixedVal(8), 1);

    // Set 2 has just the robe in slot 1. The ember pieces, their suit and the gem in slot 0 stop
    // counting, but IsHasEquip still finds a piece in the set not in use.
    mWorn.CurUseEquip = 2;
    mWorn.CalcAttr();
    EXPECT_EQ(SlotsOf(mWorn.ActAttr), (Slots{{6, 100}}));
    EXPECT_EQ(mWorn.Percent(8), 0);
    EXPECT_THAT(mWorn.AllBuffList, ElementsAre(BuffAddDB{Key("legend"), 1}));
    EXPECT_EQ(Suits().FixedVal(8), 0);
    EXPECT_TRUE(mWorn.IsHasEquip(ember->EquipID));
}

TEST_F(WornSets, OneMemberIsLentToASuitThatHasTwo) {
    Parameter("套装数量减少_套装减一_装备", "STRINGLIST", "crown|ring");
    // Two rings make the lendable count 2, but one at most is lent: two ember pieces count as
    // three, not four, and so miss the extra 100.
    mWorn.AllList[16].ItemData1 = mWorn.AllList[17].ItemData1 = Piece("ring", {});
    EXPECT_EQ(mWorn.GetSuitSubCount(), (SuitSubCount{2, 0}));
    const auto ember = Piece("plain", {{TABEquip::Suit, "other"}});
    // The suit written on the item overrides the one in its table row.
    ember->Suit = "ember";

    mWorn.AllList[0].ItemData1 = ember;
    // A single member gets nothing lent; otherwise it would reach the two-member tier.
    EXPECT_EQ(Suits().FixedVal(8), 0);
    mWorn.AllList[1].ItemData1 = ember;
    EXPECT_EQ(Suits().FixedVal(8), 1);
    EXPECT_EQ(Suits().Percent(8), 0.15f);
    EXPECT_EQ(Suits().FixedVal(13), 15);
    mWorn.AllList[2].ItemData1 = ember;
    EXPECT_EQ(Suits().FixedVal(8), 101);
    EXPECT_THAT(Suits().BuffList(), ElementsAre("known", "known"));
}

TEST_F(WornSets, ADynamicSuitGivesTheEffectsInItsSlots) {
    const auto effect = [&](std::string name, std::string bonus) {
        Row(TableDef::DynamicSuitEffect, name, {{TABDynamicSuitEffect::Attr, bonus}});
        return Row(TableDef::ITEM, name, {{TABItem::DynamicSuitEffect, name}});
    };
    const auto piece =
        Piece("star", {{TABEquip::Suit, "ember"}, {TABEquip::IsDynamicSuit, 1}, {TABEquip::DynamicSuitName, "sky"}});
    mWorn.AllList[0].ItemData1 = piece;
    UserDynamicSuit suits;
    EXPECT_EQ(Suits(&suits).FixedVal(6), 0);

    // The call returns the item now in the slot, so 0 means that the unknown item 77 was refused.
    EXPECT_EQ(suits.SetSuitEffectItem("sky", 1, 77), 0);
    EXPECT_EQ(suits.SetSuitEffectItem("sky", 1, effect("first", "1:6:5||")), 77);
    suits.SetSuitEffectItem("sky", 2, effect("second", "1:6:30||"));
    // An effect slot needs as many pieces as its number: one piece gives 5 from slot 1, two give 5
    // + 30. The ordinary ember bonus is not given as well, so attribute 8 stays 0.
    EXPECT_EQ(Suits(&suits).FixedVal(6), 5);
    mWorn.AllList[1].ItemData1 = piece;
    EXPECT_EQ(Suits(&suits).FixedVal(6), 35);
    EXPECT_EQ(Suits(&suits).FixedVal(8), 0);
}

TEST_F(WornSets, TheTeamSumsItsMembersAndCountsTheirSuits) {
    // The positions are filled out of order to show that the skill list goes by position, with
    // helper3 first.
    for (const int pos : {12, 3, 5}) mTeam.AllList[pos].ItemData = Helper("helper" + std::to_string(pos));
    mTeam.AllList[0].ItemData = std::make_shared<HelperItem>();
    mTeam.CalcAttr();
    // A second run must not add to the first: three helpers of 10 stay at 30, and the blank helper
    // at position 0 adds nothing.
    mTeam.CalcAttr();
    EXPECT_EQ(SlotsOf(mTeam.ActAttr), (Slots{{8, 30}}));
    ASSERT_EQ(mTeam.AllSkillList.size(), 3u);
    EXPECT_EQ(mTeam.AllSkillList[0], (HelperAndSkill{Key("helper3"), Key("slash")}));
    EXPECT_EQ(mTeam.GetHelperPosByID(Key("helper12")).Pos, 12);
    EXPECT_FALSE(mTeam.GetHelperPosByID(0));

    UserAttrSuitCalcCache suits = mTeam.CalcSuitActiveState();
    EXPECT_FALSE(suits.IsSuitFull(Key("ember")));
    // Three members plus one lent reach the four that the highest tier needs.
    suits.SetHelperSuitSubCount(1);
    EXPECT_TRUE(suits.IsSuitFull(Key("ember")));

    UserHelperEquipList clone;
    clone.CloneFrom(mTeam);
    // The clone owns its own items, so a level set through it must not reach the team.
    clone.AllList[3].ItemData->Level = 50;
    EXPECT_EQ(mTeam.AllList[3].ItemData->Level, 0);
}

TEST_F(WornSets, SupportersAreThoseOfTheBagAndOnlyTheFighterLendsSkills) {
    UserHelperBag bag;
    for (const char* name : {"fighter", "second", "third"}) bag.AddItemToBag(Helper(name));
    UserHelperPetEquipList supporters;
    EXPECT_EQ(supporters.FindHelperPos(0), 1);
    // Positions 1 and 15 sum into the first list, 20 in total, and 31 into the second, 10. The
    // skill comes from position 1 alone, so the second list has none.
    supporters.SetHelper(bag, 1, Key("fighter"));
    supporters.SetHelper(bag, 15, Key("second"));
    supporters.SetHelper(bag, 31, Key("third"));
    supporters.ReCalcAAttr(0);
    EXPECT_EQ(std::pair(supporters.AAttr1[8], supporters.AAttr2[8]), std::pair(20, 10));
    EXPECT_THAT(supporters.SkillList1, ElementsAre(Key("slash")));
    EXPECT_THAT(supporters.SkillList2, IsEmpty());
    EXPECT_EQ(supporters.ShowList1()[4].Pos, 1);

    bag.Clear();
    EXPECT_EQ(supporters.BuildCacheDic(bag, Key("second")), 15);
    supporters.ReCalcAAttr(1);
    EXPECT_EQ(supporters.AAttr1[8], 10);
    // Emptying the bag lowers the sum from 20 to 10, but the position of "second" can still be
    // looked up.
    EXPECT_EQ(supporters.FindHelperPos(Key("second")), 15);
}

}  // namespace
}  // namespace QZ::Game
