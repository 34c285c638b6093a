// What the packer cannot know about the sample world: the rows that the code names, and the links that no column
// declares.
#include <algorithm>

#include <fmt/format.h>

#include "platform/assets/PackagedBundles.h"
#include "platform/render/Sprite.h"
#include "tables/codecs/FeatureCodecs.h"
#include "tables/codecs/SkillCodecs.h"
#include "tables/declarations/Declarations.h"
#include "tables/parameters/EnhanceParameters.h"
#include "tables/parameters/RecordParameters.h"
#include "tests/world/PackedWorld.h"

using namespace QZ::Game;
using namespace testing;
using QZBase::StringEx::ToInt;

namespace {

// Checks the loaded tables for what the code expects of them: rows found by name, by hash or by a
// name built from a stem and a number, parameters of the right type, curves that rise, and
// pictures and sounds that load. Each test runs on a fresh fixture, whose constructor loads the
// tables before the body reads them through Rows, ExpectRow and GetParameter. The order of these
// words matters: the skill table's Work number of a class is its position here plus one, so 战士 is
// 1 and 学士 is 5.
constexpr std::string_view kClassWords[] = {"战士", "法师", "牧师", "刺客", "学士"};

using Names = std::vector<std::string>;

// An absent value becomes an empty list, over which a loop checks nothing. A caller that needs
// entries has to ask for their number too, as EveryFighterCanFight does for the guided skills.
Names ListParameter(const std::string& name) { return Tables().GetParameter<Names>(name).value_or(Names()); }

TEST_F(PackedWorld, HasTheRowsThatTheCodeNames) {
    // The loops over Rows in the other tests pass when there are no rows, so this is what makes an
    // empty table fail.
    for (const auto& table : MakeAllTables())
        EXPECT_THAT(Rows(table->TableName()), Not(IsEmpty())) << table->TableName();

    const std::pair<std::string_view, Names> named[] = {
        {TableDef::ITEM,
         {"特殊物品_金币", "特殊物品_钻石", "特殊物品_体力", "特殊物品_经验", "特殊物品_贡献", "通用物品_援助_留念水晶",
          "通用物品_社交_挑战勋章", "通用物品_事件_扫荡卷", "通用物品_体力_玉米", "通用物品_抽卡_钥匙",
          "通用物品_抽卡_钥匙串"}},
        {TableDef::GAMETASK, {"初始", "空", "空任务"}},
        {TableDef::SKILL, {"通用_普通攻击"}},
    };
    for (const auto& [table, names] : named) {
        for (const std::string& name : names) ExpectRow(table, name);
    }
    for (const std::string_view work : kClassWords) {
        // For 战士 the three names are 通用_普通攻击_战士, 通用_怪物普通攻击_战士 and 通用_战宠普通攻击_战士.
        for (const char* who : {"", "怪物", "战宠"})
            ExpectRow(TableDef::SKILL, fmt::format("通用_{}普通攻击_{}", who, work));
        ExpectRow(TableDef::AttrGrowth, fmt::format("推荐加点_{}", work));
    }

    const std::pair<std::string_view, std::vector<int>> hashed[] = {
        {TableDef::DUNGEON, {70702557, 99887435, 147709017, 167560054}},
        {TableDef::FIGHTPET,
         {37149384, 80051224, 92003000, 107923608, 141483352, 214281592, 217631672, 227694936, 244693304}},
        {TableDef::ITEM,
         {1740318, 19257406, 26404014, 50918206, 75581902, 100632670, 107779278, 125296366, 132476254, 156957166,
          164137054, 181654142, 188800750, 206671374, 213851518, 231368606, 237978382, 263029406, 54248394}},
        {TableDef::GAMETASK, {181008733}},
        {TableDef::PARAMETER, {265301112, 164315631, 164982207, 87722319, 245141965}},
    };
    // These keys are ints, so a failure prints the table and the number, not a name.
    for (const auto& [table, keys] : hashed) {
        for (const int key : keys) ExpectRow(table, key);
    }
}

// A row of another type reads as 0 or none, without a word.
TEST_F(PackedWorld, VitalParametersHaveTheTypeThatTheirReadersAskFor) {
    const std::pair<std::string_view, Names> byCode[] = {
        {"INT",
         {"战斗_集火_集火时间", "战斗_集火_集火CD", "魔能_魔能积聚上限", "魔能_自然恢复上限", "玩家验证_开启实名认证",
          "躺赢寻宝_标准战力"}},
        {"FLOAT",
         {"战斗_移动每步距离", "PVP伤害衰减系数", "世界BOSS_单次承受伤害占血量比例", "寻宝值调节_系数",
          "寻宝值调节_指数", "躺赢寻宝_寻宝效率调节系数"}},
        {"STRING", {"引导关卡_关联副本"}},
        {"INTLIST", {"魔能_时间恢复体力", "战宠灵性上限", "寻宝值调节系数"}},
        {"INT_ENHANCEPROBABILITY", {"装备_精炼几率"}},
        {"INT_PROBABILITY", {"章节回忆关卡_章节库_2"}},
        {"STRINGLIST", {"默认场景随机怪组"}},
        {"HELPER_BASEENHANCE",
         {"援助级别加成系数", "援助前缀级别加成系数", "装备_档次加成系数", "装备_前缀档次加成系数"}},
        {"HELPER_JINGLIANBASE", {"援助精炼基数", "装备_精炼基数"}},
        {"MAINVIEWENTRANCEBTN", {"主界面入口按钮"}},
        {"SHOPPING_TAB", {"商城界面标签"}},
        {"TREASURE_TAB", {"宝鉴_界面标签"}},
        {"SHOPPING_PRIZEDRAW", {"我要界面抽卡定义"}},
        {"RechargeAward", {"累计充值奖励"}},
    };
    for (const auto& [code, names] : byCode) {
        for (const std::string& name : names) {
            // ToInt turns the system name into the row's int key. The type cell is compared as
            // text, so the code must match to the letter, capitals included.
            EXPECT_EQ(TableDef::GetTableString(TableDef::PARAMETER, ToInt(name), TABParameter::DBType), code) << name;
        }
    }
}

TEST_F(PackedWorld, CurvesAndCostsReachTheirTopLevel) {
    // Serves twice: as the last level of the two equipment curves, and below as the grade that
    // needs no row of odds.
    const int topGrade = Tables().GetParameter<int>("装备_最大档次");
    const std::pair<std::string_view, int> curves[] = {{"援助级别加成系数", TableDef::MaxHelperLevel},
                                                       {"援助前缀级别加成系数", TableDef::MaxHelperLevel},
                                                       {"装备_档次加成系数", topGrade},
                                                       {"装备_前缀档次加成系数", topGrade}};
    for (const auto& [name, top] : curves) {
        // value() throws when the parameter is absent, which ends the test here instead of
        // checking an empty curve.
        const auto points = Tables().GetParameter<STabParamHelperBaseEnhance::Value>(name).value();
        const auto factor = [&](int level) { return STabParamHelperBaseEnhance::TryGetEnhanceValue(level, points); };
        // Starts at 2 because each level is measured against the one before. Equal neighbours fail
        // as well, and ASSERT ends the whole test at the first one, so later curves and costs then
        // go unchecked.
        for (int level = 2; level <= top; ++level) ASSERT_GT(factor(level), factor(level - 1)) << name << ' ' << level;
    }

    const auto exp = [](int level) { return TableDef::GetTableInt(TableDef::LEVELEXP, level, TABLevelExp::Exp); };
    // Starts at 1, so the first level has to cost more than what the table gives for level 0.
    for (int level = 1; level <= TableDef::MaxUserLevel; ++level) ASSERT_GT(exp(level), exp(level - 1)) << level;

    const auto expectSteps = [](std::string_view stem, int first, int last) {
        // Both ends are included: a stem with first 1 and last 3 needs the rows _1, _2 and _3.
        for (int step = first; step <= last; ++step) ExpectRow(TableDef::ITEMGROUP, fmt::format("{}_{}", stem, step));
    };
    const int topRefine = Tables().GetParameter<int>("装备_最大精炼");
    // Counts from 0 and stops one short of the top: with a top of 10 the rows are _0 to _9, one
    // for each of the ten steps.
    expectSteps("装备_精炼消耗", 0, topRefine - 1);
    expectSteps("援助升级消耗", 1, Tables().GetParameter<int>("援助_升级_默认消耗等级"));
    expectSteps("战宠升级消耗", 1, Tables().GetParameter<int>("战宠_升级_默认消耗等级"));
    expectSteps("战宠提灵消耗", 0, Tables().GetParameter<int>("战宠_灵性_默认消耗档位"));
    // The list is flat, with two numbers for each refine level, so a top of 10 needs 20 entries.
    // Optional also fails when the parameter is absent.
    EXPECT_THAT(Tables().GetParameter<std::vector<int>>("装备_精炼几率"), Optional(SizeIs(2 * topRefine)));
    // The top grade is left out: with a top of 5 the rows run from 装备_1档强化几率 to 装备_4档强化几率.
    for (int grade = 1; grade < topGrade; ++grade)
        ExpectRow(TableDef::PARAMETER, fmt::format("装备_{}档强化几率", grade));
}

TEST_F(PackedWorld, StarsAndPotentialHaveTheirAttributesAtEveryLevel) {
    const auto expectLevels = [](const std::string& stem, int top) {
        for (int level = 1; level <= top; ++level)
            ExpectRow(TableDef::ConstellationAttr, fmt::format("{}_{}", stem, level));
    };
    const int topSoul = Tables().GetParameter<int>("星座_星魂_最大等级");
    for (const Row& soul : Rows(TableDef::StarSoul)) {
        const bool isFodder = soul.Int(TABStarSoul::Type) == static_cast<int>(StarSoulType::混沌);
        // A 混沌 soul needs its attributes at level 1 only; every other type needs them up to the
        // shared top level.
        expectLevels(soul.Text(TABStarSoul::AttrSys), isFodder ? 1 : topSoul);
    }
    for (const Row& sign : Rows(TableDef::Constellation)) {
        ExpectRow(TableDef::ConstellationAttr, sign.Text(TABConstellation::ConAttrSys));
        // The star souls' top level bounds these rows too, so raising that one parameter calls for
        // new rows in both tables.
        expectLevels(sign.Text(TABConstellation::UniAttrSys), topSoul);
        for (const auto& fortune : GSDBTabConstellationScript::AnalyzeStr(sign.Text(TABConstellation::StarAttrSys))) {
            // The colour is joined to the stem with its underscore, so each fortune needs five
            // rows, from SysPart_绿 to SysPart_紫.
            for (const char* colour : {"_绿", "_蓝", "_金", "_橙", "_紫"}) {
                ExpectRow(TableDef::ConstellationAttr, fortune.SysPart + colour);
            }
        }
    }
    for (const Row& chart : Rows(TableDef::PotencyChart)) {
        expectLevels(chart.Text(TABPotencyChart::AttrSys), Tables().GetParameter<int>("潜能_命盘_最大等级"));
    }
    for (const Row& page : Rows(TableDef::Potency)) {
        // The cell names a parameter, not an attribute row: the parameter's entries carry the row
        // names in StrValue. A page whose parameter is absent throws here and ends the test.
        const auto stages = Tables().GetParameter<SqlTabParamIntString::Value>(page.Text(TABPotency::AwakeSys)).value();
        for (const auto& stage : stages) ExpectRow(TableDef::ConstellationAttr, stage.StrValue);
    }
}

TEST_F(PackedWorld, EveryFighterCanFight) {
    // A new heroine equips every skill up to level 2, and has three slots.
    for (int work = 1; work <= std::ssize(kClassWords); ++work) {
        const auto isFirstSkill = [&](const Row& skill) {
            return skill.Int(TABSkill::Work) == work && skill.Int(TABSkill::Level) <= 2 &&
                   skill.Name.find("角色技能") != std::string::npos;
        };
        // The count is exact, so adding an early skill to one class fails just as removing one
        // does.
        EXPECT_EQ(std::ranges::count_if(Rows(TableDef::SKILL), isFirstSkill), 2) << kClassWords[work - 1];
    }

    const auto hasClassWord =
        AnyOf(HasSubstr("战士"), HasSubstr("法师"), HasSubstr("牧师"), HasSubstr("刺客"), HasSubstr("学士"));
    // The word may stand anywhere in the cell, so other text around it does no harm.
    for (const Row& monster : Rows(TableDef::NPC)) EXPECT_THAT(monster.Text(TABNPC::GrowKind), hasClassWord);
    for (const Row& pet : Rows(TableDef::FIGHTPET)) EXPECT_THAT(pet.Text(TABFightPet::GrowKind), hasClassWord);

    for (const Row& companion : Rows(TableDef::HELPER)) {
        // Only the part before the first ":" is the skill's key. A companion with nothing there
        // has no skill to check and is passed over.
        const std::string skill = platform::Split(companion.Text(TABHelper::Skill), ":").front();
        if (skill.empty()) continue;
        EXPECT_THAT(TableDef::GetTableString(TableDef::SKILL, ToInt(skill), TABSkill::ShowName),
                    AnyOf(HasSubstr("援助技能："), HasSubstr("终结技：")));
    }

    ExpectRow(TableDef::DUNGEON, Tables().GetParameter<std::string>("引导关卡_关联副本").value());
    for (const std::string& pet : ListParameter("引导关卡_战宠")) ExpectRow(TableDef::FIGHTPET, pet);
    for (const std::string& monster : ListParameter("默认场景随机怪组")) ExpectRow(TableDef::NPC, monster);
    for (const std::string_view work : kClassWords) {
        const Names skills = ListParameter(fmt::format("引导关卡_{}_技能", work));
        // The size check also catches an absent parameter, which ListParameter turns into an empty
        // list that the loop below would pass.
        EXPECT_THAT(skills, SizeIs(TableDef::MaxInUseSkillCount));
        for (const std::string& skill : skills) ExpectRow(TableDef::SKILL, skill);
    }
}

TEST_F(PackedWorld, EveryCompanionCanCarryARuneOfHerProfession) {
    // The rune screen refuses a rune above the companion's quality.
    const std::vector<Row> runes = Rows(TableDef::Rune);
    for (const Row& companion : Rows(TableDef::HELPER)) {
        const auto fits = [&companion](const Row& rune) {
            // A rune with a negative SortValue does not count, even when its part and quality fit.
            // A companion of quality 3 accepts runes of quality 3 or lower.
            return rune.Int(TABRune::UsePart) == companion.Int(TABHelper::Parts) && rune.Int(TABRune::SortValue) >= 0 &&
                   rune.Int(TABRune::Quality) <= companion.Int(TABHelper::Quality);
        };
        EXPECT_TRUE(std::ranges::any_of(runes, fits)) << companion.Name;
    }
}

TEST_F(PackedWorld, EveryIconAndBattleSoundExists) {
    platform::PackagedBundles bundles;
    const auto expectIcon = [&](const std::string& icon) {
        if (icon.empty()) return;
        // The cell writes atlas and sprite with a colon, the bundle path with a slash: "a:b" is
        // loaded as "spriteatlas/a/b".
        EXPECT_TRUE(bundles.Load<platform::Sprite>("spriteatlas/" + platform::ReplaceAll(icon, ":", "/"))) << icon;
    };
    const std::pair<std::string_view, TabColumn> columns[] = {
        {TableDef::ITEM, TABItem::Icon},
        {TableDef::EQUIP, TABEquip::Icon},
        {TableDef::FIGHTPET, TABFightPet::Icon},
        {TableDef::SKILL, TABSkill::Icon},
        {TableDef::SKILLEFF, TABSkillEff::Des},
        {TableDef::BUFF, TABBuff::Icon},
        {TableDef::SUIT, TABSuit::Icon},
        {TableDef::StarSoul, TABStarSoul::Icon},
        {TableDef::Constellation, TABConstellation::ConIcon},
        {TableDef::Constellation, TABConstellation::StarFortuneIcon},
        {TableDef::AlchemyBox, TABAlchemyBox::Icon},
        {TableDef::OfflineTreasure, TABOfflineTreasure::Icon},
        {TableDef::SHOPITEM, TABShopItem::ShowIcon},
    };
    for (const auto& [table, column] : columns) {
        // A cell may list several parts; only the first is taken as the icon, and an empty one is
        // skipped by expectIcon.
        for (const Row& row : Rows(table)) expectIcon(platform::Split(row.Text(column), "|").front());
    }
    // These cells hold the sprite name alone, so the atlas is put in front. With that prefix the
    // text is never empty, so an empty cell is looked up and not skipped.
    for (const Row& empire : Rows(TableDef::Country)) expectIcon("countryicon:" + empire.Text(TABCountry::Icon));
    for (const Row& trip : Rows(TableDef::CountryTrip)) expectIcon("countryicon:" + trip.Text(TABCountryTrip::Icon));
    expectIcon(std::string(TableDef::defaultFrameIcon));

    const auto expectSound = [&](const std::string& key) {
        if (key.empty()) return;
        const auto sound =
            GSDBAudioFile::AnalyzeStr(TableDef::GetTableString(TableDef::AudioRes, ToInt(key), TABAudio::Data));
        EXPECT_TRUE(bundles.Load(sound.GetResourcesPath())) << key;
    };
    for (const Row& skill : Rows(TableDef::SKILL)) {
        // The action text gives a sound key, the key gives a row of AudioRes, and that row's data
        // gives the path to load. A skill without a sound has an empty key and is skipped.
        expectSound(GSDBSkillActionPlay::Analyze(skill.Text(TABSkill::Action)).AudioName);
    }
    for (const Row& effect : Rows(TableDef::SKILLEFF)) {
        expectSound(GSDBSkillEffShow::AnalyzeStr(effect.Text(TABSkillEff::ShowEff)).AudioName);
    }
    for (const Row& parameter : Rows(TableDef::PARAMETER)) {
        // Hit sounds are found by the start of the parameter's name, so a new parameter with this
        // prefix is checked without being listed here.
        if (parameter.Name.starts_with("通用被击音效_"))
            std::ranges::for_each(ListParameter(parameter.Name), expectSound);
    }
}

// A stop of a dimension trip shows what each of its events may give, which the event's row names.
TEST_F(PackedWorld, EveryEventThatADimensionTripDealsShowsWhatItGives) {
    for (const Row& stop : Rows(TableDef::CountryTrip)) {
        const auto library = Tables().GetParameter<SqlTabParameterDataTypeStringProbabilityList::Value>(
            stop.Text(TABCountryTrip::EventSys));
        // Has to be ASSERT, since the loop below dereferences the library. The first stop without
        // events therefore ends the test.
        ASSERT_TRUE(library && !library->empty()) << stop.Name;
        for (const StringProbabilityVO& entry : *library) {
            const int event = ToInt(entry.System);
            // The failure names both the stop and the event, because one event may be listed by
            // several stops.
            EXPECT_NE(TableDef::GetTableString(TableDef::GAMEEVENT, event, TABGameEvent::ShowAward), "")
                << stop.Name << ": " << TableDef::GetTableString(TableDef::GAMEEVENT, event, TABGameEvent::SKey);
        }
    }
}

TEST_F(PackedWorld, EveryHalfBodyPictureThatAConstellationOrAPotencyPageNamesExists) {
    platform::PackagedBundles bundles;
    const std::pair<std::string_view, TabColumn> columns[] = {
        {TableDef::Constellation, TABConstellation::Icon},
        {TableDef::Potency, TABPotency::Bg},
    };
    for (const auto& [table, column] : columns) {
        for (const Row& row : Rows(table)) {
            const std::string picture = row.Text(column);
            EXPECT_FALSE(picture.empty()) << row.Name;
            // Unlike an icon, an empty picture is a failure, already reported above; the guard
            // keeps it from being reported again as a failed load of the bare folder.
            if (!picture.empty()) EXPECT_TRUE(bundles.Load<platform::Sprite>("halfbody/" + picture)) << picture;
        }
    }
}

}  // namespace
