// The adventure's chapters, read once from table "chapter": each chapter's group and index (its number is
// group × 1000 + index), the groups, and the first and last chapter. The event manager owns the one instance.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "tables/store/TableEvents.h"

namespace QZ::Game {

struct GameChapterDB {
    GameChapterDB(int chapterId, int group, int index)
        : ChapterID(chapterId), ChapterGroup(group), ChapterIndex(index) {}

    // By index: -1, 0 or 1.
    static int Sort(const GameChapterDB& c1, const GameChapterDB& c2);

    int ChapterID = 0;
    int ChapterGroup = 0;
    int ChapterIndex = 0;
};

class GameChapterGroup {
public:
    explicit GameChapterGroup(int group) : mGroup(group) {}

    void AddChapterDB(const GameChapterDB& db);
    // By index; until then the chapters stand in table order.
    void Sort();
    // The first chapter in list order with that index, or 0.
    int GetChapterDB(int index) const;
    // The index up to which every chapter, walked in list order, is open; 1 when the first is closed.
    int CalcMaxOpenIndex() const;

    int Group() const { return mGroup; }
    // Never below 1.
    int MaxIndex() const { return mMaxIndex; }
    std::span<const GameChapterDB> AllChapter() const { return mChapters; }

private:
    int mGroup;
    int mMaxIndex = 1;
    std::vector<GameChapterDB> mChapters;
};

class GameChapterAll {
public:
    // Builds the model once the table has loaded, or at once if it has.
    void OnInit();

    const GameChapterDB* GetChapterDB(int chapter) const;
    const GameChapterGroup* GetChapterGroup(int group) const;
    GameChapterGroup* GetChapterGroup(int group);
    // The chapter after this one: the next index, else the first of the next group; 0 for none.
    int GetNextGroupChapterID(int chapterid) const;
    // The chapter before: the previous index, else the last of the previous group; 0 for none.
    int GetLastGroupChapterID(int chapterid) const;
    static bool HasChapterID(int chapterid);

    // Spelt so everywhere that reads it.
    int MaxChapgerGroup() const { return mMaxChapterGroup; }
    int MinChapterID() const { return mMinChapterID; }
    int MaxChapterID() const { return mMaxChapterID; }

private:
    void OnChapterTabOK();

    std::map<int, GameChapterDB> mChapterDic;
    std::map<int, GameChapterGroup> mGroupDic;
    int mMaxChapterGroup = 0;
    int mMinChapterID = 0;
    int mMaxChapterID = 0;
    TabLoadCallback mOnTableLoaded;
};

}  // namespace QZ::Game
