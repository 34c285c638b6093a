/*
 * Checks how a parameter's text becomes a typed value chosen by its type code.
 * GetAnalyzeParamValue returns a std::any, which Convert casts to the type that readers ask for,
 * and One and List turn it back into text for comparison. kCodes drives the main test with a row
 * for each code. The rest covers empty text, unknown codes, rows read through a GameTableManager,
 * and the curves that enhance levels and attributes.
 */
#include <gtest/gtest.h>

#include "foundation/util/StringEx.h"
#include "tables/parameters/EnhanceParameters.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/parameters/ParameterColumns.h"
#include "tables/parameters/PlainParameters.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/parameters/TabParamDBTypeVO.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ActorAttr.h"
#include "tests/support/CapturedLog.h"

namespace QZ::Game {
namespace {

// The cast throws std::bad_any_cast when the value is empty or of another type, so a code that
// changes its C++ type fails here even if its text looks the same.
template <class Value>
Value Convert(std::string_view code, std::string_view text) {
    return std::any_cast<Value>(TabParamDBTypeVO::GetAnalyzeParamValue(code, text));
}

namespace StringEx = QZBase::StringEx;

using Writer = std::string (*)(std::string_view code, std::string_view text);

template <class Value>
std::string One(std::string_view code, std::string_view text) {
    return FieldStr(Convert<Value>(code, text));
}

template <class Entry>
std::string List(std::string_view code, std::string_view text) {
    return JoinList(Convert<std::vector<Entry>>(code, text));
}

struct Code {
    std::string DBType;
    Writer Write;  // fails unless the value has the type that readers ask for
    std::string Sound;
    std::string Damaged;  // empty for a type that takes any text
    std::string Mended;
};

// The damaged texts show each type's own defaults. In HELPER_BASEENHANCE, "7||x,2|0,3" gives 7,1
// as the missing factor is 1, then 1,2 as the unreadable level is 1, and drops the empty piece and
// level 0. DUNGEONPOSEFF keeps six places: an empty piece gives 0, "x" takes the third place's
// default of 1000, and the seventh piece is ignored.
const Code kCodes[] = {
    {"INT", One<int>, "-7", "1.5", "0"},
    {"STRING", One<std::string>, " a|b ", "", ""},
    {"FLOAT", One<float>, "0.25", "abc", "0"},
    {"INTLIST", List<int>, "1|2", "1||2", "1|0|2"},
    {"FLOATLIST", List<float>, "0.5|2", "x|2", "0|2"},
    {"STRINGLIST", List<std::string>, "a||b|", "", ""},
    {"DUNGEONPOSEFF", List<STabParamDunPosEff::VO>, "1,a,i|2,,|3,,|4,,|5,,|6,f,j", "500,a||x||||7",
     "500,a,|0,,|1000,,|0,,|0,,|0,,"},
    {"HELPER_BASEENHANCE", List<LevelPoint>, "10,2|20,4.5", "7||x,2|0,3", "7,1|1,2"},
    {"HELPER_APPENDENHANCE", List<LevelStep>, "10,2", "-1,2|5,x", "5,1"},
    {"HELPER_JINGLIANBASE", List<RefineBase>, "8,5", "8||x,x", "8,1|0,0|0,1"},
    {"LADDER_AWARD", List<LadderAward>, "1:10:1,a,5:2,b,1", "5||1:x:1,a,x:1,b", "0:0:|1:0:1,a,1:0,,0"},
    {"SHOPPING_TAB", List<ShoppingTabVO>, "4,月卡,cards", "x,a,b|1,c", "0,a,b"},
    {"SHOPPING_PRIZEDRAW", One<STabParamShopPrizeDraw::DataVO>, "a|b|c|d|e|f|g|h", "a|b|c|d|e", "|||||||"},
    {"QUALITYDROP", List<int>, "5|3", "x", "0"},
    {"WORLDBOSS", List<WorldBossVO>, "1:e:n:5000000000:r:d", "1:e:n:5:r", "0:::0::"},
    {"RANKAWARD", List<RankAwardVO>, "1:3:g", "1:3||x:4:g", "0:0:|0:4:g"},
    {"DMGDROP", List<DmgAwardVO>, "500:g", "500", "0:"},
    {"POS2LIST", List<MapPosVO>, "-3:4", "3:x:9", "3:0"},
    {"RechargeAward", List<RechargeAwardVO>, "1:60:30:g:bg:icon:48:shown", "x:60:30:g:bg:icon", "0:60:30:g:bg:icon:0"},
    {"SYSNAME_PROBABILITY", List<StringProbabilityVO>, "30:a", "x:a", "0:a"},
    {"INT_PROBABILITY", List<IntProbabilityVO>, "30:1|70:2", "30", "0:0"},
    {"PHYSICAL_STRENGTH_ADDER_LIMIT", List<StrengthAdderSlice>, "Card2:5:3", "2:5:3|card2:5:3", "Card2:5:3|0:5:3"},
    {"PVE_ENEMY_CHECK_DATA", List<FightCheckSlice<std::string, float>>, "wolf:90:0.5:1:2:3:4:5:6:7:8:9",
     "wolf:90:0.5:1", "wolf:90:0.5:0:0:0:0:0:0:0:0:0"},
    {"LADDER_PVE_CHECK_DATA", List<FightCheckSlice<int, int>>, "2:90:40:1:2:3:4:5:6:7:8:9", "2:90",
     "0:0:0:0:0:0:0:0:0:0:0:0"},
    {"TREASURE_TAB", List<TreasureTabVO>, "2,战宠,pets", "2,a||1,b,c", "1,b,c"},
    {"INT_ENHANCEPROBABILITY", List<int>, "90|80", "90|", "90|0"},
    {"MAINVIEWENTRANCEBTN", List<EntranceBtnVO>, "3:塔:-4:5:s:6:7:8:fx|4:店:0:0:Shop:0:0:0:", "1:a:2:3:s:4:5",
     "0::0:0::0:0:0:"},
    {"ITEMCONVERTTOTIME", One<std::string>, "1:a:2:600", "1:a:2", "1:a:2"},
    {"RECHARGECONFIG", List<RechargeConfigVO>, "card;page;icon", "a;b||c;d;e", ";;|c;d;e"},
    {"INT_STRING", List<IntStringVO>, "3:a", "3", "0:"},
};

TEST(Parameters, EveryCodeConverts) {
    const SqlTabParameterData column("sdata", "数据");
    // A new type code needs a row in kCodes, or the test stops here before it converts anything.
    ASSERT_EQ(TabParamDBTypeVO::AllList().size(), std::size(kCodes));
    for (const Code& code : kCodes) {
        SCOPED_TRACE(code.DBType);
        EXPECT_EQ(code.Write(code.DBType, code.Sound), code.Sound);
        EXPECT_NO_THROW(column.Pack(code.Sound, code.DBType));
        // The types that take any text have no damaged form to try.
        if (code.Damaged.empty()) continue;
        EXPECT_EQ(code.Write(code.DBType, code.Damaged), code.Mended);
        EXPECT_THROW(column.Pack(code.Damaged, code.DBType), BadCell);
    }
}

// The two results differ for a reader: the first group gives an empty std::any, on which a cast
// would throw, while the second gives a list of the right type with no entries.
TEST(Parameters, AnEmptyTextIsNoValueForSomeListsAndAnEmptyListForOthers) {
    for (const char* code : {"INTLIST", "STRINGLIST", "PHYSICAL_STRENGTH_ADDER_LIMIT", "PVE_ENEMY_CHECK_DATA"}) {
        EXPECT_FALSE(TabParamDBTypeVO::GetAnalyzeParamValue(code, "").has_value()) << code;
    }
    EXPECT_TRUE(Convert<std::vector<RankAwardVO>>("RANKAWARD", "").empty());
    EXPECT_TRUE(Convert<std::vector<RechargeConfigVO>>("RECHARGECONFIG", "").empty());
    // Here even an empty text fills the places, and the fourth starts at 200.
    EXPECT_EQ(Convert<STabParamDunPosEff::Value>("DUNGEONPOSEFF", "").at(3).IntPos, 200);
}

TEST(Parameters, AnUnknownCodeGivesNothingAndIsNotPacked) {
    // Codes are matched with their case, so "int" is unknown although "INT" exists; as a name to
    // show, an unknown code stands for itself.
    EXPECT_FALSE(TabParamDBTypeVO::GetAnalyzeParamValue("int", "1").has_value());
    EXPECT_EQ(TabParamDBTypeVO::GetParamTypeShow("int"), "int");
    EXPECT_EQ(TabParamDBTypeVO::GetParamTypeShow("QUALITYDROP"), "品质掉落几率");
    EXPECT_THROW(SqlTabParameterDBtype("dbtype", "").Pack("int", {}), BadCell);
    EXPECT_THROW(SqlTabParameterData("sdata", "").Pack("1", ""), BadCell);
}

TEST(Parameters, ARowIsReadOnlyAsTheTypeOfItsCode) {
    const CapturedLog quiet;  // there are no table files
    GameTableManager tables;
    TableDef::LoadAllTable();
    // The key is derived from the name, and the code and its data fill the last two cells of the
    // row.
    const auto add = [&](const std::string& name, const std::string& code, const std::string& data) {
        const int key = StringEx::ToInt(name);
        tables.GetGameTable(TableDef::PARAMETER)->OnNetChgTable(key, {key, name, name, code, data});
    };
    add("count", "INT", "12");
    add("curve", "HELPER_BASEENHANCE", "10,2");
    // Has the same text as "curve", so the type code alone decides which of the two can be read as
    // a base enhancement below.
    add("steps", "HELPER_APPENDENHANCE", "10,2");

    EXPECT_EQ(tables.GetParameter<int>("count"), 12);
    // An INT row asked for as a float gives 0, not 12 converted.
    EXPECT_EQ(tables.GetParameter<float>("count"), 0);
    EXPECT_FALSE(tables.GetParameter<std::string>("missing"));
    EXPECT_TRUE(tables.GetParameter<STabParamHelperBaseEnhance::Value>("curve"));
    EXPECT_FALSE(tables.GetParameter<STabParamHelperBaseEnhance::Value>("steps"));
}

// The first two numbers of the entry yield no goods. After them "1,a,5" is five of item a and
// "2,b,1" one of equipment b, and the links name the same two rows.
TEST(Parameters, LadderAwardsNameTheirGoods) {
    constexpr std::string_view kText = "1:10:1,a,5:2,b,1";
    EXPECT_EQ(STabParamLadderAward::AnalyzeData(kText).at(0).MakeDropList(),
              (std::vector<DropResult>{{DropKind::Item, StringEx::ToInt("a"), 5},
                                       {DropKind::Equip, StringEx::ToInt("b"), 1}}));
    EXPECT_EQ(SqlTabParameterData("sdata", "").Links(std::string(kText), "LADDER_AWARD"),
              (std::vector<RowLink>{{"SqlTabItem", "a"}, {"SqlTabEquip", "b"}}));
}

// Linear runs from 1 at level 0 through the points: at 15, halfway from 10,2 to 20,4, it gives 3,
// and Step stays at 2 until level 20. Levels below 1 count as 1, hence 1.1 at -3. Past the last
// point Linear falls back to 1 while Step keeps 4. A point whose level or factor does not rise is
// skipped: without 20,2 the line from 10,3 to 30,5 gives 4 at level 20.
TEST(Enhance, LevelCurves) {
    const struct {
        const char* Curve;
        int Level;
        float Linear;
        float Step;
    } cases[] = {
        {"10,2|20,4", 15, 3, 2},      {"10,2|20,4", 10, 2, 2},      {"10,2|20,4", 5, 1.5f, 1},
        {"10,2|20,4", -3, 1.1f, 1},   {"10,2|20,4", 25, 1, 4},      {"10,2|5,3|20,4", 15, 3, 2},
        {"10,0.5|20,2", 10, 1.5f, 1}, {"10,3|20,2|30,5", 20, 4, 3}, {"", 7, 1, 1},
    };
    for (const auto& [curve, level, linear, step] : cases) {
        SCOPED_TRACE(std::string(curve) + " at " + std::to_string(level));
        using Linear = STabParamHelperBaseEnhance;
        using Step = STabParamHelperAppendEnhance;
        EXPECT_EQ(Linear::TryGetEnhanceValue(level, Linear::AnalyzeData(curve)), linear);
        EXPECT_EQ(Step::TryGetEnhanceValue(level, Step::AnalyzeData(curve)), step);
    }
}

// Attribute 8 is listed twice and both entries count: at level 10 a base of 5 adds 10 and a base
// of 1 adds 3, so 1 becomes 14. Level 0 adds nothing.
TEST(Enhance, RefiningRaisesOnlyAttributesThatArePresent) {
    using Refine = STabParamHelperJingLianBase;
    const auto bases = Refine::AnalyzeData("8,5|9,5|8,1|77,5");
    ActorAttr attrs;
    attrs.Set(8, 1);

    Refine::TryGetEnhanceValue(0, bases, attrs);
    EXPECT_EQ(attrs[8], 1);
    Refine::TryGetEnhanceValue(10, bases, attrs);
    EXPECT_EQ(attrs[8], 1 + 10 + 3);
    EXPECT_EQ(attrs[9], 0);
    // With isTest set, attribute 9 is raised although it was 0.
    Refine::TryGetEnhanceValue(10, bases, attrs, /*isTest=*/true);
    EXPECT_EQ(attrs[9], 10);
}

}  // namespace
}  // namespace QZ::Game
