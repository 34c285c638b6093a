/*
 * Checks the random rolls of static data: drops, monster makers, inline drops, skill buffs and
 * affixes. The Rolls fixture diverts the shared random source to a queue of scripted draws; a test
 * pushes rows, sets the queue, rolls, and compares the result with what those draws must give.
 * Asking for a draw too many fails on the empty queue, and leaving one over fails at teardown. The
 * last test does without the fixture: it reads drop and monster groups while they are filled from
 * six tables, then compares seeded rolls for two table orders.
 */
#include <deque>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/util/QZRandom.h"
#include "platform/routines/PendingWork.h"
#include "staticdata/drops/DropCenter.h"
#include "staticdata/drops/DropGroupCache.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "staticdata/monsters/NPCGroupCache.h"
#include "staticdata/monsters/NPCMakerStaticInfo.h"
#include "staticdata/skills/SkillEffectStaticInfo.h"
#include "tables/codecs/BlobRecords.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;
using testing::ElementsAre;

class Rolls : public testing::Test {
protected:
    void SetUp() override { mTables.Load(); }
    void TearDown() override { EXPECT_TRUE(mDraws.empty()) << "fewer draws than expected"; }

    // deque::at throws on an empty queue, so a roll that was not scripted cannot go on with a
    // made-up number.
    double NextDraw() {
        const double draw = mDraws.at(0);
        mDraws.pop_front();
        return draw;
    }

    TestTables mTables;
    std::deque<double> mDraws;
    // Member order matters: the callback reads mDraws and the redirect uses mLuck, so each is
    // built after, and destroyed before, what it depends on.
    QZBase::RandomStream mLuck{std::function<double()>([this] { return NextDraw(); })};
    QZBase::QZRandom::Redirect mRedirect{mLuck};
};

TEST_F(Rolls, TreasureFindingRaisesAChanceInSinglePrecision) {
    EXPECT_EQ(DropStaticInfo::CalcRealProrate(50000, 2.5f), 85365);
    EXPECT_EQ(DropStaticInfo::CalcRealProrate(50000, 0), 50000);
    // Chances count out of 100000, and raising one stops there.
    EXPECT_EQ(DropStaticInfo::CalcRealProrate(100000, 9), 100000);
    EXPECT_EQ(DropStaticInfo::GetMFValueRate(1000), DropStaticInfo::GetMFValueRate(16));
    EXPECT_EQ(DropStaticInfo::GetRealOfflineProrate(0, 0), 100);
    EXPECT_EQ(DropStaticInfo::GetRealOfflineProrate(100, 9'000'000), 133);

    // Pushed last, because the expectations above hold for the tables without this row. With 0.5,
    // a value of 1 lifts 1000 to 1500.
    mTables.Push(TableDef::PARAMETER, "寻宝值调节_系数",
                 {{TABParameter::DBType, "FLOAT"}, {TABParameter::Data, "0.5"}});
    EXPECT_EQ(DropStaticInfo::CalcRealProrate(1000, 1), 1500);
}

TEST_F(Rolls, ADropDrawsChanceThenMemberThenCountAndStopsAtItsLimit) {
    DropGroupCache::Get("矿")->Add(DropKind::Item, 1, 30, 1, 1);
    DropGroupCache::Get("矿")->Add(DropKind::Item, 2, 70, 2, 6);
    DropStaticInfo drop(0);
    drop.MaxCount = 2;
    // The last three numbers of an entry are its lowest count, its upper count and its chance out
    // of 100000.
    drop.List = {{DropKind::Item, "草", 7, 1, 2, 50000},
                 {DropKind::DropGroup, "矿", 8, 1, 1, 50000},
                 {DropKind::Equip, "剑", 9, 1, 11, 100000},
                 {DropKind::Equip, "盾", 10, 1, 2, 100000}};

    // The same luck misses the herb and, thanks to treasure finding, hits the group.
    mDraws = {0.8, 0.8, 0.5, 0.99, 0.0, 0.5};
    // The second 0.8 hits because the group's 50000 is raised beyond 80000. Then 0.5 of the total
    // weight 100 passes the 30 of member 1 and picks member 2, and 0.99 gives 2 + floor(0.99 * 4)
    // = 5. The sword takes 0.0 as its chance and 0.5 as its count, 1 + floor(0.5 * 10) = 6. Two
    // results reach MaxCount, so the shield spends no draw.
    EXPECT_THAT(drop.GetDrop({.ComMFValue = 250}),
                ElementsAre(DropResult{DropKind::Item, 2, 5}, DropResult{DropKind::Equip, 9, 6}));
}

