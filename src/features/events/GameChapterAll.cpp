/*
 * Indexes the CHAPTER table by chapter number and by group, and finds the neighbours of a chapter.
 * OnInit registers OnChapterTabOK, which fills both maps once the table is loaded; before that,
 * lookups find nothing. A chapter's ID is its row key, while its number encodes group and index:
 * the maps are keyed by number and group, so the neighbour searches first turn an ID into a
 * number.
 */
#include "features/events/GameChapterAll.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/log/LogManager.h"
#include "tables/codecs/StoryCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

constexpr std::size_t kChapterCells = 14;

}  // namespace

int GameChapterDB::Sort(const GameChapterDB& c1, const GameChapterDB& c2) {
    // Compares the index alone, so the order means something only within one group.
    if (c1.ChapterIndex < c2.ChapterIndex) return -1;
    return c1.ChapterIndex > c2.ChapterIndex ? 1 : 0;
}

void GameChapterGroup::AddChapterDB(const GameChapterDB& db) {
    mChapters.push_back(db);
    // Kept up to date on each addition, so MaxIndex needs no sorted list.
    mMaxIndex = std::max(mMaxIndex, db.ChapterIndex);
}

void GameChapterGroup::Sort() {
    // A stable sort keeps repeated indices in table order, so GetChapterDB still finds the first
    // of them.
    std::ranges::stable_sort(mChapters, [](const auto& a, const auto& b) { return GameChapterDB::Sort(a, b) < 0; });
}

int GameChapterGroup::GetChapterDB(int index) const {
    const auto found = std::ranges::find(mChapters, index, &GameChapterDB::ChapterIndex);
    return found == mChapters.end() ? 0 : found->ChapterID;
}

int GameChapterGroup::CalcMaxOpenIndex() const {
    int result = 1;
    for (const GameChapterDB& db : mChapters) {
        // Stops at the first closed chapter, so the list must be in ascending order: with 3
        // closed, 1 to 4 gives 2 even if 4 is open. An empty group gives 1.
        if (!API().TaskMgr->IsChapterOpen(db.ChapterID)) break;
        result = db.ChapterIndex;
    }
    return result;
}

void GameChapterAll::OnInit() {
    // The callback holds a bare this, so it may run only while this object lives.
    mOnTableLoaded = std::make_shared<const std::function<void()>>([this] { OnChapterTabOK(); });
    Tables().RegTabOKAction(TableDef::CHAPTER, mOnTableLoaded);
}

// A repeated number keeps its first record in the index, but still joins its group and counts for the extremes.
void GameChapterAll::OnChapterTabOK() {
    mChapterDic.clear();
    int largest = 0;
    Tables().ForAllTable(TableDef::CHAPTER, [&](int ikey, const TabRow& cells) {
        // Rows of any other width are skipped entirely.
        if (cells.size() != kChapterCells) return;
        const int number = CellToInt(CellAt(cells, TABChapter::Chapter));
        const int group = GSDBChapterGroup::GroupOf(number);
        const int index = GSDBChapterGroup::IndexOf(number);
        if (group >= mMaxChapterGroup) mMaxChapterGroup = group;
        if (group == 1 && index == 1) mMinChapterID = ikey;
        if (number > largest) {
            mMaxChapterID = ikey;
            largest = number;
        }
        const GameChapterDB db(ikey, group, index);
        // Creates the group at its first chapter and finds it again for later ones.
        mGroupDic.try_emplace(group, group).first->second.AddChapterDB(db);
        if (!mChapterDic.try_emplace(number, db).second) {
            LogManager::Ins().LogError(
                fmt::format("重复的关卡ID:{}:{}", number, CellToString(CellAt(cells, TABChapter::SKey))));
        }
    });
}

const GameChapterDB* GameChapterAll::GetChapterDB(int chapter) const {
    const auto found = mChapterDic.find(chapter);
    // The pointer leads into the map, which a table load clears, so it should not be kept.
    return found == mChapterDic.end() ? nullptr : &found->second;
}

const GameChapterGroup* GameChapterAll::GetChapterGroup(int group) const {
    const auto found = mGroupDic.find(group);
    return found == mGroupDic.end() ? nullptr : &found->second;
}

GameChapterGroup* GameChapterAll::GetChapterGroup(int group) {
    const auto found = mGroupDic.find(group);
    return found == mGroupDic.end() ? nullptr : &found->second;
}

// A gap inside a group is not bridged: it leads to the next group.
int GameChapterAll::GetNextGroupChapterID(int chapterid) const {
    const int number = TableDef::GetTableInt(TableDef::CHAPTER, chapterid, TABChapter::Chapter);
    if (const GameChapterDB* next = GetChapterDB(number + 1)) return next->ChapterID;
    if (const GameChapterDB* first =
            GetChapterDB(GSDBChapterGroup::ChapterOf(GSDBChapterGroup::GroupOf(number) + 1, 1)))
        return first->ChapterID;
    return 0;
}

int GameChapterAll::GetLastGroupChapterID(int chapterid) const {
    const int number = TableDef::GetTableInt(TableDef::CHAPTER, chapterid, TABChapter::Chapter);
    const int group = GSDBChapterGroup::GroupOf(number);
    int wanted = number - 1;
    // The first of a group goes back to the highest index of the group before: from group 3, index
    // 1, to group 2, index 8, if that is its maximum.
    if (GSDBChapterGroup::IndexOf(number) <= 1) {
        const GameChapterGroup* previous = GetChapterGroup(group - 1);
        if (!previous) return 0;
        wanted = GSDBChapterGroup::ChapterOf(group - 1, previous->MaxIndex());
    }
    const GameChapterDB* db = GetChapterDB(wanted);
    return db ? db->ChapterID : 0;
}

bool GameChapterAll::HasChapterID(int chapterid) {
    // Zero is ruled out first, as a lookup yielding 0 would otherwise match it.
    return chapterid != 0 && TableDef::GetTableInt(TableDef::CHAPTER, chapterid, TABChapter::IKey) == chapterid;
}

}  // namespace QZ::Game
