// What the three chapter lists show: the chapters of a range of groups, read from table "chapter" into one record per
// group. The lists are twins, so their records are one type.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/params/ChapterListParams.h"

namespace platform {
class Sprite;
}

namespace QZ::Game {

// `MiJing`: the adventure's chapters, in plain cells. `XunBao`: treasure hunts, in cells with a picture and awards.
enum class ChapterType { MiJing = 0, XunBao = 1 };
using LevelType = ChapterType;

struct ChapterListGroup {
    struct VO {
        // The single-level list's gate: 0 by the player's level (the regions), 1 by a story task.
        int Type = 0;
        // The place of the chapter's region in the list, counted from 1.
        int AreaIndex = 0;
        int Index = 0;
        int ChapterID = 0;
        std::string ShowName;
        std::string SuitName;
        // A picture name, optionally followed by ":" and an icon name.
        std::string ButtonBks;
        std::shared_ptr<platform::Sprite> BKSprite;
        std::string ButtonIcon;
    };

    static bool IsMatchGroup(const ChapterListGroup* record, int group) {
        return record && record->ChapterGroup == group;
    }
    static bool Sort(const ChapterListGroup& a, const ChapterListGroup& b) { return a.ChapterGroup < b.ChapterGroup; }
    static bool SortVO(const VO& vo1, const VO& vo2) { return vo1.Index < vo2.Index; }

    int ChapterGroup = 0;
    // From the rows' `Chaptername`; the last that is not empty.
    std::string ChapterName;
    std::vector<VO> ChapterIDList;
};

using ChapterSelectDataGroup = ChapterListGroup;
using LevelSelectDataGroup = ChapterListGroup;
using SingleLevelDataGroup = ChapterListGroup;

// The groups from `startchapter` to `endchapter` (inclusive), sorted by group; their chapters in table order.
std::vector<ChapterListGroup> BuildChapterGroups(int startchapter, int endchapter);

}  // namespace QZ::Game