TEST_F(Rolls, MakersShareTheRoomOfOneFight) {
    NPCGroupCache::Get("狼群")->Add("灰狼", 1);
    NPCGroupCache::Get("狼群")->Add("白狼", 1);
    const auto& maker = NPCMakerStaticInfo::Get(mTables.Push(
        TableDef::NPCMaker, "林间",
        {{TABNPCMaker::MaxCount, 4}, {TABNPCMaker::NPCList, "1,熊,100000,2|1,鹿,10000|2,狼群,100000,9|1,狐,100000"}}));

    mDraws = {0.5, 0.9, 0.1};
    using Made = NPCMakerStaticInfo::Result;
    // The bear takes 2 of the 4 places and the deer misses its 10 percent. The pack asks for 9 but
    // gets the 2 places left, so the fox gets none although its chance is certain.
    EXPECT_THAT(maker.MakeNPCList(), ElementsAre(Made{ToInt("熊"), 2}, Made{ToInt("灰狼"), 1}, Made{ToInt("白狼"), 1}));
}

TEST_F(Rolls, ARowIsReadFromItsBytesAndADamagedOneDropsNothing) {
    auto blob = std::get<platform::Bytes>(
        DropTabData("items", "").Pack("Item:草:0:1:3|DropGroup:矿:40000|Helper:她:100000", {}));
    // Captures blob by reference, so each call stores the bytes as they are at that moment, under
    // the same name.
    const auto push = [&] {
        return mTables.Push(
            TableDef::DROP, "箱",
            {{TABDrop::Items, blob}, {TABDrop::MaxCount, 1}, {TABDrop::Flag, 1}, {TABDrop::AffixExture, "贪"}});
    };
    const auto& drop = DropStaticInfo::Get(push());
    DropGroupCache::Get("矿")->Add(DropKind::Item, 5, 1, 4, 4);
    const DropResult herb{DropKind::Item, ToInt("草"), 2};
    const DropResult ore{DropKind::Item, 5, 4};
    const DropResult companion{DropKind::Helper, ToInt("她"), 1};

    // The count is 1 + floor(0.999 * 2) = 2, and MaxCount 1 ends the roll before the next entry.
    mDraws = {0, 0.999};  // a chance of 0 is met by the draw 0, and the largest count is never drawn
    EXPECT_THAT(drop.GetDrop(), ElementsAre(herb));
    // The draws go to the chances of herb, ore and companion, then to the companion's count. The
    // ore's 40000 stays unraised, so 0.5 misses it.
    mDraws = {0.5, 0.5, 0.5, 0.5};  // the flag shuts out the common value, but not that of an affix
    EXPECT_THAT(drop.GetDrop({.ComMFValue = 500}), ElementsAre(companion));
    // The row names 贪 as its affix, so the value given under that name lifts the ore's chance far
    // enough for 0.5 to hit.
    mDraws = {0.5, 0.5, 0.5};
    EXPECT_THAT(drop.GetDrop({.MFDic = {{"贪", 500}}}), ElementsAre(ore));

    std::vector<DropResult> all;
    // The export lists what could drop, not a roll: it ignores chances and MaxCount, gives upper
    // counts and replaces a group by its members.
    drop.ExportAllToDropList(all);
    EXPECT_THAT(all, ElementsAre(DropResult{DropKind::Item, herb.ID, 3}, ore, companion));

    // One missing byte voids the whole row, not just its last entry, and no draw is spent.
    blob.pop_back();
    EXPECT_TRUE(DropStaticInfo::Get(push()).GetDrop().empty());
}

TEST_F(Rolls, AnInlineDropNeedsADrawBelowItsChance) {
    std::vector<DropResult> list;
    // Here a draw equal to the chance misses, unlike in GetDrop, so 0 fails against 0. The entry
    // with two fields yields nothing. The unreadable kind x is taken as Item: 0.5 hits, and 0.99
    // gives 2 + floor(0.99 * 3) = 4.
    mDraws = {0, 0.5, 0.99};
    DropComStringDrop::ConvertStrToDropList("1:草:0|坏:剑|x:矿:100000:2:5", list);
    EXPECT_THAT(list, ElementsAre(DropResult{DropKind::Item, ToInt("矿"), 4}));
}

TEST_F(Rolls, AnEffectDrawsItsBuffOnlyWhenItHasAChoice) {
    // The queue is empty here, so a draw for no buff or for a single one would throw.
    EXPECT_EQ(SkillEffectAddBuffGroup("").RandomBuff().BuffID, "");
    EXPECT_TRUE(SkillEffectAddBuffGroup("x:5").RandomBuff().Inevitable);

    // Weight 0 counts as 1 and the nameless entry is left out, which makes a total of 4: 0.24 * 4
    // = 0.96 falls to a, while 0.25 * 4 = 1 already belongs to b.
    const SkillEffectAddBuffGroup group("a:0|:9|b:3");
    mDraws = {0.24, 0.25};
    EXPECT_EQ(group.RandomBuff().BuffID, "a");
    EXPECT_EQ(group.RandomBuff().BuffID, "b");
}

