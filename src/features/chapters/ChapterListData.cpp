/*
 * Walks table "chapter" once and gathers its rows into one record per group, for the groups inside
 * the wanted range. An accepted row finds or creates its group's record and then adds a chapter to
 * it, so no record leaves here without a chapter. Sorting waits until the walk is over, because
 * groups are appended in the order in which their first rows turn up.
 */
#include "features/chapters/ChapterListData.h"

#include <algorithm>

#include "tables/codecs/StoryCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

namespace {

constexpr std::size_t kChapterCells = 14;

}  // namespace

std::vector<ChapterListGroup> BuildChapterGroups(int startchapter, int endchapter) {
    std::vector<ChapterListGroup> groups;
    Tables().ForAllTable(TableDef::CHAPTER, [&](int ikey, const TabRow& cells) {
        if (cells.size() != kChapterCells) return;
        const int number = CellToInt(CellAt(cells, TABChapter::Chapter));
        const int group = GSDBChapterGroup::GroupOf(number);
        if (group < startchapter || group > endchapter) return;
        auto record = std::ranges::find_if(
            groups, [group](const ChapterListGroup& g) { return ChapterListGroup::IsMatchGroup(&g, group); });
        // The iterator that insert returns is valid even when the vector has moved its storage to
        // grow; the one from the search would not be.
        if (record == groups.end()) record = groups.insert(groups.end(), ChapterListGroup{.ChapterGroup = group});
        std::string name = CellToString(CellAt(cells, TABChapter::Chaptername));
        if (!name.empty()) record->ChapterName = std::move(name);
        record->ChapterIDList.push_back({.Index = GSDBChapterGroup::IndexOf(number),
                                         .ChapterID = ikey,
                                         .ShowName = CellToString(CellAt(cells, TABChapter::ShowName)),
                                         .SuitName = CellToString(CellAt(cells, TABChapter::Suitname)),
                                         .ButtonBks = CellToString(CellAt(cells, TABChapter::ButtonImage))});
    });
    std::ranges::stable_sort(groups, ChapterListGroup::Sort);
    return groups;
}

}  // namespace QZ::Game
