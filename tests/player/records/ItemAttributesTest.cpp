#include "player/records/EquipEquipPart.h"
#include "player/records/HelperItem.h"
#include "player/records/UserPetBag.h"
#include "player/records/UserPowerCalc.h"
#include "staticdata/buffs/BuffStaticInfo.h"
#include "tests/player/records/RecordsTest.h"

namespace QZ::Game {
namespace {

// A piece and a companion with the same rows. The expected values were worked out apart, in single precision.
class ItemAttributes : public RecordsTest {
protected:
    ItemAttributes() {
        Growth("base", "1,0,6,200|9,2,6,50|1,0,8,101|1,0,9,33|1,0,13,7|1,0,14,40|1,0,107,10");
        for (const char* name : {"装备_档次加成系数", "援助级别加成系数"})
            Parameter(name, "HELPER_BASEENHANCE", "10,2");
        for (const char* name : {"装备_前缀档次加成系数", "援助前缀级别加成系数"})
            Parameter(name, "HELPER_BASEENHANCE", "10,3");
        for (const char* name : {"装备_精炼基数", "援助精炼基数"}) Parameter(name, "HELPER_JINGLIANBASE", "8,50|15,20");
        Parameter("装备_天命_提升属性系数", "FLOAT", "1.5");
        Row(TableDef::BUFF, "known", {{TABBuff::Des, "Burns"}});

        mPiece.EquipID = Row(TableDef::EQUIP, "sword",
                             {{TABEquip::Attrgroup, "base"}, {TABEquip::Price, 200}, {TABEquip::Buff, "legend"}});
        mPiece.Grade = mHelper.Level = 3;
        mPiece.AppendLv = mHelper.AppendLv = 10;
        mPiece.Affixes = {MakeAffix(1, 20, 1.25f), std::nullopt, MakeAffix(10, 9, 1.1f), MakeAffix(105, 180, 1),
                          MakeAffix(108, 15, 2, 3, "Formless", "known||unknown")};
        mHelper.HelperID = Row(TableDef::HELPER, "ranger", {{TABHelper::BaseAttr, "base"}});
        mHelper.ReplaceAffix(mPiece);
    }

    Affix MakeAffix(int kind, int base, float roll, int flag = 0, std::string des = "", std::string buffs = "") {
        return {Row(TableDef::EquipAffix, "affix" + std::to_string(++mAffixes),
                    {{TABEquipAffix::AttrKind, kind},
                     {TABEquipAffix::BaseValue, base},
                     {TABEquipAffix::Flag, flag},
                     {TABEquipAffix::Des, des},
                     {TABEquipAffix::AddBuff, buffs}}),
                roll};
    }

    int StrengthYieldsAttack() { return Row(TableDef::AttrTrans, "warrior", {{TABAttrTrans::Trans, "1,1,8,2"}}); }