TEST_F(Rolls, AnAffixIsDrawnAmongThoseOfItsKindAndAttribute) {
    for (const auto& [name, kind] : {std::pair("锋", 1), {"钝", 3}, {"利", 1}}) {
        mTables.Push(
            TableDef::EquipAffix, name,
            {{TABEquipAffix::AffixKind, kind}, {TABEquipAffix::AttrKind, 8}, {TABEquipAffix::ValueRange, "1:2"}});
    }
    // Must follow the pushes, since it gathers the affixes from the rows in the table.
    AffixFactory::LoadAllFromTable();
    // 0.5 picks the second of the two matching rows, and 0.25 gives 1 + 0.25 * (2 - 1) = 1.25.
    mDraws = {0.5, 0.25};
    const auto& affix = AffixFactory::Get(AffixKind::装备前缀, 8);
    EXPECT_EQ(affix.AffixSys, "利");
    EXPECT_EQ(affix.RandomValue(), 1.25f);
    // Kind 3 yields the null affix although a row carries it, and spends no draw.
    EXPECT_TRUE(AffixFactory::Get(AffixKind{3}, 8).IsNull());
}

TEST(DropGroups, SixWorkersFillThemWhileTheyAreRolledAndTheirOrderDoesNotShow) {
    constexpr int kRows = 100;
    std::vector<std::pair<std::string_view, TabColumn>> sources = {
        {TableDef::ITEM, TABItem::DropGroup},         {TableDef::EQUIP, TABEquip::DropGroup},
        {TableDef::HELPER, TABHelper::DropGroup},     {TableDef::FIGHTPET, TABFightPet::DropGroup},
        {TableDef::StarSoul, TABStarSoul::DropGroup}, {TableDef::NPC, TABNPC::NPCGroup}};

    // Runs the whole cycle on fresh tables, so that both runs must reach the same totals from
    // nothing.
    const auto fillAndRoll = [&] {
        TestTables tables;
        tables.Load();
        for (const auto& [table, column] : sources) {
            for (int row = 0; row < kRows; ++row)
                tables.Push(table, std::to_string(row), {{column, "全部:3:2:4|坏|无:-5"}});
        }
        // Taken before the groups are filled: these references must stay valid while entries are
        // being added.
        const DropGroupCache& loot = *DropGroupCache::Get("全部");
        const NPCGroupCache& monsters = *NPCGroupCache::Get("全部");

        // Exists before the load notifications are sent, as these set off the filling it waits
        // for.
        DropCenter center;
        for (const auto& [table, column] : sources) Tables().NotifyTabLoadOK(table);
        // Reads at least once and for as long as work is pending. Totals are still moving, so only
        // facts that hold for a single entry are checked, such as a count of 2 or 3 from the range
        // 2 to 4.
        do {
            std::vector<DropResult> listed;
            loot.ExportAllToDropList(listed);
            loot.SerchKindID(DropKind::Pet, ToInt("7"));
            monsters.ForAllNPC([](const std::string&, int weight) { EXPECT_EQ(weight, 3); });
            monsters.TryRandomDropToList(2);
            if (const auto drop = loot.TryRandomDrop()) EXPECT_THAT(drop->Count, testing::AnyOf(2, 3));
        } while (platform::PendingWork::Any());
        center.WaitUntilFilled();

        // Five tables feed the loot and one the monsters, each with 100 rows of weight 3: 1500 and
        // 300. A missing or negative weight adds nothing that can be rolled.
        EXPECT_EQ(loot.TotalWeight(), 5 * kRows * 3);
        EXPECT_EQ(monsters.TotalWeight(), kRows * 3);
        EXPECT_EQ(DropGroupCache::Get("坏")->TotalWeight(), 0);
        EXPECT_FALSE(DropGroupCache::Get("无")->TryRandomDrop());

        // Seeded only now, because the rolls made during filling use up an unpredictable number of
        // draws.
        QZBase::QZRandom::Seed(7);
        std::vector<DropResult> rolls(20);
        std::ranges::generate(rolls, [&] { return loot.TryRandomDrop().value(); });
        return rolls;
    };

    const auto rolls = fillAndRoll();
    // Queues the tables the other way round; equal rolls then show that the order of members does
    // not depend on the order of filling.
    std::ranges::reverse(sources);
    EXPECT_EQ(fillAndRoll(), rolls);
}

}  // namespace
}  // namespace QZ::Game
