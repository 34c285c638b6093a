// That the sample world can be played through: the story leads somewhere, fights have monsters and drops have things.
#include <algorithm>
#include <set>

#include "platform/assets/PackagedBundles.h"
#include "platform/base/Strings.h"
#include "platform/render/Sprite.h"
#include "staticdata/adventure/CombineResStaticInfo.h"
#include "staticdata/companions/HelperStaticInfo.h"
#include "staticdata/companions/RuneStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "staticdata/items/AlchemyBoxStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tables/codecs/BlobRecords.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/codecs/DungeonCodecs.h"
#include "tables/codecs/StoryCodecs.h"
#include "tests/world/PackedWorld.h"

using namespace QZ::Game;
using namespace testing;
using QZBase::StringEx::ToInt;

namespace {

class Adventure : public PackedWorld {
protected:
    // Adds the groups in which the rows of a table have a weight.
    static void AddGroups(std::set<std::string>& groups, std::string_view table, TabColumn column) {
        for (const Row& row : Rows(table)) {
            for (const NPCGroupVo& entry : SqlTabNPCGroup::AnalyzeStr(row.Text(column))) {
                if (entry.Weight > 0) groups.insert(entry.Group);
            }
        }
    }

    static bool HasBackdrop(const std::string& place) {
        return !CombineResStaticInfo::Get(place).GetBackGroundResourcesPath().empty();
    }
};

TEST_F(Adventure, TheStoryRunsToItsEndAndOpensEveryChapter) {
    const auto cell = [](const std::string& task, TabColumn column) {
        return TableDef::GetTableString(TableDef::GAMETASK, ToInt(task), column);
    };
    std::set<std::string> reached;
    for (std::string task(TableDef::BeginTaskSysName); !task.empty(); task = cell(task, TABGameTask::NextTask)) {
        ASSERT_TRUE(reached.insert(task).second) << "the story comes back to " << task;
        ExpectRow(TableDef::CHAPTER, cell(task, TABGameTask::Chapter));
    }
    EXPECT_THAT(reached, Contains("空任务"));

    for (const Row& chapter : Rows(TableDef::CHAPTER)) {
        EXPECT_THAT(reached, Contains(chapter.Text(TABChapter::Condition))) << chapter.Name;
        EXPECT_GT(chapter.Int(TABChapter::Weight), 0) << chapter.Name;
        EXPECT_THAT(GSDBChapterEventPool::AnalyzeEventPool(chapter.Text(TABChapter::EventPool)),
                    Contains(Field(&ChapterEventVO::Proportion, Gt(0))))
            << chapter.Name;
    }
}

// The party is won by play: the story gives a companion before the first region ends, and a pet by its boss.
TEST_F(Adventure, ANewPlayerHasACompanionAndAPetByTheFirstRegionsBoss) {
    const auto cell = [](const std::string& task, TabColumn column) {
        return TableDef::GetTableString(TableDef::GAMETASK, ToInt(task), column);
    };
    std::set<DropKind> given;
    for (std::string task(TableDef::BeginTaskSysName); !task.empty(); task = cell(task, TABGameTask::NextTask)) {
        if (cell(task, TABGameTask::Chapter).starts_with("关卡_2_")) break;
        for (const CommonDropVo& drop : GSDBCommonDropList::ConvertFromString(CellText(cell(task, TABGameTask::Award))))
            if (drop.Probability >= 100000 && drop.Min >= 1) given.insert(drop.Kind);
    }
    EXPECT_THAT(given, IsSupersetOf({DropKind::Helper, DropKind::Pet}));
}

TEST_F(Adventure, EveryFightHasAPlaceAndOpponents) {
    std::set<std::string> groups;
    AddGroups(groups, TableDef::NPC, TABNPC::NPCGroup);
    for (const Row& maker : Rows(TableDef::NPCMaker)) {
        const auto entries = SqlTabNPCMakerList::AnalyzeStr(maker.Text(TABNPCMaker::NPCList));
        EXPECT_GT(maker.Int(TABNPCMaker::MaxCount), 0) << maker.Name;
        EXPECT_THAT(entries, Contains(Field(&NPCMakerVO::MakeProbability, Ge(100000)))) << maker.Name;
        for (const NPCMakerVO& entry : entries) {
            if (entry.MType == MakerType::NPCGroup) EXPECT_THAT(groups, Contains(entry.NPCSysName));
        }
    }

    const auto isFight = Matches(AnyOf(GameEventKind::怪物, GameEventKind::BOSS, GameEventKind::爬塔));
    for (const Row& event : Rows(TableDef::GAMEEVENT)) {
        if (!isFight(static_cast<GameEventKind>(event.Int(TABGameEvent::EventKind)))) continue;
        // A world boss's battle places the boss from its record: a maker would bring a second one.
        if (event.Text(TABGameEvent::Dungeon) == "世界BOSS_dd7u7") {
            EXPECT_THAT(event.Text(TABGameEvent::EventMaker), IsEmpty()) << event.Name;
        } else {
            EXPECT_THAT(event.Text(TABGameEvent::EventMaker), Not(IsEmpty())) << event.Name;
        }
        EXPECT_TRUE(HasBackdrop(event.Text(TABGameEvent::ShowBackGround))) << event.Name;
        ExpectRow(TableDef::DUNGEON, event.Text(TABGameEvent::Dungeon));
    }
    for (const Row& dungeon : Rows(TableDef::DUNGEON)) {
        EXPECT_TRUE(HasBackdrop(dungeon.Text(TABDungeon::ResList))) << dungeon.Name;
    }
}

// A boss's card opens the hire screen, which prices the travellers by the event's hire cost, an item of its first row.
TEST_F(Adventure, EveryBossThatAChapterDealsNamesItsHireCost) {
    std::set<std::string> dealt;
    for (const Row& chapter : Rows(TableDef::CHAPTER)) {
        for (const ChapterEventVO& entry : GSDBChapterEventPool::AnalyzeEventPool(chapter.Text(TABChapter::EventPool)))
            dealt.insert(entry.EventSys);
    }
    int bosses = 0;
    for (const Row& event : Rows(TableDef::GAMEEVENT)) {
        if (static_cast<GameEventKind>(event.Int(TABGameEvent::EventKind)) != GameEventKind::BOSS) continue;
        if (!dealt.contains(event.Name)) continue;
        ++bosses;
        const auto& costs = ItemGroupStaticInfo::Get(event.Text(TABGameEvent::EventBossCost)).ItemList;
        EXPECT_THAT(costs, Not(IsEmpty())) << event.Name;
        if (!costs.empty()) EXPECT_EQ(costs.front().Kind, DEFBagKind::Item) << event.Name;
    }
    EXPECT_GT(bosses, 5);
}

// A task's award is shown over the picture of its place; a task without one would show its award on a blank.
TEST_F(Adventure, EveryTaskThatGivesAnAwardNamesThePictureItIsShownOver) {
    platform::PackagedBundles bundles;
    int awarded = 0;
    for (const Row& task : Rows(TableDef::GAMETASK)) {
        if (task.Int(TABGameTask::AwardGold) <= 0 && task.Int(TABGameTask::AwardExp) <= 0) continue;
        ++awarded;
        const std::string picture = task.Text(TABGameTask::BackGroundImg);
        EXPECT_THAT(picture, Not(IsEmpty())) << task.Name;
        if (!picture.empty()) EXPECT_TRUE(bundles.Load<platform::Sprite>(picture)) << task.Name << ": " << picture;
    }
    EXPECT_GT(awarded, 20);
}

// The story ends at daybreak, once the last lord is beaten: its last words and its award are not shown over the night
// in which that lord was met.
TEST_F(Adventure, TheStorysLastWordsAndItsAwardAreShownOverAnotherPictureThanTheNightBeforeTheLastFight) {
    const auto cell = [](const std::string& task, TabColumn column) {
        return TableDef::GetTableString(TableDef::GAMETASK, ToInt(task), column);
    };
    std::string last(TableDef::BeginTaskSysName);
    while (cell(last, TABGameTask::NextTask) != "空任务") last = cell(last, TABGameTask::NextTask);
    // A dialog's entries are picture,line,backdrop, separated by '|'.
    const auto backdrops = [&](TabColumn column) {
        std::vector<std::string> pictures;
        for (const std::string& entry : platform::Split(cell(last, column), "|")) {
            const auto fields = platform::Split(entry, ",");
            if (fields.size() > 2)
                pictures.push_back(CombineResStaticInfo::Get(fields[2]).GetBackGroundResourcesPath());
        }
        return pictures;
    };
    const std::vector<std::string> before = backdrops(TABGameTask::DialogStart);
    const std::vector<std::string> after = backdrops(TABGameTask::DialogEnd);
    ASSERT_THAT(before, Not(IsEmpty())) << last;
    ASSERT_THAT(after, Not(IsEmpty())) << last;
    EXPECT_THAT(after.back(), Not(AnyOfArray(before))) << last;
    EXPECT_EQ(cell(last, TABGameTask::BackGroundImg), after.back()) << last;
}

TEST_F(Adventure, EveryDropGroupThatIsRolledHasMembers) {
    std::set<std::string> groups;
    AddGroups(groups, TableDef::ITEM, TABItem::DropGroup);
    AddGroups(groups, TableDef::EQUIP, TABEquip::DropGroup);
    AddGroups(groups, TableDef::HELPER, TABHelper::DropGroup);
    AddGroups(groups, TableDef::FIGHTPET, TABFightPet::DropGroup);
    AddGroups(groups, TableDef::StarSoul, TABStarSoul::DropGroup);

    for (const Row& drop : Rows(TableDef::DROP)) {
        GameTableByteFieldList<DropTabDataVO> entries;
        ASSERT_TRUE(entries.FromBytesArr(TableDef::GetTableBytes(TableDef::DROP, drop.Key, TABDrop::Items).value()));
        for (const DropTabDataVO& entry : entries.List) {
            if (entry.Kind == DropKind::DropGroup) {
                EXPECT_THAT(groups, Contains(entry.ItemSys)) << drop.Name;
            } else {
                EXPECT_GT(entry.MinCount, 0) << drop.Name;
            }
        }
    }
}

// A role is made a warrior, a mage, an assassin or an archer, and no class change leads to a priest: every piece that
// the road drops is worn by one of those, or by anyone.
TEST_F(Adventure, EveryPieceThatDropsIsWornByAClassThatAPlayerCanBe) {
    const auto wornByAPlayer =
        Matches(AnyOf(UserWork::全职业, UserWork::战士, UserWork::法师, UserWork::刺客, UserWork::学士));
    int dropped = 0;
    for (const Row& piece : Rows(TableDef::EQUIP)) {
        const auto groups = SqlTabNPCGroup::AnalyzeStr(piece.Text(TABEquip::DropGroup));
        if (std::ranges::none_of(groups, [](const NPCGroupVo& entry) { return entry.Weight > 0; })) continue;
        ++dropped;
        EXPECT_TRUE(wornByAPlayer(static_cast<UserWork>(piece.Int(TABEquip::Work)))) << piece.Name;
    }
    EXPECT_GT(dropped, 50);
}

// The game's readers drop what they cannot use, and some are stricter than the packer.
TEST_F(Adventure, TheGameReadsEveryRowAsItIsMeant) {
    for (const Row& row : Rows(TableDef::SUIT)) {
        const SuitStaticInfo& suit = SuitStaticInfo::Get(row.Key);
        EXPECT_THAT(suit.GetMaxSuitCount(), AllOf(Ge(2), Le(suit.TolCount))) << row.Name;
        for (const int part : suit.SuitPartIDList) {
            const std::string ofEquip = TableDef::GetTableString(TableDef::EQUIP, part, TABEquip::Suit);
            EXPECT_THAT(row.Name, AnyOf(ofEquip, HelperStaticInfo::Get(part).Suit));
        }
    }
    for (const Row& row : Rows(TableDef::ITEMGROUP)) {
        EXPECT_THAT(ItemGroupStaticInfo::Get(row.Key).ItemList, Not(IsEmpty())) << row.Name;
    }
    for (const Row& row : Rows(TableDef::AlchemyBox)) {
        EXPECT_THAT(AlchemyBoxStaticInfo::Get(row.Key).CostList, Not(IsEmpty())) << row.Name;
    }
    for (const Row& row : Rows(TableDef::Rune)) {
        EXPECT_THAT(RuneStaticInfo::Get(row.Key).AttrList, Not(IsEmpty())) << row.Name;
        EXPECT_GT(RuneStaticInfo::Get(row.Key).ResetCurrencyCount, 0) << row.Name;
    }
    for (const Row& row : Rows(TableDef::EquipAffix)) EXPECT_GT(AffixStaticInfo::Get(row.Key).RangeMin, 0) << row.Name;
}

}  // namespace
