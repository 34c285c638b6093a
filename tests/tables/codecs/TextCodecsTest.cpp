/*
 * Checks the codecs that keep a cell as text, along two paths: Pack, which accepts an edited text
 * or throws BadCell, and BuildCatch, which reads damaged text and fills in defaults. Grammars
 * pairs codecs with sample texts, and two tests run through it, one for sound text and one for
 * damaged. The later tests take up single rules, such as which codecs rewrite their input, how a
 * refusal is worded and which rows a cell names. Make gives its codecs the column name "column",
 * which is why that name turns up in the expected SQL.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tables/codecs/AmountCodecs.h"
#include "tables/codecs/AttributeCodecs.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/codecs/EventCodecs.h"
#include "tables/codecs/FeatureCodecs.h"
#include "tables/codecs/GenericCodecs.h"
#include "tables/codecs/GroupCodecs.h"
#include "tables/codecs/ItemCodecs.h"
#include "tables/codecs/SkillCodecs.h"

namespace QZ::Game {
namespace {

using testing::HasSubstr;
using Codec = std::shared_ptr<CellCodec>;

template <class Field, class... Extra>
std::shared_ptr<Field> Make(Extra... extra) {
    return std::make_shared<Field>("column", "Column", extra...);
}

// SetNoCount changes the grammar to name and weight alone: "g:30:4:9" is written back as "g:30",
// where the plain codec would keep a count.
Codec MakeNoCountGroup() {
    auto codec = Make<GSDBDropGroup>();
    codec->SetNoCount();
    return codec;
}

// Gives the message of the BadCell that Pack throws, or an empty text when the cell is accepted.
// Another kind of exception passes through and fails the test.
std::string Refusal(const GameSqliteDBField& field, std::string_view text) {
    try {
        field.Pack(text, {});
    } catch (const BadCell& refusal) {
        return refusal.what();
    }
    return {};
}

// BuildCatch parses CatchValue and BuildListCatchString then overwrites it from the parsed values,
// so the order matters. The codec keeps the new text afterwards.
std::string WrittenBack(CellCodec& codec, std::string text) {
    codec.CatchValue = std::move(text);
    codec.BuildCatch();
    codec.BuildListCatchString();
    return codec.CatchValue;
}

struct Grammar {
    Codec Field;
    std::string Sound;    // in the write form, with every field used
    std::string Damaged;  // shows the defaults, and which entries are kept
    std::string Mended;
};

// Builds new codecs on each call, so the two tests that use it share no parsed state. To read a
// row, take GSDBCommonDropList: the empty pieces go, "x:k" becomes 1:k:0:1:1 by defaults, and in
// "1:a:50:3:x" the unreadable upper count takes the lower one, 3. A codec may have several rows
// where one text can't show all its rules.
std::vector<Grammar> Grammars() {
    return {
        {Make<GSDBFieldTabSysList>("SqlTabBuff"), "a|b", "|a||b|", "a|b"},
        {Make<GSDBFieldActorAttr<GSDBNPCAttrCell>>(), "1,8,120|2,13,5", "3,13,x|12|2,7", "0,13,0|2,0,0"},
        {Make<GSDBAttrRange<RuneAttr>>(), "8,20,50", "8,50,20||8", "8,50,50|8,0,0"},
        {Make<GSDBAttrTransAttrList>(), "2,5,9,0.5", "1,10,8|x,x,x,x", "0,1,0,1"},
        {Make<EquipAttrGroupData>(), "1|8,10,0|13,5,1", "x|8,0,0||x,3|9", "0|8,1,0|0,3,0|9,1,0"},
        {Make<GSDBSuitAttrConfig>(), "1:8:100,2:13:5|b1,b2|d", "x:8:x,9,1:2:3:4|,b1,,b2|d", "1:8:0|,b1,,b2|d"},
        {Make<GSDBSuitAttrConfig>(), "1:8:100||", "1:8:100|b1|d|e", "||"},
        {Make<GSDBCommonDropList>(), "1:a:100000:2:5|2:b:5000:1:1", "|x:k||3:k:7:5:2|1:a:50:3:x",
         "1:k:0:1:1|3:k:7:5:2|1:a:50:3:3"},
        {Make<GSDBCountryBusi>(), "1:a:100000:10:10|600", "1:a||1:b", "1:a:0:1:1|0"},
        {Make<GSDBCountryBusi>(), "|5", "|x|5", "1::0:1:1|5"},
        {Make<GSDBDropGroup>(), "ga:100|gb:20:2:3|gc:30:4", "g|g:x|g:30:4:x|g:2:x:5", "g:1|g:30:4|g:2:1:5"},
        {MakeNoCountGroup(), "g:30", "g:30:4:9", "g:30"},
        {Make<GSDBDropAffixExture>(), "a|b", "a:1|b||c", "a|b|c"},
        {Make<GSDBEquipAffix>(), "fire,1|ice,0.5", "fire,x|ice|,2", "fire,1|,2"},
        {Make<GSDBHelperCustomized>(), "1:4:30:2:1:a,1:b,2:c,3:d,4:e,5:f,0.5", "1:2:3:4|2:5:10:x:0:a,2::b:c,x",
         "2:5:10:0:0:a,2:c,1"},
        {Make<GSDBHelperSkill>(), "s1:at:ic", "s1:atlas", "s1"},
        {Make<GSDBHelperCollectionGroup>(), "g|3", "g|3|x", "|0"},
        {Make<GSDBItemGroup>(), "1,a,3|7,frame,1", "1,a|x,b,x", "0,b,1"},
        {Make<GSDBTabItemScript>(), "241:box:2", "1:a||5", "1:a:0|0::0|0::0"},
        {Make<GSDBAlchemyCost>(), "2:a:2:50", "2:b|1:c|x:d:x:x", "1:d:1:0"},
        {Make<GSDBSuitPart>(), "a|b", "|a||b", "a||b"},
        {Make<GSDBTabConAttrScript>(), "1:2:11", "1:x:3||4", "1:0:3|0:0:0|0:0:0"},
        {Make<GSDBTabConstellationScript>(), "set:1:2:3", "a:1:2", ":0:0:0"},
        {Make<GSDBNextLevelCountryTrip>(), "t1|t2", "|t1||t2", "t1||t2"},
        {Make<GameResourceShow>(), "2:tree", "a||x:fog", "0:fog"},
        {Make<GSDBCombineResList>(), "0:bg|5:rainy", "a||x:bg", "0:bg"},
        {Make<GSDBAudioFile>(), "1:1:horn:2", "1:1:horn", "0:0::0"},
        {Make<GSDBClnVerPkgs>(), "3,1,p.zip,1024,abc", "x|x,x,p,x,m", "0,0,,0,|0,0,p,0,m"},
        {Make<GSDBComGroupKind>(), "g|1|2", "g|1", "|0|0"},
        {Make<GSDBTreasureGroupKind>(), "s:n|2|5|key", "g|x|5", "g|0|5|"},
        {Make<GSDBAlchemyGroupKind>(), "g|1|2|30", "g|1|2|x", "g|1|2|0"},
        {Make<GSDBComCurrency>(), "2,50", "2,-5", "2,-5"},
        {Make<GSDBCurrencyOrItemCost<CurrencyType>>(2), "True,0,key,3", " tRue ,x,,x", "True,0,,0"},
        {Make<GSDBComIntRange>(), "3|5", "5|3", "5|5"},
        {Make<GSDBComFloatRange>(), "0.5|1.25", "x|0.5", "1|1"},
        {Make<GSDBSkillActionPlay>(), "1:Skill01:3:fx:200:snd", "2:Attack", "0:Attack:0::0"},
        {Make<GSDBSkillEffect>(), "101:effA|effB", "|x:effA||effB", "effA||effB"},
        {Make<GSDBSkillEffDes>(), "icon|des", "icon|des|more", "icon|des"},
        {Make<GSDBSkillEffShow>(), "100|fx|Hit|250|snd", "x|fx", "0|fx||0|"},
        {Make<GSDBFieldDamageCalc>(), "8*1.5+#9*2E07+100", "#100+x*x++x", "100+0*0+0"},
        {Make<GSDBSkillEffAddBuff>(), "a:3|:7", "a:3||b|c:x", "a:3|c:1"},
        {Make<GSDBBuffLevelEnhance>(), "1:2:3:0.05:40", "1:2:3|x:x:x:x|2:2:3:1:40:9", "0:1:1:0:0|2:2:3:1:0"},
        {Make<GSDBGameEventModelShow>(), "boss:1.5", "boss:x", "boss"},
        {Make<GSDBGameEventBtnShow>(), "挑战,0x80FF0000,0", "挑战,red,x", "挑战,0xFF000000,0"},
        {Make<GSDBGameEventMaker>(), "a|b", "|a||b", "a||b"},
        {Make<GSDBGameEventShowCondition>(), "1:30|70:", "5||x:a", "0:|0:|0:a"},
        {Make<GSDBGameEventResetCost>(), "3|1000|gold|50", "3|x|key|x", "3|1|key|0"},
        {Make<GSDBGameEventResetCost>(), "1|1001||5", "3", ""},
        {Make<GSDBNoviceGuideTrigger>(), "1:RoleInfoView", "x||:data", "2:data"},
        {Make<GSDBNoviceGuideCondition>(), "11:2", "x||:data", "0:data"},
        {Make<GSDBNoviceGuideOver>(), "3|100,200", "3", "1|"},
    };
}

// A new grammar's Sound text must be in the exact form that the codec writes, for it is compared
// with its own rewriting; a shorter form that Pack also accepts would fail here.
TEST(TextCodecs, ASoundCellIsPackedAndWrittenBackUnchanged) {
    for (const Grammar& grammar : Grammars()) {
        EXPECT_EQ(Refusal(*grammar.Field, grammar.Sound), "");
        EXPECT_EQ(WrittenBack(*grammar.Field, grammar.Sound), grammar.Sound);
    }
}

// Reading and packing differ on purpose here: the reader must make do with a bad cell, while Pack
// must refuse the same text before it is stored.
TEST(TextCodecs, ADamagedCellIsReadByItsOwnRulesButNotPacked) {
    for (const Grammar& grammar : Grammars()) {
        EXPECT_EQ(WrittenBack(*grammar.Field, grammar.Damaged), grammar.Mended) << grammar.Damaged;
        EXPECT_NE(Refusal(*grammar.Field, grammar.Damaged), "") << grammar.Damaged;
    }
}

// BuildListCatchString is left out, so CatchValue shows what BuildCatch itself did. "1:a" grows to
// "1:a:0:1:1" on reading, while "a,x|b" stays as it was although its number can't be read.
TEST(TextCodecs, OnlySomeRewriteTheTextTheyParse) {
    const std::tuple<Codec, std::string, std::string> cases[] = {
        {Make<GSDBCommonDropList>(), "1:a", "1:a:0:1:1"},
        {Make<GSDBEquipAffix>(), "a,x|b", "a,x|b"},
        {Make<GSDBCountryBusi>(), "", "|0"},
        {Make<EquipAttrGroupData>(), "", ""},
        {Make<GSDBComIntRange>(), "7", "7"},
        {Make<GSDBGameEventBtnShow>(), "挑战", "挑战,0xFFF3F1D7,0"},
    };
    for (const auto& [codec, text, expected] : cases) {
        codec->CatchValue = text;
        codec->BuildCatch();
        EXPECT_EQ(codec->CatchValue, expected);
    }
}

TEST(TextCodecs, ARefusalNamesThePieceAtFault) {
    const auto drops = Make<GSDBCommonDropList>();
    // The fault is in the second entry, where the letter o stands in "1o0"; the message quotes
    // that field and not the whole cell.
    EXPECT_EQ(Refusal(*drops, "1:a:100|1:b:1o0"), "\"1o0\" is not a whole number");
    EXPECT_EQ(Refusal(*drops, "1:a:1:1:1:1"), "\"1:a:1:1:1:1\" needs 2 to 5 field(s) separated by ':', not 6");
    EXPECT_THAT(Refusal(*drops, "9:a"), HasSubstr("\"9\" is not the number of a kind"));
    EXPECT_THAT(Refusal(*drops, "1::5"), HasSubstr("system name"));
    EXPECT_THAT(Refusal(*Make<GSDBTabItemScript>(), "1:a"), HasSubstr("needs 3"));
    EXPECT_THAT(Refusal(*Make<GSDBFieldStringVector2>(), "3|x"), HasSubstr("\"x\""));
}

TEST(TextCodecs, TellWhichRowsACellNames) {
    using Links = std::vector<RowLink>;
    // "101:group" is left out, since its kind names no row of these tables; the kind in front of
    // the name decides the table.
    EXPECT_EQ(Make<GSDBCommonDropList>()->Links("1:a|101:group|5:p", {}),
              (Links{{"SqlTabItem", "a"}, {"SqlTabFightPet", "p"}}));
    EXPECT_EQ(Make<GSDBFieldTabSysList>("SqlTabDrop")->Links("a|b", {}),
              (Links{{"SqlTabDrop", "a"}, {"SqlTabDrop", "b"}}));
    EXPECT_EQ(Make<GSDBFieldTabSysTab>("SqlTabEquip")->Links("", {}), Links{});
    // With the flag False the cell costs currency, so the leftover name "stale" must not count as
    // a link.
    EXPECT_EQ(Make<GSDBCurrencyOrItemCost<CurrencyType>>(2)->Links("False,1,stale,5", {}), Links{});
    // The same text points to another table by the second argument: 0 gives SqlTabEquip and 1
    // gives SqlTabHelper.
    EXPECT_EQ(Make<GSDBSuitPart>()->Links("a", 0), (Links{{"SqlTabEquip", "a"}}));
    EXPECT_EQ(Make<GSDBSuitPart>()->Links("a", 1), (Links{{"SqlTabHelper", "a"}}));
}

TEST(TextCodecs, RunTimeReadings) {
    // An unreadable part becomes 0 and a third part is ignored, but a three-part vector with two
    // parts gives all zeros and loses the 3 and 4.
    EXPECT_EQ(GSDBFieldStringVector2::BuildCatchInfo("3|x|9"), platform::Vec2(3, 0));
    EXPECT_EQ(GSDBFieldStringVector3::BuildCatchInfo("3|4"), platform::Vec3(0, 0, 0));

    // GroupSys keeps the whole first field, and Group is the middle piece of its three, "b".
    const auto group = GSDBTreasureGroupKind::SpecificAnalyzeStr("a:b:c|2|5");
    EXPECT_EQ(std::tie(group.GroupSys, group.Group, group.GroupSort, group.Sort), std::tuple("a:b:c", "b", 2, 5));

    // The run-time reader raises -5 to 0, whereas the column codec above writes "2,-5" back
    // unchanged. A missing amount resets both numbers, and an empty text gives no value.
    EXPECT_EQ(GSDBComCurrency::AnalyzeStr("2,-5")->MakeStr(), "2,0");
    EXPECT_EQ(GSDBComCurrency::AnalyzeStr("2")->MakeStr(), "0,0");
    EXPECT_FALSE(GSDBComCurrency::AnalyzeStr(""));
    EXPECT_FALSE(GSDBCurrencyOrItemCost<CurrencyType>::DeserializeData("True,0,key"));

    // The same default colour as 0xFFF3F1D7 above: F3, F1 and D7 are 243, 241 and 215.
    EXPECT_EQ(GSDBGameEventBtnShow::AnalyzeStr("").BtnColor, platform::Color::FromBytes(243, 241, 215));
}

TEST(TextCodecs, ADamageFormulaIsQuotedSafely) {
    // The quote inside the text is doubled, so the whole text stays one SQL literal. It need not
    // be a sound formula to be quoted.
    EXPECT_EQ(Make<GSDBFieldDamageCalc>()->MakeUpdateSqlStr("1'; --"), " `column`='1''; --'");
}

// A cell may hold a value's shown name or its number, but the number must belong to the enum: 6 is
// taken and 7 refused.
TEST(EnumCodecs, PackNamesAndNumbers) {
    const auto quality = Make<GSDBFieldSingleEnum<ItemQuality>>();
    EXPECT_EQ(quality->Pack("金色", {}), TabCell(4));
    EXPECT_EQ(quality->Pack("6", {}), TabCell(6));
    EXPECT_NE(Refusal(*quality, "7"), "");
    EXPECT_NE(Refusal(*quality, "gold"), "");

    const auto flags = Make<GSDBFieldMulEnum<BUFFKind>>();
    // Flags are joined into one number: 23 is 16 + 4 + 2 + 1, and as the plain 3 brings 2 and 1,
    // the two names must bring 16 and 4.
    EXPECT_EQ(flags->Pack("减益BUFF|死亡删除|3", {}), TabCell(23));
    EXPECT_NE(Refusal(*flags, "128"), "");
    // The empty piece after the last bar is refused and not skipped.
    EXPECT_NE(Refusal(*flags, "减益BUFF|"), "");
}

}  // namespace
}  // namespace QZ::Game