    int mAffixes = 0;
    EquipItem mPiece;
    HelperItem mHelper;
};

TEST_F(ItemAttributes, AnAffixsFlagsExemptItFromTheGradeAndTheRoll) {
    for (const auto& [flag, value] : Slots{{0, 50}, {1, 25}, {2, 40}, {3, 20}})
        EXPECT_EQ(MakeAffix(1, 20, 1.25f, flag).CalcAttrByGradeEnhance(2), value) << flag;
    for (const auto& [quality, places] : Slots{{-1, 0}, {1, 0}, {2, 1}, {5, 4}, {6, 6}, {9, 6}})
        EXPECT_EQ(AffixSet::PlacesAtQuality(quality), places) << quality;
    EXPECT_TRUE(mPiece.Affixes[0]->CanRefresh());
    EXPECT_FALSE(mPiece.Affixes[3]->CanRefresh());
}

TEST_F(ItemAttributes, APiecesAttributesScoreAndPrice) {
    ActorAttr attr;
    ActorAttrEx extras;
    mPiece.CalcAttr(attr, &extras);
    EXPECT_EQ(SlotsOf(attr), (Slots{{1, 46}, {6, 373}, {8, 511}, {9, 48}, {10, 17}, {13, 9}, {14, 166}}));
    EXPECT_EQ(extras.Fixed(107), 13);
    EXPECT_EQ(extras.Fixed(108), 0);
    EXPECT_TRUE(mPiece.HasWuXing());
    EXPECT_EQ(mPiece.GetEquipScore(), 1667);

    Parameter("装备_价格系数", "FLOAT", "1.5");
    EXPECT_EQ(mPiece.CalcSellPrice(StrengthYieldsAttack()), 10214);
    EXPECT_EQ(mPiece.CalcSellPrice(0), 1);
    EXPECT_EQ(EquipItem().CalcSellPrice(StrengthYieldsAttack()), 0);
}

TEST_F(ItemAttributes, ThreeGlyphsRaiseThePrimaryAffixesOfAMightyPiece) {
    const int glyph = Row(TableDef::ITEM, "glyph", {{TABItem::ItemKind, 5}});
    EquipEquipPart slot;
    slot.ItemData1 = std::make_shared<EquipItem>(mPiece);
    const auto strengthAndHit = [&] {
        ActorAttr attr;
        ActorAttrFloat percent;
        slot.CalcAttr(1, attr, percent, nullptr);
        return std::pair(attr[1], attr[10]);
    };

    slot.Baoshi = {glyph, glyph, Row(TableDef::ITEM, "gem", {{TABItem::ItemKind, 2}})};
    EXPECT_EQ(strengthAndHit(), std::pair(46, 17));
    slot.Baoshi[5] = glyph;
    EXPECT_EQ(strengthAndHit(), std::pair(69, 17));
    slot.ItemData1->Affixes[3] = MakeAffix(105, 179, 1);
    EXPECT_EQ(strengthAndHit(), std::pair(46, 17));
}

TEST_F(ItemAttributes, LinesAndBuffs) {
    const std::vector<AttrShow> pieceRows = mPiece.MakeAffixAttrShow(false);
    EXPECT_EQ(mPiece.MakeAttrShow().size(), 7u);
    EXPECT_THAT(std::span(pieceRows).subspan(7), ElementsAre(AttrShow{107, 13}, AttrShow{108, 15, "Formless"}));
    EXPECT_EQ(mHelper.MakeAttrShow().back(), (AttrShow{108, 0, "Formless"}));

    std::vector<BuffAddDB> buffs;
    mPiece.AddBuffToList(buffs);
    mHelper.AddBuffToList(buffs);
    EXPECT_EQ(buffs, (std::vector<BuffAddDB>{{Key("legend"), 1}, {Key("known"), 1}, {Key("known"), 3}}));
}

TEST_F(ItemAttributes, ACompanionsRuneCountsInTheTeamButNotForHerPower) {
    const int rune = Row(TableDef::Rune, "fire", {{TABRune::Attr, "8,10,20|13,2,5|9,1,1"}, {TABRune::Buff, "known"}});
    mHelper.Rune = HelperRuneInfo{rune, {0.55f, 1}};

    ActorAttr plain, inTeam;
    mHelper.CalcAttrForPet(plain);
    mHelper.CalcAttr(inTeam);
    EXPECT_EQ(SlotsOf(plain), (Slots{{1, 4}, {6, 373}, {8, 511}, {9, 48}, {10, 1}, {13, 9}, {14, 145}}));
    EXPECT_EQ(SlotsOf(inTeam), (Slots{{1, 4}, {6, 373}, {8, 526}, {9, 48}, {10, 1}, {13, 14}, {14, 145}}));
    EXPECT_EQ(UserPowerCalc::CalcHelperPower(mHelper, StrengthYieldsAttack()), 1173);

    EXPECT_EQ(mHelper.Rune->MakeRuneAttrShow(), "物攻 15\r\n攻速 5%\r\nBurns");
    EXPECT_EQ(mHelper.Rune->MakeRuneAttrRangeShow(), "物攻 10~20\r\n攻速 2~5%\r\n物防 1~1\r\nBurns");
}

TEST_F(ItemAttributes, APetGrowsIsScaledByItsSpiritAndThenSupported) {
    Growth("cub", "1,0,1,11|10,5,1,10|16,1,1,900|1,0,6,100");
    Parameter("战宠灵性上限", "INTLIST", "0|15");
    Row(TableDef::BUFF, "hide", {{TABBuff::Attr, "1,6,20"}});
    StrengthYieldsAttack();

    UserPetBag bag;
    bag.CurPet1 = std::make_shared<PetItem>();
    PetItem& pet = *bag.CurPet1;
    pet.PetID = Row(TableDef::FIGHTPET, "wolf",
                    {{TABFightPet::GrowKind, "cub"},
                     {TABFightPet::AttrTrans, "warrior"},
                     {TABFightPet::Attr, "2,1,50|2,6,25|2,13,5"}});
    pet.Quality = 1;
    pet.Level = 15;
    pet.Spiritual = 10;
    pet.UpSpiritualCount = 4;
    pet.SkillList = {Row(TableDef::SKILL, "thick", {{TABSkill::Target, 400}, {TABSkill::BeBuff, "hide"}})};
    EXPECT_EQ(pet.CalcMaxUpSpiritualCount(pet.CalcMaxSpiritual()), 3);

    ActorAttr supporters;
    supporters.Set(1, 4);
    supporters.Set(8, 7);
    // Strength: (31 at spirit 15 is 46, + 4) * 1.5. Life: (100 + 20) * 1.25.
    const Slots supported = {{1, 75}, {6, 150}, {8, 157}, {13, 5}};
    EXPECT_EQ(SlotsOf(*bag.TryMakeActorAttr1(supporters, false)), supported);
    EXPECT_EQ(SlotsOf(*bag.TryMakeActorAttr1({}, false)), supported);
    EXPECT_EQ(SlotsOf(*bag.TryMakeActorAttr1({}, true)), (Slots{{1, 69}, {6, 150}, {8, 138}, {13, 5}}));
    EXPECT_FALSE(bag.TryMakeActorAttr2({}, true));
}

}  // namespace
}  // namespace QZ::Game
