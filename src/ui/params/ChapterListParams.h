// What the three chapter lists are opened with. The adventure page opens them by their keys, so the records lie
// where both can reach them.
#pragma once

#include <string>

namespace QZ::Game {

// The range of groups that a list shows, and the name id of the entrance that opened it.
template <class Screen>
struct ChapterRangeParams {
    int startchapter = 0;
    int endchapter = 0;
    std::string shownameid;
};

using ChapterSelectViewParams = ChapterRangeParams<struct ChapterSelectScreen>;
using LevelSelectViewParams = ChapterRangeParams<struct LevelSelectScreen>;
using MainSingleLevelParams = ChapterRangeParams<struct SingleLevelScreen>;

}  // namespace QZ::Game
